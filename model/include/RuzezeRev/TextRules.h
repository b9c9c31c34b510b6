#pragma once

#include <string>
#include <string_view>

namespace RuzezeRev {

// The Unicode rules that every part of the system shares, in one place.
namespace TextRules {

// Equality of UTF-8 texts under canonical equivalence (NFC). Equal bytes, or
// unequal ASCII-only texts, answer without normalising.
bool canonicallyEqual(std::string_view a, std::string_view b);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF), of any length.
bool isValidUtf8(std::string_view text);

// True for U+0009 and every character of general category Zs.
bool isBlank(char32_t c);

// The text without tabs and Zs characters at both ends; line breaks stay.
std::string_view trimBlanks(std::string_view text);

// Full Unicode lower-case mapping, independent of any locale.
std::string lowercased(std::string_view text);

// The NFC form of a text (used for hashing texts that compare canonically).
std::string nfc(std::string_view text);

// The longest start of the text that holds at most `maxUtf16Units` UTF-16 code units
// and ends between two user-perceived characters (grapheme clusters), so that a view
// can lay out a huge text's beginning without splitting a character. A text that fits
// is returned whole; one whose first character is already too long gives "". Only
// the bytes up to the cut are read.
std::string_view boundedPrefix(std::string_view text, std::size_t maxUtf16Units);

} // namespace TextRules
} // namespace RuzezeRev
