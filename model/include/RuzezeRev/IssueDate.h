#pragma once

#include "RuzezeRev/Instant.h"

#include <optional>
#include <string>
#include <string_view>

namespace RuzezeRev {

// The date-only text form "yyyy-MM-dd", always a Gregorian day at UTC.
struct IssueDate {
    // 00:00:00 UTC of the day the text names (blanks at both ends ignored), or none.
    static std::optional<Instant> dateFrom(std::string_view text);
    // The UTC calendar day on which the instant falls, year zero-padded to four digits.
    static std::string stringFrom(Instant instant);
    // 00:00:00 UTC of today.
    static Instant today();
    // 00:00:00 UTC of the day on which the instant falls.
    static Instant startOfDay(Instant instant);
};

} // namespace RuzezeRev
