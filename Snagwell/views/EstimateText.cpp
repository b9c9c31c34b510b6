/*
 * Turns a number into display text, with the form it took and how many digits follow the point,
 * using the shortest round-trip text from std::to_chars.
 */
#include "SnagwellViews/EstimateText.h"

#include <charconv>
#include <cmath>

namespace Snagwell {

namespace {

constexpr double twoTo63 = 9223372036854775808.0;
constexpr double exponentBelow = 1e-4;

std::string shortest(double value, std::chars_format format) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

int digitsAfterPoint(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return 0;
    // Counting stops at the exponent, so 1.25e-05 has two digits after the point.
    const std::size_t end = text.find('e', point);
    return static_cast<int>((end == std::string::npos ? text.size() : end) - point - 1);
}

} // namespace

EstimateText EstimateText::of(double value) {
    if (!std::isfinite(value)) return {Form::nonFinite, 0, shortest(value, std::chars_format::general)};
    const double rounded = std::round(value);
    // Whole values in long long's range print as integers. The range ends below 2^63, which is one
    // past the largest long long.
    if (rounded == value && rounded >= -twoTo63 && rounded < twoTo63)
        return {Form::whole, 0, std::to_string(static_cast<long long>(rounded))};
    const double magnitude = std::fabs(value);
    // Non-whole magnitudes that are very small, or at least 2^63, use scientific form, so 0.00005
    // reads 5e-05 and has no digits after a point.
    if (magnitude < exponentBelow || magnitude >= twoTo63) {
        std::string text = shortest(value, std::chars_format::scientific);
        const int digits = digitsAfterPoint(text);
        return {Form::exponent, digits, std::move(text)};
    }
    std::string text = shortest(value, std::chars_format::fixed);
    const int digits = digitsAfterPoint(text);
    return {Form::fixed, digits, std::move(text)};
}

} // namespace Snagwell
