#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RuzezeRev {

// The number texts of the Markdown issues log: issue numbers and estimates, both ways.
struct MarkdownNumberText {
    // The number as C's "%03d" prints it, for the whole 64-bit range: 7 "007", -5 "-05".
    static void appendIssueNumber(std::string& out, std::int64_t number);

    // Whole numbers in the 64-bit range plainly; otherwise the shortest digits that
    // read back, in plain notation from 0.0001 up and in exponent notation below
    // that and for whole numbers beyond the 64-bit range; "nan", "inf", "-inf".
    static void appendEstimate(std::string& out, double estimate);
    static std::string estimateText(double estimate);

    // The whole text as one C-locale floating number (sign, decimal or hexadecimal
    // digits, inf, infinity, nan); none when anything is left over, when the text is
    // empty or starts with white space, and when the value is not finite.
    static std::optional<double> readEstimate(std::string_view text);
};

} // namespace RuzezeRev
