/*
 * Smoke tests for small platform helpers: a bookmark made for an existing file resolves back to
 * it, bundle info answers text keys, every catalogued symbol has an icon file, and colour names
 * round trip.
 */
#include "PlatformCore/Bookmark.h"
#include "PlatformCore/BundleInfo.h"
#include "PlatformCore/NamedColor.h"
#include "PlatformCore/SecurityScopedAccess.h"
#include "PlatformCore/SymbolCatalog.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(Bookmark, NamesAnExistingFileAndFailsForAMissingOne) {
    const TestSupport::TempFolder folder("bookmark");
    // The name holds spaces and non-ASCII bytes, so the resolved path must keep them exactly.
    const auto file = folder / "bookmark test \xC3\xA9.issues";
    std::ofstream(file) << "{}";
    const auto bytes = Platform::Bookmark::create(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Platform::Bookmark::resolve(*bytes), file);
    std::filesystem::remove(file);
    // Creation fails for a removed file and for an empty path, and bytes that are not a bookmark
    // do not resolve.
    EXPECT_FALSE(Platform::Bookmark::create(file));
    EXPECT_FALSE(Platform::Bookmark::create(""));
    EXPECT_FALSE(Platform::Bookmark::resolve("not a bookmark"));
    EXPECT_TRUE(Platform::SecurityScopedAccess(file).granted());
}

TEST(BundleInfo, CarriesTheFiveKeysAsText) {
    const auto& info = Platform::BundleInfo::main();
    for (const char* key : {"CFBundleDisplayName", "CFBundleName", "CFBundleShortVersionString", "CFBundleVersion",
                            "NSHumanReadableCopyright"}) {
        ASSERT_TRUE(info.string(key)) << key;
        EXPECT_FALSE(info.string(key)->empty()) << key;
    }
    EXPECT_EQ(info.object("CFBundleIdentifierUnknown"), nullptr);

    // An integer under a text key is found as an object, yet string gives nullopt, so string
    // answers only for text values.
    const Platform::BundleInfo custom({{"CFBundleDisplayName", std::int64_t{3}}});
    EXPECT_NE(custom.object("CFBundleDisplayName"), nullptr);
    EXPECT_EQ(custom.string("CFBundleDisplayName"), std::nullopt);
}

TEST(SymbolCatalog, EveryNameHasAVendoredIcon) {
    for (auto name : Platform::SymbolCatalog::symbolNames()) {
        const auto icon = Platform::SymbolCatalog::iconName(name);
        ASSERT_TRUE(icon) << name;
        // SNAGWELL_ICON_DIR comes from the build; each icon must exist there as an .svg file.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SNAGWELL_ICON_DIR) / (std::string(*icon) + ".svg")))
            << name;
    }
    EXPECT_FALSE(Platform::SymbolCatalog::iconName("no.such.symbol"));
}

TEST(NamedColor, NamesRoundTrip) {
    for (auto color : {Platform::NamedColor::secondary, Platform::NamedColor::pink, Platform::NamedColor::teal})
        EXPECT_EQ(Platform::namedColorFromName(Platform::colorName(color)), color);
    EXPECT_FALSE(Platform::namedColorFromName("chartreuse"));
}

} // namespace
