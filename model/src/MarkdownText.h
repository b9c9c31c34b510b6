#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace RuzezeRev {

// The character rules of the Markdown import, on UTF-8 text: blanks (tab and Zs),
// user-perceived characters (extended grapheme clusters), letters and numeric
// characters. Invalid UTF-8 counts as one character per byte that matches no class.
struct MarkdownText {
    struct CodePoint {
        char32_t value = 0;
        std::size_t length = 1;
        bool valid = false;
    };

    // The code point that starts at byte `i` (i < text.size()).
    static CodePoint decodeAt(std::string_view text, std::size_t i);

    // Tab and Unicode space separators; line breaks are not blanks.
    static bool isBlank(char32_t c);
    static std::string_view trim(std::string_view text);
    static std::string_view trimStart(std::string_view text);

    // The byte just past the character that starts at byte `i`.
    static std::size_t characterEnd(std::string_view text, std::size_t i);

    // Whether the text begins with the ASCII prefix as whole characters: "## " does
    // not begin "## \u0301x", where the blank and the accent form one character.
    static bool startsWith(std::string_view text, std::string_view asciiPrefix);

    // Whether the character at byte `i` is exactly the one ASCII character `c`.
    static bool characterIs(std::string_view text, std::size_t i, char c);

    // Classes of a character, decided by its first code point.
    static bool isLetterAt(std::string_view text, std::size_t i);
    static bool isNumericAt(std::string_view text, std::size_t i);

    static bool isAscii(std::string_view text);

    // Full Unicode lower-case mapping, independent of locale.
    static std::string lowercased(std::string_view text);
    // The lower-cased form of the first `codePoints` code points: enough to test
    // a short ASCII prefix without mapping a whole long line.
    static std::string lowercasedPrefix(std::string_view text, std::size_t codePoints);
};

} // namespace RuzezeRev
