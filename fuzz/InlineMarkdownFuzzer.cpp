// Inline Markdown of the detail pane: any text gives runs, never a crash or a hang,
// and the shown text never holds more than was typed.
#include "InlineMarkdown.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = Snagwell::InlineMarkdown::parse(text);
    if (Snagwell::InlineMarkdown::plainText(runs).size() > text.size()) std::abort();
    for (const auto& run : runs)
        if (run.text.empty()) std::abort();
    return 0;
}
