#pragma once

#include <chrono>

namespace RuzezeRev {

// A point in time; compared exactly, sub-second differences included.
using Instant = std::chrono::sys_time<std::chrono::nanoseconds>;

inline Instant now() { return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()); }

} // namespace RuzezeRev
