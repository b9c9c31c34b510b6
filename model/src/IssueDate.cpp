#include "RuzezeRev/IssueDate.h"

#include "DateTimeText.h"
#include "RuzezeRev/TextRules.h"

#include <chrono>
#include <cstdio>

namespace RuzezeRev {

namespace {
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
    // Only the well-formed pattern: four-digit year, two-digit month and day.
    const std::string_view day = TextRules::trimBlanks(text);
    unsigned y, m, d;
    if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !decimalDigits(day, 0, 4, y) ||
        !decimalDigits(day, 5, 2, m) || !decimalDigits(day, 8, 2, d))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(y)), std::chrono::month(m),
                                           std::chrono::day(d)};
    if (!date.ok()) return std::nullopt;
    const std::int64_t seconds = std::chrono::sys_days(date).time_since_epoch().count() * std::int64_t{86400};
    // Days outside what an Instant holds (before 1678, after 2261) have no instant.
    if (seconds < DateTimeText::minSeconds || seconds > DateTimeText::maxSeconds) return std::nullopt;
    return Instant(std::chrono::seconds(seconds));
}

std::string IssueDate::stringFrom(Instant instant) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(instant)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

Instant IssueDate::startOfDay(Instant instant) { return std::chrono::floor<std::chrono::days>(instant); }

Instant IssueDate::today() { return startOfDay(now()); }

} // namespace RuzezeRev
