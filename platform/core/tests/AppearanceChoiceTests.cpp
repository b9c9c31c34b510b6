/*
 * Checks the two steps of choosing an appearance. The portal's raw setting becomes a preference,
 * and then the preference and the Qt theme's darkness pick a palette. Only 1 and 2 name dark and
 * light; every other value, and a missing one, means none.
 */
#include "PlatformCore/AppearanceChoice.h"

#include <gtest/gtest.h>

using Platform::AppearanceChoice;
using Preference = AppearanceChoice::Preference;
using Palette = AppearanceChoice::Palette;

TEST(AppearanceChoice, ThePortalValueNamesThePreference) {
    // 4294967297 is two to the 32nd plus one, so its low 32 bits alone would read as dark;
    // expecting none shows the whole value is compared.
    const struct {
        std::optional<long long> value;
        Preference expected;
    } cases[] = {
        {0, Preference::none},
        {1, Preference::dark},
        {2, Preference::light},
        {3, Preference::none},
        {-1, Preference::none},
        {4294967297LL, Preference::none},
        {std::nullopt, Preference::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppearanceChoice::fromPortalValue(c.value), c.expected) << c.value.value_or(-99);
}

TEST(AppearanceChoice, OnlyDarkOverALightThemeTakesTheOwnDarkPalette) {
    const struct {
        Preference preference;
        bool themeIsDark;
        Palette expected;
    } cases[] = {
        {Preference::dark, false, Palette::ownDark},
        // A dark Qt theme is kept as it is, whatever the portal says.
        {Preference::dark, true, Palette::desktop},
        {Preference::light, true, Palette::desktop},
        {Preference::none, true, Palette::desktop},
        {Preference::light, false, Palette::desktop},
        {Preference::none, false, Palette::desktop},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppearanceChoice::choose(c.preference, c.themeIsDark), c.expected)
            << static_cast<int>(c.preference) << " " << c.themeIsDark;
}
