#include "PageFaults.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace RuzezeRev {

void faultIn([[maybe_unused]] void* start, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t page = 4096;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t end = (begin + size) & ~(page - 1);
    // An older kernel refuses the advice; then the pages come as they are written.
    if (first < end) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

} // namespace RuzezeRev
