#pragma once

#include <cstddef>
#include <stop_token>

namespace RuzezeRev {

// Faults in the pages of [start, start + size) as if written, without changing what they
// hold, a few megabytes at a time until done or `stop` is requested. Safe while another
// thread writes the same memory; does nothing where the system cannot do it.
void faultIn(void* start, std::size_t size, std::stop_token stop);

} // namespace RuzezeRev
