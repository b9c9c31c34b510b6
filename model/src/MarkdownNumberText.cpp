/*
 * Converts the issue numbers and estimates of the Markdown log to text and reads estimates back.
 * appendEstimate picks one of three forms. Whole values in the 64-bit range go through integer
 * to_chars. Other values get the shortest round-trip scientific digits from scientificDigits,
 * which appendPlain rewrites into positional notation when the magnitude lies between 0.0001 and
 * 2^53. readEstimate parses with strtod_l under the process-wide C locale from cLocale, so the
 * decimal point never depends on the user's locale.
 */
#include "MarkdownNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string_view>
#include <system_error>

namespace RuzezeRev {
namespace {

// 2^63: whole values in [-2^63, 2^63) convert to int64 without overflow.
constexpr double twoTo63 = 9223372036854775808.0;
// Beyond this magnitude every double is whole; such values take exponent notation.
constexpr double twoTo53 = 9007199254740992.0;

// Shortest round-trip digits in the form d[.ddd]e±XX.
std::string_view scientificDigits(char (&buffer)[64], double value) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// Rewrites the shortest scientific digits positionally. "1.5e-03" gives digits "15" and exponent
// -3, so the result is "0.", two zeros and "15": "0.0015". "1.2345e+01" puts integerDigits 2
// before the point: "12.345".
void appendPlain(std::string& out, std::string_view scientific) {
    // Split "-d.ddde±XX" into sign, digits and the decimal exponent.
    bool negative = false;
    if (scientific.front() == '-') {
        negative = true;
        scientific.remove_prefix(1);
    }
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    // from_chars for integers refuses a leading '+', so it is skipped; a '-' is read as part of
    // the exponent.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.') digits.push_back(c);

    if (negative) out.push_back('-');
    if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
        return;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out.append(digits);
        out.append(integerDigits - digits.size(), '0');
        out.append(".0");
        return;
    }
    out.append(digits, 0, integerDigits);
    out.push_back('.');
    out.append(digits, integerDigits, std::string::npos);
}

locale_t cLocale() {
    // Created once and only read afterwards; the "C" locale always exists.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

void MarkdownNumberText::appendIssueNumber(std::string& out, std::int64_t number) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // Three or more characters need no padding, because %03d counts the sign in its width: -42
    // stays "-42".
    if (text.size() >= 3) {
        out.append(text);
        return;
    }
    // Zero padding goes after the sign, as printf pads.
    if (text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
        // Width 3 with a sign leaves two digit places, so -5 becomes "-05".
        out.append(2 - text.size(), '0');
    } else {
        out.append(3 - text.size(), '0');
    }
    out.append(text);
}

void MarkdownNumberText::appendEstimate(std::string& out, double estimate) {
    if (std::isnan(estimate)) {
        out.append("nan");
        return;
    }
    if (std::isinf(estimate)) {
        out.append(estimate < 0 ? "-inf" : "inf");
        return;
    }
    const double rounded = std::round(estimate);
    // Equality with its rounding means the value is whole, and the bounds keep the int64 cast
    // defined. Negative zero counts as whole and prints "0".
    if (rounded == estimate && rounded >= -twoTo63 && rounded < twoTo63) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(rounded));
        out.append(buffer, result.ptr);
        return;
    }
    char buffer[64];
    const std::string_view scientific = scientificDigits(buffer, estimate);
    const double magnitude = std::fabs(estimate);
    // Values below 0.0001 keep exponent form, such as "1e-05". Non-whole doubles never exceed
    // 2^53, so the upper bound only catches whole values of 2^63 and beyond, such as "1e+19".
    if (magnitude < 0.0001 || magnitude > twoTo53) {
        out.append(scientific);
        return;
    }
    appendPlain(out, scientific);
}

std::string MarkdownNumberText::estimateText(double estimate) {
    std::string text;
    appendEstimate(text, estimate);
    return text;
}

std::optional<double> MarkdownNumberText::readEstimate(std::string_view text) {
    // strtod_l would skip leading white space itself, which would let " 5" pass as the whole text.
    if (text.empty() || isCSpace(text.front())) return std::nullopt;
    const locale_t locale = cLocale();
    if (locale == static_cast<locale_t>(nullptr)) return std::nullopt;
    const std::string terminated(text); // strtod needs a terminator; an inner NUL is caught below
    char* end = nullptr;
    const double value = strtod_l(terminated.c_str(), &end, locale);
    // Any byte strtod did not consume, trailing text included, makes the text no number.
    if (end != terminated.c_str() + terminated.size()) return std::nullopt;
    // Infinity and NaN have no form in the .issues file, so a document holding one could not be saved.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace RuzezeRev
