/*
 * Classifies and measures UTF-8 text by user-perceived characters for the Markdown import.
 * decodeAt is the decoder every scan builds on. It turns each ill-formed byte into its own invalid
 * code point, so scans always advance. characterEnd applies the extended grapheme cluster rules to
 * ICU's Grapheme_Cluster_Break values, and startsWith and characterIs use it to reject matches
 * whose last character is extended by marks or joiners. Trimming, the letter and numeric tests and
 * lower-casing take fast paths for ASCII and consult ICU or TextRules only for other code points.
 */
#include "MarkdownText.h"

#include "RuzezeRev/TextRules.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace RuzezeRev {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// ASCII is classed without an ICU lookup. Invalid bytes count as Other, so a following mark still
// attaches to them.
int graphemeBreak(const MarkdownText::CodePoint& cp) {
    if (!cp.valid) return U_GCB_OTHER;
    const char32_t c = cp.value;
    if (c < 0x80) {
        if (c == '\r') return U_GCB_CR;
        if (c == '\n') return U_GCB_LF;
        if (c < 0x20 || c == 0x7F) return U_GCB_CONTROL;
        return U_GCB_OTHER;
    }
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool isPictographic(const MarkdownText::CodePoint& cp) {
    return cp.valid && cp.value >= 0x80 &&
           u_hasBinaryProperty(static_cast<UChar32>(cp.value), UCHAR_EXTENDED_PICTOGRAPHIC);
}

// L, V, LV and LVT are the classes that may follow a leading jamo L without a break.
bool isHangulLeadCompatible(int g) { return g == U_GCB_L || g == U_GCB_V || g == U_GCB_LV || g == U_GCB_LVT; }

} // namespace

MarkdownText::CodePoint MarkdownText::decodeAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1, true};
    // Decode within a window of at most four bytes so that offsets fit ICU's int32.
    const auto window = static_cast<std::int32_t>(std::min<std::size_t>(4, text.size() - i));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + i);
    std::int32_t offset = 0;
    UChar32 c = 0;
    // U8_NEXT advances offset past the sequence and sets c negative when the sequence is
    // ill-formed or cut short by the window.
    U8_NEXT(bytes, offset, window, c);
    // An ill-formed sequence counts as one byte, so the next call starts at the byte that follows
    // it.
    if (c < 0) return {0xFFFD, 1, false};
    return {static_cast<char32_t>(c), static_cast<std::size_t>(offset), true};
}

bool MarkdownText::isBlank(char32_t c) {
    if (c < 0x80) return c == ' ' || c == '\t';
    return TextRules::isBlank(c);
}

std::string_view MarkdownText::trimStart(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const CodePoint cp = decodeAt(text, i);
        // Stops at the first invalid byte, which is never blank.
        if (!cp.valid || !isBlank(cp.value)) break;
        i += cp.length;
    }
    return text.substr(i);
}

std::string_view MarkdownText::trim(std::string_view text) {
    text = trimStart(text);
    std::size_t end = text.size();
    while (end > 0) {
        const auto last = static_cast<unsigned char>(text[end - 1]);
        if (last < 0x80) {
            if (last != ' ' && last != '\t') break;
            --end;
            continue;
        }
        // Step back to the lead byte of the last sequence and check that it ends here.
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
        const CodePoint cp = decodeAt(text, start);
        // Stray continuation bytes, or a sequence that does not end exactly at end, stop the trim,
        // because such a tail is not a blank.
        if (!cp.valid || start + cp.length != end || !isBlank(cp.value)) break;
        end = start;
    }
    return text.substr(0, end);
}

std::size_t MarkdownText::characterEnd(std::string_view text, std::size_t i) {
    if (i >= text.size()) return text.size();
    const CodePoint first = decodeAt(text, i);
    std::size_t end = i + first.length;
    int previous = graphemeBreak(first);
    // CR LF is one character, and a lone CR is one too.
    if (previous == U_GCB_CR) return (end < text.size() && text[end] == '\n') ? end + 1 : end;
    if (previous == U_GCB_LF || previous == U_GCB_CONTROL) return end;
    // Fast path: an ASCII character followed by an ASCII character is always a break.
    if (first.value < 0x80 && (end >= text.size() || static_cast<unsigned char>(text[end]) < 0x80)) return end;

    bool pictographRun = isPictographic(first); // Extended_Pictographic Extend*
    bool joinerAfterPictograph = false;         // ... followed by ZWJ
    // Counts the regional indicators in this cluster so that flags pair up. An odd count means the
    // next indicator completes a pair: of three in a row, the second joins the first (count 1) and
    // the third breaks off (count 2).
    std::size_t regionalIndicators = previous == U_GCB_REGIONAL_INDICATOR ? 1 : 0;
    while (end < text.size()) {
        const CodePoint next = decodeAt(text, end);
        const int g = graphemeBreak(next);
        const bool pictograph = isPictographic(next);
        bool join = false;
        // The rules in order of precedence: break before controls, join Hangul syllable sequences,
        // attach marks and joiners, let a prepend attach what follows, join two pictographs across
        // a ZWJ, and pair regional indicators.
        if (g == U_GCB_CONTROL || g == U_GCB_CR || g == U_GCB_LF) join = false;
        else if (previous == U_GCB_L && isHangulLeadCompatible(g)) join = true;
        else if ((previous == U_GCB_LV || previous == U_GCB_V) && (g == U_GCB_V || g == U_GCB_T)) join = true;
        else if ((previous == U_GCB_LVT || previous == U_GCB_T) && g == U_GCB_T) join = true;
        else if (g == U_GCB_EXTEND || g == U_GCB_ZWJ || g == U_GCB_SPACING_MARK) join = true;
        else if (previous == U_GCB_PREPEND) join = true;
        else if (joinerAfterPictograph && pictograph) join = true;
        else if (previous == U_GCB_REGIONAL_INDICATOR && g == U_GCB_REGIONAL_INDICATOR && regionalIndicators % 2 == 1)
            join = true;
        if (!join) break;

        // Tracks the pattern pictograph Extend* ZWJ. A joiner ending that pattern lets the next
        // pictograph join, and any other code point ends the pattern.
        if (pictograph) {
            pictographRun = true;
            joinerAfterPictograph = false;
        } else if (g == U_GCB_EXTEND && pictographRun) {
            joinerAfterPictograph = false;
        } else if (g == U_GCB_ZWJ && pictographRun) {
            pictographRun = false;
            joinerAfterPictograph = true;
        } else {
            pictographRun = false;
            joinerAfterPictograph = false;
        }
        if (g == U_GCB_REGIONAL_INDICATOR) ++regionalIndicators;
        previous = g;
        end += next.length;
    }
    return end;
}

bool MarkdownText::startsWith(std::string_view text, std::string_view asciiPrefix) {
    if (!text.starts_with(asciiPrefix)) return false;
    if (asciiPrefix.empty() || text.size() == asciiPrefix.size()) return true;
    // The prefix ends in an ASCII character; the text continues it only with a mark or joiner.
    const std::size_t lastStart = asciiPrefix.size() - 1;
    return characterEnd(text, lastStart) == asciiPrefix.size();
}

bool MarkdownText::characterIs(std::string_view text, std::size_t i, char c) {
    // An 'e' followed by a combining accent is not 'e', because its character ends past i + 1.
    return i < text.size() && text[i] == c && characterEnd(text, i) == i + 1;
}

bool MarkdownText::isLetterAt(std::string_view text, std::size_t i) {
    // Reads text[i], so i must be below text.size(). An invalid byte is neither a letter nor
    // numeric.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const CodePoint cp = decodeAt(text, i);
    return cp.valid && u_hasBinaryProperty(static_cast<UChar32>(cp.value), UCHAR_ALPHABETIC);
}

bool MarkdownText::isNumericAt(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) return byte >= '0' && byte <= '9';
    const CodePoint cp = decodeAt(text, i);
    // Any Numeric_Type counts, so digits of other scripts and vulgar fractions are numeric too.
    return cp.valid && u_getIntPropertyValue(static_cast<UChar32>(cp.value), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool MarkdownText::isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string MarkdownText::lowercased(std::string_view text) {
    if (!isAscii(text)) return TextRules::lowercased(text);
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string MarkdownText::lowercasedPrefix(std::string_view text, std::size_t codePoints) {
    std::size_t end = 0;
    // Invalid bytes count as one code point each, and the loop stops at the end of a text that has
    // fewer code points.
    for (std::size_t n = 0; n < codePoints && end < text.size(); ++n) end += decodeAt(text, end).length;
    return lowercased(text.substr(0, end));
}

} // namespace RuzezeRev
