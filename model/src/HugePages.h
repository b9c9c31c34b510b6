#pragma once

#include <cstddef>

namespace RuzezeRev {

// Fresh memory for a large document is written once, front to back. Asking for huge pages
// turns one page fault per 4 KB into one per 2 MB, which is most of the cost of touching it.
// Only advice: the whole 2 MB pages inside [start, start + size) are marked, nothing else.
void preferHugePages(const void* start, std::size_t size);

} // namespace RuzezeRev
