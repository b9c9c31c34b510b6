#include "PlatformCore/AppearanceChoice.h"

namespace Platform {

AppearanceChoice::Preference AppearanceChoice::fromPortalValue(std::optional<long long> value) {
    if (value == 1) return Preference::dark;
    if (value == 2) return Preference::light;
    return Preference::none;
}

AppearanceChoice::Palette AppearanceChoice::choose(Preference preference, bool desktopPaletteIsDark) {
    // A dark theme chosen for Qt (KDE, qt6ct) is the user's word already; light asks for nothing new.
    return preference == Preference::dark && !desktopPaletteIsDark ? Palette::ownDark : Palette::desktop;
}

} // namespace Platform
