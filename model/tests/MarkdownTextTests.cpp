/*
 * Checks the Markdown text layer against tables of inputs and expected outputs. The heading cases
 * fix how a '### ' line splits into an optional issue number, a title and a resolved flag. Further
 * tests pin down trimming, grapheme-cluster boundaries, letter and numeric checks, and how
 * estimate numbers are read and written. Each loop streams the input with every expectation, so a
 * failure names the text that broke.
 */
#include "MarkdownHeading.h"
#include "MarkdownNumberText.h"
#include "MarkdownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace RuzezeRev;

namespace {

// One expected parse of a heading line; number is empty when no number is recognised, yet the
// title is still filled.
struct HeadingCase {
    std::string line;
    std::optional<std::int64_t> number;
    std::string title;
    bool isResolved;
};

} // namespace

// Rules traced from the table: a letter prefix with a hyphen is skipped ('BUG-12' gives 12), while
// other punctuation stays in the title ('12. Crash' keeps '. Crash'). A number past the int64
// maximum gives no number, but its digits still leave the title, and a line-end CR is kept. A
// leading '~~...~~' title sets isResolved only with an empty tail, a mark, 'Fixed in 1.2' or
// 'CLOSED by qa'; 'wontfix' and 'later fixed' leave it false, and an unclosed or mid-title '~~'
// stays literal.
TEST(MarkdownHeading, ExamplesOfTheHeadingParser) {
    const std::vector<HeadingCase> cases = {
        {"### #001 \xE2\x80\x94 Crash on save", 1, "Crash on save", false},
        {"### BUG-12 - Crash", 12, "Crash", false},
        {"### 12. Crash", 12, ". Crash", false},
        {"### Crash on save", std::nullopt, "Crash on save", false},
        {"### #4 ~~Old crash~~ \xE2\x9C\x93", 4, "Old crash", true},
        {"### ~~#4 Old crash~~ Fixed in 1.2", std::nullopt, "#4 Old crash", true},
        {"### #5 ~~Old crash~~ wontfix", 5, "Old crash", false},
        {"### #6 ~~Old crash", 6, "~~Old crash", false},
        // Further cases of the same rules.
        {"### ", std::nullopt, "", false},
        {"###    #7\t\xE2\x80\x93 -Title ", 7, "Title", false},
        {"### #-05 \xE2\x80\x94 Negative", 5, "Negative", false},
        {"### ISSUE-", std::nullopt, "ISSUE-", false},
        {"### Crash-report 3", std::nullopt, "Crash-report 3", false},
        {"### #9223372036854775807 Max", std::numeric_limits<std::int64_t>::max(), "Max", false},
        {"### #9223372036854775808 Over", std::nullopt, "Over", false},
        {"### #\xD9\xA3 Arabic three", std::nullopt, "Arabic three", false}, // numeric, but not ASCII
        {"### \xC3\x9C\x42\x45R-3 Umlaut prefix", 3, "Umlaut prefix", false},
        {"### #2 ~~Done~~", 2, "Done", true},
        {"### #2 ~~ Done ~~ CLOSED by qa", 2, " Done ", true},
        {"### #2 ~~Done~~ later fixed", 2, "Done", false},
        {"### #2 ~~~~", 2, "", true},
        {"### #3 A ~~not struck~~", 3, "A ~~not struck~~", false},
        {"### #12: Colon", 12, ": Colon", false},
        {"### 3\r", 3, "\r", false},
    };
    for (const HeadingCase& c : cases) {
        const std::optional<MarkdownHeading> heading = MarkdownHeading::parse(c.line);
        // ASSERT ends the test at the first line that fails to parse, because the lines after it
        // dereference the optional.
        ASSERT_TRUE(heading.has_value()) << c.line;
        EXPECT_EQ(heading->number, c.number) << c.line;
        EXPECT_EQ(heading->title, c.title) << c.line;
        EXPECT_EQ(heading->isResolved, c.isResolved) << c.line;
    }
}

// A heading needs exactly '### ' at column zero: no indent and no other level. A combining mark
// after the blank merges with it into one character, so the prefix no longer matches.
TEST(MarkdownHeading, LinesThatAreNoHeadings) {
    for (std::string line : {"", "###", "###x", "#### 4 Deeper", " ### #1 Indented", "## Open", "\t### #1",
                             "### \xCC\x81"
                             "accent joins the blank"})
        EXPECT_FALSE(MarkdownHeading::parse(line).has_value()) << line;
}

TEST(MarkdownText, TrimRemovesTabsAndSpaceSeparatorsOnly) {
    EXPECT_EQ(MarkdownText::trim(" \t\xC2\xA0x y\xE3\x80\x80\xE2\x80\xAF "), "x y");
    // CR and LF are not blanks, so neither they nor the spaces inside them are removed.
    EXPECT_EQ(MarkdownText::trim("\r x \n"), "\r x \n");
    EXPECT_EQ(MarkdownText::trim("\xE2\x80\x8B"
                                 "x"),
              "\xE2\x80\x8B"
              "x");                                  // ZERO WIDTH SPACE is no Zs
    // Bytes that are not valid UTF-8 are kept, not dropped or counted as blanks.
    EXPECT_EQ(MarkdownText::trim(" \xFF "), "\xFF"); // invalid bytes are kept
    EXPECT_EQ(MarkdownText::trim(" \x80\x80 "), "\x80\x80");
    EXPECT_EQ(MarkdownText::trim("\xC2\xA0\xC2\xA0"), "");
}

// characterEnd returns the byte offset where the cluster that starts at the given offset ends. 'e'
// plus its two-byte accent ends at 3, and of three four-byte regional indicators only the first
// pair joins, so the cluster ends at 8.
TEST(MarkdownText, CharactersAreGraphemeClusters) {
    EXPECT_EQ(MarkdownText::characterEnd("e\xCC\x81x", 0), 3u);
    EXPECT_EQ(MarkdownText::characterEnd("\r\nx", 0), 2u);
    EXPECT_EQ(MarkdownText::characterEnd("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB", 0), 8u); // flag pairs
    EXPECT_EQ(MarkdownText::characterEnd("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB!", 0), 11u);   // ZWJ sequence
    EXPECT_EQ(MarkdownText::characterEnd("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8x", 0), 9u);            // Hangul L V T
    EXPECT_TRUE(MarkdownText::startsWith("## x", "## "));
    // startsWith fails when the prefix would end inside a cluster; here an accent joins the blank.
    EXPECT_FALSE(MarkdownText::startsWith("## \xCC\x81x", "## "));
    EXPECT_TRUE(MarkdownText::startsWith("## ", "## "));
    EXPECT_FALSE(MarkdownText::startsWith("#", "## "));
}

TEST(MarkdownText, LettersAndNumericCharacters) {
    EXPECT_TRUE(MarkdownText::isLetterAt("\xC3\x9C", 0));
    EXPECT_TRUE(MarkdownText::isLetterAt("\xE6\xBC\xA2", 0));
    EXPECT_FALSE(MarkdownText::isLetterAt("1", 0));
    EXPECT_TRUE(MarkdownText::isNumericAt("\xC2\xBD", 0));     // one half
    EXPECT_TRUE(MarkdownText::isNumericAt("\xE2\x85\xA7", 0)); // Roman numeral eight
    EXPECT_TRUE(MarkdownText::isNumericAt("\xD9\xA3", 0));     // Arabic-Indic three
    EXPECT_FALSE(MarkdownText::isNumericAt("x", 0));
    EXPECT_FALSE(MarkdownText::isNumericAt("\xFF", 0));
}

// readEstimate accepts only a whole text in C syntax, hex floats included. Surrounding whitespace,
// a comma decimal, a digit separator, an embedded NUL or trailing words give no value. Underflow
// reads as 0, while overflow and non-finite words are rejected.
TEST(MarkdownNumberText, EstimateReadingIsStrictCLocale) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"3", 3.0},
        {"2.5", 2.5},
        {"-0.5", -0.5},
        {"+4", 4.0},
        {".5", 0.5},
        {"1e-05", 1e-05},
        {"1E3", 1000.0},
        {"0x1p3", 8.0},
        {"0X1.8P1", 3.0},
        {"9.223372036854776e+18", 9223372036854775808.0},
        {"1e-400", 0.0},
        {"", std::nullopt},
        {"3 days", std::nullopt},
        {" 3", std::nullopt},
        {"\r3", std::nullopt},
        {"3\r", std::nullopt},
        {"2,5", std::nullopt},
        {"1_000", std::nullopt},
        {std::string("3\0"
                     "4",
                     3),
         std::nullopt},
        {"0x", std::nullopt},
        {"e5", std::nullopt},
        // Non-finite values read, but the document could not be saved with them.
        {"inf", std::nullopt},
        {"NaN", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(MarkdownNumberText::readEstimate(text), value) << text;
}

// estimateText must keep enough digits that reading it back gives the identical double, down to
// the smallest subnormal and 1/3.
TEST(MarkdownNumberText, EstimateTextsReadBack) {
    for (double value : {2.5, 0.1, 1e-05, 1.5e-07, 1e20, 9223372036854775808.0, 5e-324, 1.0 / 3.0, -12.25, 123456.789})
        EXPECT_EQ(MarkdownNumberText::readEstimate(MarkdownNumberText::estimateText(value)), value) << value;
}
