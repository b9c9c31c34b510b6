/*
 * Text rules over UTF-8 strings: equality under canonical equivalence, NFC normalization,
 * lowercasing, trimming of blanks, UTF-8 validation, and cutting a text to a budget of UTF-16
 * units at a character boundary. ICU does the Unicode work on UTF-16 copies. An ASCII check first
 * lets pure-ASCII input skip that conversion, since ASCII text is already in NFC and lowercases
 * byte by byte.
 */
#include "RuzezeRev/TextRules.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace RuzezeRev::TextRules {

namespace {

// The bytes are ORed together, eight at a time through memcpy so that no alignment is needed, then
// the rest one at a time. The text is ASCII when no byte lane has its high bit set. An empty text
// counts as ASCII.
bool isAscii(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t bits = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        bits |= word;
    }
    for (; n > 0; ++p, --n) bits |= static_cast<unsigned char>(*p);
    return (bits & 0x8080808080808080ULL) == 0;
}

const icu::Normalizer2& nfcNormalizer() {
    // ICU hands out one shared, immutable instance; it only fails when ICU's data is missing.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || normalizer == nullptr) std::abort();
    return *normalizer;
}

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The text is given back unchanged when it is already in NFC, and also when normalizing fails, so
// a failure yields the unnormalized text rather than an error.
icu::UnicodeString normalized(const icu::UnicodeString& text) {
    const icu::Normalizer2& normalizer = nfcNormalizer();
    UErrorCode status = U_ZERO_ERROR;
    if (normalizer.isNormalized(text, status) && U_SUCCESS(status)) return text;
    status = U_ZERO_ERROR;
    icu::UnicodeString result = normalizer.normalize(text, status);
    return U_SUCCESS(status) ? result : text;
}

} // namespace

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Differing ASCII texts are both already in NFC, so they cannot be equivalent.
    if (isAscii(a) && isAscii(b)) return false;
    const icu::UnicodeString ua = toUnicode(a);
    const icu::UnicodeString ub = toUnicode(b);
    const icu::Normalizer2& normalizer = nfcNormalizer();
    UErrorCode status = U_ZERO_ERROR;
    // Two texts already in NFC are equivalent only when they are identical.
    if (normalizer.isNormalized(ua, status) && normalizer.isNormalized(ub, status) && U_SUCCESS(status))
        return ua == ub;
    // For example, precomposed U+00E9 and "e" followed by U+0301 both normalize to U+00E9 and so
    // compare equal.
    return normalized(ua) == normalized(ub);
}

bool isValidUtf8(std::string_view text) { return simdjson::validate_utf8(text.data(), text.size()); }

// Only tab and the space-separator category count as blanks, so U+0020 and U+00A0 do, while line
// breaks such as "\n" do not.
bool isBlank(char32_t c) { return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR; }

// Code points are read forwards from the start, then backwards from the end, and each walk stops
// at the first non-blank or ill-formed sequence (c < 0). The result is a view into the given text.
// For example, " \tx\xC2\xA0" gives "x".
std::string_view trimBlanks(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !isBlank(static_cast<char32_t>(c))) break;
        start = next;
    }
    std::int32_t end = length;
    while (end > start) {
        std::int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !isBlank(static_cast<char32_t>(c))) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// Non-ASCII text is lowercased by ICU with the root locale, and its UTF-8 length may change.
std::string lowercased(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    icu::UnicodeString unicode = toUnicode(text);
    unicode.toLower(icu::Locale::getRoot());
    return toUtf8(unicode);
}

std::string nfc(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return toUtf8(normalized(toUnicode(text)));
}

// Code points are counted in UTF-16 units, two for any above U+FFFF, up to the last one that still
// fits. The cut then moves back to a character boundary. For example, "a😀" with a budget of 2: 'a'
// takes 1 unit, the emoji would bring the total to 3, so the cut is at 1.
std::string_view boundedPrefix(std::string_view text, std::size_t maxUtf16Units) {
    // A UTF-8 text never has more UTF-16 units than bytes.
    if (text.size() <= maxUtf16Units) return text;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // Break positions are 32-bit; a display cut never comes near that.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX / 2));
    std::int32_t cut = 0;
    std::size_t units = 0;
    while (cut < length) {
        std::int32_t next = cut;
        UChar32 c;
        U8_NEXT(bytes, next, length, c); // an ill-formed sequence reads as one U+FFFD
        const std::size_t width = c > 0xFFFF ? 2 : 1;
        if (units + width > maxUtf16Units) break;
        units += width;
        cut = next;
    }
    // The whole text fits within the budget.
    if (static_cast<std::size_t>(cut) == text.size()) return text;
    // Even the first code point is over the budget.
    if (cut == 0) return text.substr(0, 0);

    // Two ASCII characters always have a boundary between them, except CR LF.
    const std::uint8_t before = bytes[cut - 1];
    const std::uint8_t after = bytes[cut];
    if (before < 0x80 && after < 0x80 && !(before == '\r' && after == '\n'))
        return text.substr(0, static_cast<std::size_t>(cut));

    // Whether `cut` is a boundary depends on the character after it and on those before;
    // a few bytes past it are all the iterator needs to see.
    const std::int32_t scanned = std::min<std::int32_t>(length, cut + 16);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText utext = UTEXT_INITIALIZER;
    utext_openUTF8(&utext, text.data(), scanned, &status);
    if (U_FAILURE(status) || !iterator) {
        utext_close(&utext);
        return text.substr(0, 0);
    }
    iterator->setText(&utext, status);
    std::int32_t boundary = 0;
    if (U_SUCCESS(status)) {
        // When the cut is not a boundary, the nearest boundary before it is used. For example, "e"
        // followed by U+0301 cut between the two backs up to before the "e".
        boundary = iterator->isBoundary(cut) ? cut : iterator->preceding(cut);
        // When there is no boundary before the cut, as on a failure, the prefix is empty.
        if (boundary == icu::BreakIterator::DONE || boundary < 0) boundary = 0;
    }
    iterator.reset(); // before the text it points into is closed
    utext_close(&utext);
    return text.substr(0, static_cast<std::size_t>(boundary));
}

} // namespace RuzezeRev::TextRules
