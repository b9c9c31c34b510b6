#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RuzezeRev {

// Number literals kept as written, for the few that the parser does not hold as they are:
// an integer beyond 64 bits, a number beyond the range of a double, and a literal with a
// fraction or an exponent where an integer is wanted (7.0 is the integer 7, 1e-400 is none,
// although both parse as whole doubles). `substitute` replaces each literal of a text that is
// not a plain 64-bit integer by a marker: an integer above INT64_MAX, which the parser holds
// as an unsigned value, indexing the literal. The literals are views into the given text.
class NumberLiterals {
public:
    // A copy of the text with those literals replaced; strings and everything else unchanged.
    std::string substitute(std::string_view text);

    // The literal that a parsed unsigned value stands for, or none when the value is no marker.
    std::optional<std::string_view> literal(std::uint64_t value) const;

    enum class IntegerForm { integer, notInteger, outOfRange };
    struct Integer {
        IntegerForm form;
        std::int64_t value;
    };
    // The exact value of a JSON number literal as a 64-bit signed integer.
    static Integer exactInteger(std::string_view literal);
    // The double nearest to a JSON number literal (zero below the smallest one), or none
    // when the literal is beyond the largest double.
    static std::optional<double> nearestDouble(std::string_view literal);

private:
    static constexpr std::uint64_t firstMarker = std::uint64_t{1} << 63;
    std::vector<std::string_view> literals_;
};

} // namespace RuzezeRev
