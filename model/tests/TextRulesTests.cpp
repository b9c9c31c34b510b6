#include <RuzezeRev/TextRules.h>

#include <gtest/gtest.h>

namespace {

using namespace RuzezeRev;

TEST(TextRulesTest, CanonicalEquality) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"\xC3\xA9", "e\xCC\x81", true}, // é precomposed and decomposed
        {"\xC3\xA9", "e", false},
        {"q\xCC\xA3\xCC\x87", "q\xCC\x87\xCC\xA3", true}, // combining marks reordered canonically
        {"\xE2\x84\xAA", "K", true},                      // KELVIN SIGN
        {"\xEF\xAC\x81", "fi", false},                    // the ligature is only compatibly equal
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA8", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextRules::canonicallyEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(TextRules::canonicallyEqual(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
    EXPECT_EQ(TextRules::nfc("e\xCC\x81"), "\xC3\xA9");
    EXPECT_EQ(TextRules::nfc("plain"), "plain");
}

TEST(TextRulesTest, Utf8ValidityIsWellFormedness) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view bytes;
        bool valid;
    };
    const Case cases[] = {
        {""sv, true},
        {"plain"sv, true},
        {"a\0b"sv, true}, // NUL is a character
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9B"sv, true},
        {"\xEF\xBF\xBF"sv, true},      // a noncharacter is still well-formed
        {"\xF4\x8F\xBF\xBF"sv, true},  // U+10FFFF
        {"\xC3"sv, false},             // cut short
        {"\x80"sv, false},             // a lone continuation byte
        {"\xC0\xAF"sv, false},         // overlong
        {"\xED\xA0\x80"sv, false},     // a surrogate
        {"\xF4\x90\x80\x80"sv, false}, // past U+10FFFF
        {"\xFF"sv, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRules::isValidUtf8(c.bytes), c.valid) << testing::PrintToString(std::string(c.bytes));
}

TEST(TextRulesTest, BlanksAreTabAndSpaceSeparators) {
    for (char32_t c : {U'\t', U' ', U'\u00A0', U'\u1680', U'\u2000', U'\u200A', U'\u202F', U'\u205F', U'\u3000'})
        EXPECT_TRUE(TextRules::isBlank(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'\n', U'\r', U'\u2028', U'\u200B', U'x', U'\u00AD'})
        EXPECT_FALSE(TextRules::isBlank(c)) << static_cast<unsigned>(c);

    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t ", ""},
        {" a b ", "a b"},
        {"\xC2\xA0\xE3\x80\x80x\xE2\x80\xAF", "x"}, // NBSP, ideographic space, narrow NBSP
        {"\nx\n", "\nx\n"},
        {"\t\nx", "\nx"},
        {"\xC3\xA9 ", "\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRules::trimBlanks(c.text), c.trimmed) << c.text;
}

TEST(TextRulesTest, LowerCaseMappingIsFullAndLocaleIndependent) {
    struct Case {
        const char* text;
        const char* lower;
    };
    const Case cases[] = {
        {"In Progress", "in progress"},
        {"\xC4\xB0", "i\xCC\x87"},                                // İ becomes i + combining dot above
        {"I", "i"},                                               // not the Turkish dotless ı
        {"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82"}, // ΣΑΣ becomes σας (final sigma)
        {"\xC3\x84RGER", "\xC3\xA4rger"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRules::lowercased(c.text), c.lower) << c.text;
}

} // namespace

TEST(TextRulesTest, BoundedPrefixCutsBetweenCharacters) {
    struct Case {
        const char* text;
        std::size_t limit;
        const char* prefix;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"abc", 3, "abc"},
        {"abcdef", 3, "abc"},
        {"abc", 0, ""},
        {"ab\r\ncd", 3, "ab"}, // CR LF is one character
        {"ab\r\ncd", 4, "ab\r\n"},
        {"a\xF0\x9F\x98\x80"
         "b",
         2, "a"}, // the emoji takes two UTF-16 units
        {"a\xF0\x9F\x98\x80"
         "b",
         3, "a\xF0\x9F\x98\x80"},
        {"e\xCC\x81"
         "f",
         1, ""}, // e and its accent are one character
        {"e\xCC\x81"
         "f",
         2, "e\xCC\x81"},
        {"xe\xCC\x81\xCC\xA3y", 3, "x"}, // two marks after the e
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 2, "\xE6\x97\xA5\xE6\x9C\xAC"},
        // The flags DE and FR: four regional indicators, two characters.
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 6, "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"},
        // Man ZWJ woman ZWJ girl: one character of eight units.
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x", 7, ""},
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x", 8,
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRules::boundedPrefix(c.text, c.limit), std::string_view(c.prefix)) << c.text << " / " << c.limit;
}

TEST(TextRulesTest, BoundedPrefixOfAHugeTextIsAStartOfIt) {
    // An accent after every letter: no cut may land between a letter and its accent.
    std::string text;
    for (int i = 0; i < 200'000; ++i) text += "a\xCC\x81";
    const std::string_view prefix = TextRules::boundedPrefix(text, 1001);
    EXPECT_EQ(prefix.size(), 500u * 3);
    EXPECT_EQ(std::string_view(text).substr(0, prefix.size()), prefix);
}
