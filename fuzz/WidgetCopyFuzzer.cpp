// The widget's copy of a document as the widget reads it from the store: any
// bytes give a copy or IssuesError, never a crash; a copy that reads writes
// back and reads again to the same count.
#include "WidgetStore/WidgetDocumentCopy.h"

#include "RuzezeRev/IssuesError.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Snagwell::WidgetDocumentCopy;
    Snagwell::WidgetDocumentCopy::Contents copy;
    try {
        copy = WidgetDocumentCopy::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const RuzezeRev::IssuesError&) {
        return 0;
    }
    if (copy.openIssueCount < copy.model.openIssues().size()) std::abort();
    std::string bytes;
    try {
        bytes = WidgetDocumentCopy::encode(copy.model, copy.model.openIssues(), copy.openIssueCount);
    } catch (const RuzezeRev::IssuesError&) {
        return 0; // a value the writer refuses (not every read value can be written)
    }
    if (WidgetDocumentCopy::decode(bytes).openIssueCount != copy.openIssueCount) std::abort();
    return 0;
}
