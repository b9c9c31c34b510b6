/*
 * Maps each widget family to its stored name and its display name, and turns a stored name back
 * into a family, accepting only families listed in Glimmet::supportedFamilies.
 */
#include "GlimmetLogic/Glimmet.h"

namespace Snagwell {

std::string_view familyName(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::small: return "small";
    case WidgetFamily::medium: return "medium";
    case WidgetFamily::large: return "large";
    }
    // A value outside the enumerators gets the medium name, the same fallback the display name
    // uses.
    return "medium";
}

std::optional<WidgetFamily> familyFromName(std::string_view name) {
    for (const WidgetFamily family : Glimmet::supportedFamilies)
        if (familyName(family) == name) return family;
    return std::nullopt;
}

std::string_view familyDisplayName(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::small: return "Small";
    case WidgetFamily::medium: return "Medium";
    case WidgetFamily::large: return "Large";
    }
    return "Medium";
}

} // namespace Snagwell
