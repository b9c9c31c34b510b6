#pragma once

#include <chrono>

namespace RuzezeRev {

// A point in time to the microsecond; compared exactly, sub-second differences included.
// 64-bit microseconds reach far beyond the years 0000 to 9999 that a file's date-times name.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

inline Instant now() { return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now()); }

} // namespace RuzezeRev
