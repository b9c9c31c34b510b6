/*
 * Hides number literals that a 64-bit integer cannot hold exactly from a later parser, then
 * interprets them exactly. substitute scans the text, skipping double-quoted strings. It replaces
 * each well-formed literal that is not a plain int64, such as 1.5, 1e3 or 18446744073709551616,
 * with the decimal marker firstMarker plus its index, and records the token in literals_. literal
 * maps a marker back to its token. exactInteger and nearestDouble read such a token through split,
 * which checks the grammar and yields the token's parts. A marker only means something to the
 * object whose substitute produced it.
 */
#include "NumberLiterals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace RuzezeRev {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNumberChar(char c) { return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// A literal split into its parts: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
struct Parts {
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
    // The exponent, clamped far beyond any that matters, so that huge ones cannot overflow.
    std::int64_t exponent = 0;
};

// Refuses leading zeros ("012"), a leading '+', a bare '-', and an empty fraction or exponent
// ("1.", "1e").
std::optional<Parts> split(std::string_view text) {
    Parts parts;
    std::size_t i = 0;
    const auto digitsFrom = [&text, &i] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return text.substr(start, i - start);
    };
    if (i < text.size() && text[i] == '-') {
        parts.negative = true;
        ++i;
    }
    parts.integer = digitsFrom();
    if (parts.integer.empty() || (parts.integer.size() > 1 && parts.integer[0] == '0')) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        parts.fraction = digitsFrom();
        if (parts.fraction.empty()) return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        const std::string_view digits = digitsFrom();
        if (digits.empty()) return std::nullopt;
        // 2^40 keeps exponent * 10 + 9 far inside int64, and an exponent that large already
        // overflows or underflows every double.
        constexpr std::int64_t clamp = std::int64_t{1} << 40;
        for (const char c : digits) parts.exponent = std::min(clamp, parts.exponent * 10 + (c - '0'));
        if (negativeExponent) parts.exponent = -parts.exponent;
    }
    if (i != text.size()) return std::nullopt;
    return parts;
}

// Accepts digits that int64 holds as written, like "42" or "-7". "9223372036854775808" is out of
// range, so it gets substituted.
bool isPlainInteger(std::string_view text) {
    std::int64_t value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string NumberLiterals::substitute(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // Skips a quoted string, jumping over each escaped character so that \" does not end
            // it; the final ++i steps past the closing quote.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (c != '-' && !isDigit(c)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && isNumberChar(text[i])) ++i;
        const std::string_view token = text.substr(start, i - start);
        // A malformed literal stays as it is, for the parser to refuse.
        if (isPlainInteger(token) || !split(token)) continue;
        out.append(text.substr(copied, start - copied));
        // Marker values count up from firstMarker in order of appearance, one per literal.
        out += std::to_string(firstMarker + literals_.size());
        literals_.push_back(token);
        copied = i;
    }
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

std::optional<std::string_view> NumberLiterals::literal(std::uint64_t value) const {
    // The range test comes before the subtraction, so values below firstMarker cannot wrap.
    if (value < firstMarker || value - firstMarker >= literals_.size()) return std::nullopt;
    return literals_[value - firstMarker];
}

// Example "1.50e2": digits "150" and scale 2 - 2 = 0. Stripping the trailing zero gives "15" and
// scale 1, so one zero is appended back and the result is 150. "0.5" ends with scale -1 and is not
// an integer.
NumberLiterals::Integer NumberLiterals::exactInteger(std::string_view literal) {
    const std::optional<Parts> parts = split(literal);
    if (!parts) return {IntegerForm::notInteger, 0};
    // All significant digits as one run, with the power of ten that scales it.
    std::string digits(parts->integer);
    digits.append(parts->fraction);
    std::int64_t scale = parts->exponent - static_cast<std::int64_t>(parts->fraction.size());
    const std::size_t first = digits.find_first_not_of('0');
    // A literal of only zeros, as in "0.000e5", is the integer 0 whatever its exponent.
    if (first == std::string::npos) return {IntegerForm::integer, 0};
    digits.erase(0, first);
    const std::size_t last = digits.find_last_not_of('0');
    scale += static_cast<std::int64_t>(digits.size() - last - 1);
    digits.erase(last + 1);
    if (scale < 0) return {IntegerForm::notInteger, 0};
    // 2^63 has 19 digits; anything longer is out of range.
    if (static_cast<std::int64_t>(digits.size()) + scale > 19) return {IntegerForm::outOfRange, 0};
    digits.append(static_cast<std::size_t>(scale), '0');
    // Up to 19 digits fit in uint64, whose maximum is about 1.8e19. Values from 2^63 up are caught
    // below.
    std::uint64_t magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    constexpr std::uint64_t limit = std::uint64_t{1} << 63;
    if (parts->negative) {
        // The negative side reaches one value further: -9223372036854775808 is int64 min, built
        // directly because negating 2^63 as an int64 would overflow.
        if (magnitude > limit) return {IntegerForm::outOfRange, 0};
        return {IntegerForm::integer,
                magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude)};
    }
    if (magnitude >= limit) return {IntegerForm::outOfRange, 0};
    return {IntegerForm::integer, static_cast<std::int64_t>(magnitude)};
}

std::optional<double> NumberLiterals::nearestDouble(std::string_view literal) {
    const std::optional<Parts> parts = split(literal);
    if (!parts) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // from_chars leaves value unset for an out-of-range literal, so the direction of the failure
    // is worked out from the digits.
    if (result.ec == std::errc()) return value;
    // Out of range one way or the other: the place of the first significant digit says which.
    std::int64_t order;
    // order is the decimal place of the first significant digit. "123e308" has order 3, and 3 +
    // 308 > 0 means a value of at least 1, so it overflows to none. "0.00012e-400" has order -3
    // and underflows to a signed zero.
    if (const std::size_t first = parts->integer.find_first_not_of('0'); first != std::string_view::npos) {
        order = static_cast<std::int64_t>(parts->integer.size() - first);
    } else {
        const std::size_t firstInFraction = parts->fraction.find_first_not_of('0');
        if (firstInFraction == std::string_view::npos) return parts->negative ? -0.0 : 0.0;
        order = -static_cast<std::int64_t>(firstInFraction);
    }
    if (order + parts->exponent > 0) return std::nullopt;
    return parts->negative ? -0.0 : 0.0;
}

} // namespace RuzezeRev
