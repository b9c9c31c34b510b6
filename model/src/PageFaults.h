#pragma once

#include <cstddef>

namespace RuzezeRev {

// Makes the pages of [start, start + size) resident and writable in one request to the
// system, without changing what they hold: for a fresh buffer about to be written whole,
// which would otherwise wait for the kernel at every page. Does nothing where the system
// cannot do it (the pages then come as they are written).
void faultIn(void* start, std::size_t size);

} // namespace RuzezeRev
