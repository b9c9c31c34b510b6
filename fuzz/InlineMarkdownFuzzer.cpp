// Inline Markdown of the detail pane: any text gives runs, never a crash or a hang,
// and the shown text never holds more than was typed. The pane parses only the start
// of a long text, cut between characters: that cut is a true prefix within its bound.
#include "SnagwellMarkdown/InlineMarkdown.h"

#include "RuzezeRev/TextRules.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = Snagwell::InlineMarkdown::parse(text);
    if (Snagwell::InlineMarkdown::plainText(runs).size() > text.size()) std::abort();
    for (const auto& run : runs)
        if (run.text.empty()) std::abort();

    const std::size_t limit = size > 0 ? data[0] : 0;
    const std::string_view prefix = RuzezeRev::TextRules::boundedPrefix(text, limit);
    if (prefix.data() != text.data() || prefix.size() > text.size()) std::abort();
    if (prefix.size() > 3 * limit) std::abort(); // UTF-8 takes at most three bytes per UTF-16 unit
    Snagwell::InlineMarkdown::parse(prefix);
    return 0;
}
