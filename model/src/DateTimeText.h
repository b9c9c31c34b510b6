#pragma once

#include "RuzezeRev/Instant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RuzezeRev::DateTimeText {

// Days since 1970-01-01 of a proleptic Gregorian date; the date must exist.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};
// The proleptic Gregorian date of a day count since 1970-01-01 (the inverse of daysFromCivil).
constexpr CivilDate civilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2), month, day};
}

constexpr bool isLeapYear(std::int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

constexpr unsigned daysInMonth(std::int64_t y, unsigned m) {
    constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// The instants that a date-time text can name: 0000-01-01T00:00:00Z to the last microsecond
// of 9999-12-31T23:59:59Z (four-digit years; the fraction is dropped on writing).
constexpr Instant first{std::chrono::seconds(daysFromCivil(0, 1, 1) * 86400)};
constexpr Instant last{std::chrono::seconds(daysFromCivil(9999, 12, 31) * 86400 + 86399) +
                       std::chrono::microseconds(999'999)};
constexpr bool isWritable(Instant instant) { return instant >= first && instant <= last; }
// Names the range in messages.
constexpr std::string_view rangeText = "0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z";

enum class ParseFailure { malformed, outOfRange };

// RFC 3339 date-time with "Z" or a numeric offset; a fraction of a second is kept to the
// microsecond (further digits are dropped). A year of more than four digits or with a sign,
// and an offset that moves the instant past either end, are outOfRange.
struct ParseResult {
    std::optional<Instant> instant;
    ParseFailure failure = ParseFailure::malformed;
};
ParseResult parse(std::string_view text);

// "2025-01-15T14:30:00Z": UTC, whole seconds (the fraction is dropped, rounding down).
// The instant must be writable.
constexpr std::size_t formattedLength = 20;
void format(Instant instant, char* out);
std::string format(Instant instant);

} // namespace RuzezeRev::DateTimeText
