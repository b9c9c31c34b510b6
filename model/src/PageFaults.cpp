#include "PageFaults.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace RuzezeRev {

void faultIn([[maybe_unused]] void* start, [[maybe_unused]] std::size_t size, [[maybe_unused]] std::stop_token stop) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t page = 4096;
    constexpr std::uintptr_t step = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    std::uintptr_t at = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t end = (begin + size) & ~(page - 1);
    for (; at < end && !stop.stop_requested(); at += step) {
        // An older kernel refuses the advice; then the pages come as they are written.
        if (::madvise(reinterpret_cast<void*>(at), std::min(step, end - at), MADV_POPULATE_WRITE) != 0) return;
    }
#endif
}

} // namespace RuzezeRev
