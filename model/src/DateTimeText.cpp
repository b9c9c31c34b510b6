/*
 * Reads and writes the RFC 3339 date-times of the file. parse checks the fixed-position fields and
 * their ranges, reads an optional fraction and a zone, then builds a microsecond Instant through
 * daysFromCivil. An instant outside the writable years is reported as outOfRange, not malformed.
 * format goes the other way through civilFromDays and writes the fixed 20-character UTC form, so
 * its caller must first check isWritable.
 */
#include "DateTimeText.h"

namespace RuzezeRev::DateTimeText {

namespace {

// Reads exactly `count` ASCII digits. A byte below '0' wraps to a huge unsigned value, so the
// single `digit > 9` test rejects both sides. `value` is left untouched on failure.
bool digits(std::string_view text, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > text.size()) return false;
    unsigned result = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0');
        if (digit > 9) return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

void twoDigits(char* out, unsigned value) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

// A year of five or more digits, or one with a sign, before the first hyphen: a date that
// RFC 3339 cannot write, so it is out of range rather than malformed.
bool hasYearBeyondFourDigits(std::string_view text) {
    // "+12025-01-01…" (a sign and five digits) and "-2025-…" (a sign and four digits) give true;
    // "2025-…" gives false.
    std::size_t pos = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t digitsStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    const std::size_t count = pos - digitsStart;
    return pos < text.size() && text[pos] == '-' && count >= 4 && (count > 4 || digitsStart == 1);
}

} // namespace

ParseResult parse(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss[.f+](Z|+HH:mm|-HH:mm)
    unsigned year, month, day, hour, minute, second;
    // Requiring at least 20 bytes means positions 0 to 19 exist, so `text[19]` below needs no
    // further bounds check.
    if (text.size() < 20 || !digits(text, 0, 4, year) || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't') ||
        !digits(text, 11, 2, hour) || text[13] != ':' || !digits(text, 14, 2, minute) || text[16] != ':' ||
        !digits(text, 17, 2, second))
        return {std::nullopt, hasYearBeyondFourDigits(text) ? ParseFailure::outOfRange : ParseFailure::malformed};
    // A second of 60 is allowed for a leap second. The empty result counts as malformed.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 || second > 60)
        return {};
    std::size_t pos = 19;
    std::int64_t microseconds = 0;
    if (text[pos] == '.') {
        ++pos;
        const std::size_t start = pos;
        // Each digit gets a scale ten times smaller: ".5" gives 500000 µs. From the seventh digit
        // on the scale is 0, so those digits are read but dropped.
        std::int64_t scale = 100'000;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            microseconds += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start) return {};
    }
    if (pos >= text.size()) return {};
    std::int64_t offsetSeconds = 0;
    const char zone = text[pos];
    if (zone == 'Z' || zone == 'z') {
        ++pos;
    } else if (zone == '+' || zone == '-') {
        unsigned offsetHour, offsetMinute;
        // `digits` checks its own bounds, but `text[pos + 3]` does not, hence the explicit size
        // test before it.
        if (!digits(text, pos + 1, 2, offsetHour) || pos + 3 >= text.size() || text[pos + 3] != ':' ||
            !digits(text, pos + 4, 2, offsetMinute) || offsetHour > 23 || offsetMinute > 59)
            return {};
        // "+05:30" gives 19800 seconds, which are subtracted: 10:00+05:30 is 04:30Z.
        offsetSeconds = static_cast<std::int64_t>(offsetHour * 3600 + offsetMinute * 60) * (zone == '-' ? -1 : 1);
        pos += 6;
    } else {
        return {};
    }
    if (pos != text.size()) return {};
    // A leap second 23:59:60 names the instant just after 23:59:59.
    const std::int64_t seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    const Instant instant{std::chrono::microseconds(seconds * 1'000'000 + microseconds)};
    // An offset can move a date in year 0000 or 9999 past either end.
    if (!isWritable(instant)) return {std::nullopt, ParseFailure::outOfRange};
    return {instant, ParseFailure::malformed};
}

void format(Instant instant, char* out) {
    const std::int64_t seconds = std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
    // Floor division for instants before 1970: seconds -1 gives days 0 and secondOfDay -1, which
    // is corrected to day -1 and 86399, i.e. 1969-12-31T23:59:59.
    std::int64_t days = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    const CivilDate date = civilFromDays(days);
    // The unsigned cast relies on the writable range of years 0 to 9999. The two halves then give
    // four digits: 2025 becomes "20" and "25".
    const auto year = static_cast<unsigned>(date.year);
    twoDigits(out, year / 100);
    twoDigits(out + 2, year % 100);
    out[4] = '-';
    twoDigits(out + 5, date.month);
    out[7] = '-';
    twoDigits(out + 8, date.day);
    out[10] = 'T';
    const auto sod = static_cast<unsigned>(secondOfDay);
    twoDigits(out + 11, sod / 3600);
    out[13] = ':';
    twoDigits(out + 14, sod / 60 % 60);
    out[16] = ':';
    twoDigits(out + 17, sod % 60);
    out[19] = 'Z';
}

std::string format(Instant instant) {
    // Filled in place to exactly 20 bytes. format writes no terminator of its own.
    std::string text(formattedLength, '\0');
    format(instant, text.data());
    return text;
}

} // namespace RuzezeRev::DateTimeText
