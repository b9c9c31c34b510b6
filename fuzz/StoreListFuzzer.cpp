// The widget store's list: any bytes read as a list or as nothing, never a crash;
// a list that reads writes back and reads again to the same entries.
#include "WidgetStore/GlimmetBookmarks.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Snagwell::GlimmetBookmarks;
    const auto entries = GlimmetBookmarks::decodeList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entries) return 0;
    // Texts that came out of JSON are valid UTF-8, so the writer must take them.
    const auto json = GlimmetBookmarks::encodeList(*entries);
    if (!json) std::abort();
    const auto again = GlimmetBookmarks::decodeList(*json);
    if (!again || *again != *entries) std::abort();
    return 0;
}
