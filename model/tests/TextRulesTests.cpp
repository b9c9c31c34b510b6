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
        {"\xC3\xA9", "e\xCC\x81", true},                 // é precomposed and decomposed
        {"\xC3\xA9", "e", false},
        {"q\xCC\xA3\xCC\x87", "q\xCC\x87\xCC\xA3", true}, // combining marks reordered canonically
        {"\xE2\x84\xAA", "K", true},                       // KELVIN SIGN
        {"\xEF\xAC\x81", "fi", false},                     // the ligature is only compatibly equal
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
        {"a\0b"sv, true},                 // NUL is a character
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9B"sv, true},
        {"\xEF\xBF\xBF"sv, true},         // a noncharacter is still well-formed
        {"\xF4\x8F\xBF\xBF"sv, true},     // U+10FFFF
        {"\xC3"sv, false},                // cut short
        {"\x80"sv, false},                // a lone continuation byte
        {"\xC0\xAF"sv, false},            // overlong
        {"\xED\xA0\x80"sv, false},        // a surrogate
        {"\xF4\x90\x80\x80"sv, false},    // past U+10FFFF
        {"\xFF"sv, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRules::isValidUtf8(c.bytes), c.valid) << testing::PrintToString(std::string(c.bytes));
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
        {"\xC4\xB0", "i\xCC\x87"},                    // İ becomes i + combining dot above
        {"I", "i"},                                   // not the Turkish dotless ı
        {"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82"}, // ΣΑΣ becomes σας (final sigma)
        {"\xC3\x84RGER", "\xC3\xA4rger"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRules::lowercased(c.text), c.lower) << c.text;
}

} // namespace
