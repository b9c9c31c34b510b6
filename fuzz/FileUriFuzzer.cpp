// file:// URIs handed over by later launches: any text names a path or nothing,
// never a crash; a path that one names comes back from its own URI unchanged.
#include "PlatformCore/FileUri.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = Platform::FileUri::toPath(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!path) return 0;
    if (!path->is_absolute() || path->native().find('\0') != std::string::npos) std::abort();
    if (Platform::FileUri::toPath(Platform::FileUri::fromPath(*path)) != path) std::abort();
    return 0;
}
