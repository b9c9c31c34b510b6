#pragma once

#include <cstddef>

namespace RuzezeRev {

// Readies the calling thread's part of the C library's heap for about `bytes` of allocations.
//
// glibc gives each new thread a heap of its own that grows a page at a time, each step a
// system call that takes the process's memory-map lock and so stalls the page faults of every
// other thread: threads that allocate a lot side by side mostly wait for each other. Taking
// the expected amount in large blocks and freeing it grows the heap in few steps; the memory
// goes back to the system, and the heap can grow into it again without those calls.
void prepareThreadHeap(std::size_t bytes);

} // namespace RuzezeRev
