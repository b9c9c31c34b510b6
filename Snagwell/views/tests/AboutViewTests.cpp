// The About window's texts from the bundle's information keys, with their
// fallbacks for missing keys and for values that are not texts.

#include "SnagwellViews/AboutView.h"

#include <gtest/gtest.h>

using namespace Snagwell;
using Platform::BundleInfo;
using Platform::BundleValue;

namespace {

using Keys = std::map<std::string, BundleValue, std::less<>>;

// A loader that finds no resource at all, so aboutText has to fall back to its placeholder
// paragraph.
struct NoResources final : Platform::ResourceLoader {
    std::optional<std::string> contents(std::string_view, std::string_view) const override { return std::nullopt; }
};

// Answers only a request for the name "About" with the extension "md"; any other name or extension
// gets nothing, so the first expectation below also checks which resource aboutText asks for.
struct AboutOnly final : Platform::ResourceLoader {
    std::optional<std::string> contents(std::string_view name, std::string_view extension) const override {
        if (name == "About" && extension == "md") return std::string("# Hello\nSmall tracker.");
        return std::nullopt;
    }
};

} // namespace

// Each row builds a bundle from its keys and lists the three texts expected from it; the row's
// name is printed beside any failing expectation.
TEST(AboutView, TextsFromTheBundleKeys) {
    struct Row {
        const char* name;
        Keys keys;
        std::string appName;
        std::string versionLine;
        std::string copyright;
    };
    const std::string fallback(AboutView::fallbackCopyright);
    // The second row fixes the defaults ("Snagwell", "1.0", "1"); the third shows a non-text
    // display name falling through to CFBundleName rather than to the default; the fourth keeps an
    // empty short version as it is, two blanks in "Version  (1)", and leaves Markdown unrendered.
    const std::vector<Row> rows = {
        {"every key a text",
         {{"CFBundleDisplayName", std::string("Snagwell Pro")},
          {"CFBundleName", std::string("Snagwell")},
          {"CFBundleShortVersionString", std::string("2.3")},
          {"CFBundleVersion", std::string("45")},
          {"NSHumanReadableCopyright", std::string("\u00A9 2025 Someone")}},
         "Snagwell Pro",
         "Version 2.3 (45)",
         "\u00A9 2025 Someone"},
        {"no keys", {}, "Snagwell", "Version 1.0 (1)", fallback},
        {"values that are not texts count as absent",
         {{"CFBundleDisplayName", std::int64_t{7}},
          {"CFBundleName", std::string("Named")},
          {"CFBundleShortVersionString", std::int64_t{2}},
          {"CFBundleVersion", true},
          {"NSHumanReadableCopyright", std::int64_t{2025}}},
         "Named",
         "Version 1.0 (1)",
         fallback},
        {"texts are shown as they are",
         {{"CFBundleName", std::string("**Bold** _name_")}, {"CFBundleShortVersionString", std::string("")}},
         "**Bold** _name_",
         "Version  (1)",
         fallback},
    };
    for (const Row& row : rows) {
        const BundleInfo bundle(row.keys);
        EXPECT_EQ(AboutView::appName(bundle), row.appName) << row.name;
        EXPECT_EQ(AboutView::versionLine(bundle), row.versionLine) << row.name;
        EXPECT_EQ(AboutView::copyrightLine(bundle), row.copyright) << row.name;
    }
    // Checks only that the maker's name occurs in the fallback, leaving the rest of its wording
    // free.
    EXPECT_NE(fallback.find("Corvane"), std::string::npos) << "the fallback names the maker";
}

// The resource's text must come out exactly as parseHelpMarkdown parses it.
TEST(AboutView, TheAboutTextComesFromItsResource) {
    EXPECT_EQ(AboutView::aboutText(AboutOnly()).blocks(), parseHelpMarkdown("# Hello\nSmall tracker."));
    // Without the resource the text is one paragraph block that asks for the About.md file.
    const std::vector<HelpBlock> missing = AboutView::aboutText(NoResources()).blocks();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0],
              (HelpBlock{
                  0, HelpBlock::Paragraph{"Add a About.md resource to the app bundle to display help content here."}}));
}
