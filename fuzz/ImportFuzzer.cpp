// The legacy Markdown import on arbitrary text: it must throw nothing but IssuesError,
// and what it builds must export and import back to as many issues.
#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesMarkdownSerializer.h>
#include <RuzezeRev/LegacyMarkdownImporter.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RuzezeRev::LegacyMarkdownImporter importer;
    RuzezeRev::IssuesDocumentModel model;
    try {
        model = importer.importDocument(text);
    } catch (const RuzezeRev::IssuesError&) {
        return 0;
    }
    // An export always has its "## Open" line and numbers every issue, so reading it back
    // neither fails nor loses an issue.
    const std::string exported = RuzezeRev::IssuesMarkdownSerializer::exportMarkdown(model);
    const RuzezeRev::IssuesDocumentModel again = importer.importDocument(exported);
    if (again.issues.size() != model.issues.size()) __builtin_trap();
    return 0;
}
