#include "ThreadHeap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace RuzezeRev {

void prepareThreadHeap([[maybe_unused]] std::size_t bytes) {
#if defined(__GLIBC__)
    // Below the size that glibc serves from a mapping of its own, so each block comes from the heap.
    constexpr std::size_t block = std::size_t{96} << 10;
    // A thread's first heap holds at most 64 MiB; further heaps are unmapped again when emptied.
    constexpr std::size_t limit = std::size_t{56} << 20;
    std::vector<void*> blocks;
    blocks.reserve(std::min(bytes, limit) / block + 1);
    for (std::size_t taken = 0; taken < std::min(bytes, limit); taken += block) {
        void* memory = std::malloc(block);
        if (memory == nullptr) break;
        blocks.push_back(memory);
    }
    for (void* memory : blocks) std::free(memory);
#endif
}

} // namespace RuzezeRev
