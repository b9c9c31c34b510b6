#pragma once

// Light or dark: the desktop's colour-scheme preference (the freedesktop
// appearance setting, read from the settings portal) against the palette that
// the desktop's Qt theme gives the application. A theme that is dark already
// is kept; a light one gives way to the application's own dark palette only
// when the desktop asks for dark. Without a preference the theme's palette
// stays, as it always did.
//
//   const auto preference = AppearanceChoice::fromPortalValue(value);
//   if (AppearanceChoice::choose(preference, themeIsDark) == AppearanceChoice::Palette::ownDark) ...

#include <optional>

namespace Platform {

struct AppearanceChoice {
    enum class Preference { none, dark, light };
    enum class Palette { desktop, ownDark };

    // The portal's `color-scheme` value: 1 prefers dark, 2 prefers light; 0, any
    // other number and a value that is no number (none) state no preference.
    static Preference fromPortalValue(std::optional<long long> value);
    static Palette choose(Preference preference, bool desktopPaletteIsDark);
};

} // namespace Platform
