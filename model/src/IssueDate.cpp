/*
 * Converts between day texts in the form YYYY-MM-DD and Instants at the start of a UTC day, using
 * DateTimeText's calendar arithmetic, and rounds instants down to their day.
 */
#include "RuzezeRev/IssueDate.h"

#include "DateTimeText.h"
#include "RuzezeRev/TextRules.h"

#include <chrono>
#include <cstdio>

namespace RuzezeRev {

namespace {
// Reads `count` digits starting at `at`; the caller must first make sure the text is long enough,
// which dateFrom does by testing the size before any digit.
bool decimalDigits(std::string_view text, std::size_t at, std::size_t count, unsigned& value) {
    unsigned result = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        result = result * 10 + static_cast<unsigned>(text[i] - '0');
    }
    value = result;
    return true;
}
} // namespace

std::optional<Instant> IssueDate::dateFrom(std::string_view text) {
    // Only the well-formed pattern: four-digit year (0000 to 9999), two-digit month and day.
    const std::string_view day = TextRules::trimBlanks(text);
    unsigned y, m, d;
    if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !decimalDigits(day, 0, 4, y) ||
        !decimalDigits(day, 5, 2, m) || !decimalDigits(day, 8, 2, d))
        return std::nullopt;
    // Month and day are checked against the calendar, so "2023-13-01" and "2023-00-10" both give
    // nullopt.
    if (m < 1 || m > 12 || d < 1 || d > DateTimeText::daysInMonth(y, m)) return std::nullopt;
    return Instant(std::chrono::seconds(DateTimeText::daysFromCivil(y, m, d) * 86400));
}

std::string IssueDate::stringFrom(Instant instant) {
    // floor rounds toward the earlier day, so an instant one second before the epoch belongs to
    // the day before it.
    const auto days = std::chrono::floor<std::chrono::days>(instant).time_since_epoch().count();
    const DateTimeText::CivilDate date = DateTimeText::civilFromDays(days);
    // At least four year digits; a year before 0000 (only from code, never from a file) keeps its sign.
    char text[40];
    std::snprintf(text, sizeof text, "%s%04lld-%02u-%02u", date.year < 0 ? "-" : "",
                  static_cast<long long>(date.year < 0 ? -date.year : date.year), date.month, date.day);
    return text;
}

Instant IssueDate::startOfDay(Instant instant) { return std::chrono::floor<std::chrono::days>(instant); }

Instant IssueDate::today() { return startOfDay(now()); }

} // namespace RuzezeRev
