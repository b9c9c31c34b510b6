#pragma once

#include "RuzezeRev/Instant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RuzezeRev::DateTimeText {

// Seconds since 1970 that an Instant can hold (its nanosecond count is 64-bit).
constexpr std::int64_t minSeconds = -9'223'372'036;
constexpr std::int64_t maxSeconds = 9'223'372'035;

// Days since 1970-01-01 of a proleptic Gregorian date; the date must exist.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr bool isLeapYear(std::int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

constexpr unsigned daysInMonth(std::int64_t y, unsigned m) {
    constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

enum class ParseFailure { malformed, outOfRange };

// RFC 3339 date-time with "Z" or a numeric offset; a fraction of a second is kept to the nanosecond.
struct ParseResult {
    std::optional<Instant> instant;
    ParseFailure failure = ParseFailure::malformed;
};
ParseResult parse(std::string_view text);

// "2025-01-15T14:30:00Z": UTC, whole seconds (the fraction is dropped, rounding down).
constexpr std::size_t formattedLength = 20;
void format(Instant instant, char* out);
std::string format(Instant instant);

} // namespace RuzezeRev::DateTimeText
