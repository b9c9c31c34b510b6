/*
 * Translates symbol names to icon names through one fixed table of 37 pairs, and lists the symbol
 * names it knows. Several symbols share one icon: checkmark.circle and checkmark.circle.fill both
 * map to circle-check.
 */
#include "PlatformCore/SymbolCatalog.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
// Outline icons stand in for the ".fill" variants too; the tint carries the meaning.
constexpr std::array<std::pair<std::string_view, std::string_view>, 37> table{{
    {"arrow.clockwise", "rotate-cw"},
    {"arrow.counterclockwise.circle", "rotate-ccw"},
    {"arrow.down.circle.fill", "circle-arrow-down"},
    {"arrow.up.forward.square", "square-arrow-out-up-right"},
    {"calendar", "calendar"},
    {"checklist", "list-checks"},
    {"checkmark.circle", "circle-check"},
    {"checkmark.circle.fill", "circle-check"},
    {"checkmark.seal", "badge-check"},
    {"circle", "circle"},
    {"clock", "clock"},
    {"ellipsis.circle", "circle-ellipsis"},
    {"equal.circle.fill", "circle-equal"},
    {"exclamationmark.octagon.fill", "octagon-alert"},
    {"exclamationmark.triangle.fill", "triangle-alert"},
    {"flag", "flag"},
    {"gauge.with.needle", "gauge"},
    {"gearshape", "settings"},
    {"hand.raised.fill", "hand"},
    {"ladybug", "bug"},
    {"ladybug.fill", "bug"},
    {"link", "link"},
    {"list.bullet.clipboard", "clipboard-list"},
    {"pencil", "pencil"},
    {"person", "user"},
    {"person.2", "users"},
    {"person.crop.circle", "circle-user"},
    {"plus", "plus"},
    {"questionmark.circle.fill", "circle-question-mark"},
    {"sparkles", "sparkles"},
    {"square.and.arrow.down", "download"},
    {"square.and.arrow.up", "share"},
    {"square.grid.2x2", "layout-grid"},
    {"tag", "tag"},
    {"trash", "trash-2"},
    {"exclamationmark.triangle", "triangle-alert"},
    {"questionmark.circle", "circle-question-mark"},
}};
} // namespace

// An exact, case-sensitive linear search; each symbol appears once in the table, so the first
// match is the only one, and an unknown symbol gives no icon.
std::optional<std::string_view> SymbolCatalog::iconName(std::string_view symbolName) {
    for (const auto& [symbol, icon] : table)
        if (symbol == symbolName) return icon;
    return std::nullopt;
}

const std::vector<std::string_view>& SymbolCatalog::symbolNames() {
    // Built once on the first call. The views point at string literals, so they and the returned
    // vector stay valid for the program's life, and their order follows the table.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const auto& entry : table) result.push_back(entry.first);
        return result;
    }();
    return names;
}

} // namespace Platform
