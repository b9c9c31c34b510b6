/*
 * Maps each named color to its lower-case name and back through one shared table, searched
 * linearly in both directions.
 */
#include "PlatformCore/NamedColor.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
constexpr std::array<std::pair<NamedColor, std::string_view>, 15> names{{
    {NamedColor::primary, "primary"},
    {NamedColor::secondary, "secondary"},
    {NamedColor::red, "red"},
    {NamedColor::orange, "orange"},
    {NamedColor::yellow, "yellow"},
    {NamedColor::green, "green"},
    {NamedColor::mint, "mint"},
    {NamedColor::teal, "teal"},
    {NamedColor::cyan, "cyan"},
    {NamedColor::blue, "blue"},
    {NamedColor::indigo, "indigo"},
    {NamedColor::purple, "purple"},
    {NamedColor::pink, "pink"},
    {NamedColor::brown, "brown"},
    {NamedColor::gray, "gray"},
}};
}

std::string_view colorName(NamedColor color) {
    for (const auto& [value, name] : names)
        if (value == color) return name;
    // A value that is missing from the table is named primary.
    return "primary";
}

std::optional<NamedColor> namedColorFromName(std::string_view name) {
    // Matching is exact and case-sensitive; an unknown name gives no color.
    for (const auto& [value, text] : names)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace Platform
