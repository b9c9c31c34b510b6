#include "GraphemeCutter.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Peekstone {

GraphemeCutter::GraphemeCutter() {
    UErrorCode status = U_ZERO_ERROR;
    iterator_.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator_)
        throw std::runtime_error(std::string("ICU character break iterator unavailable: ") + u_errorName(status));
}

GraphemeCutter::~GraphemeCutter() = default;

namespace {

// A code point of the text: its value and where the next one starts.
struct CodePoint {
    char32_t value = 0;
    std::size_t end = 0;
    bool valid = false;
};

CodePoint decodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, at + 1, true};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return {};
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, at + length, true};
}

// Code points of the Basic Multilingual Plane of the break kinds Other, Control and LF.
// Between two of them there is always a boundary, whatever comes before or after: every
// rule that joins characters (CR LF, Hangul, extenders and joiners, spacing and prepended
// marks, emoji sequences, regional indicators) needs a character of another kind on one
// side of the pair. Built once, then only read.
class SimpleCodePoints {
public:
    SimpleCodePoints() {
        for (UChar32 c = 0; c < 0x10000; ++c) {
            const auto kind =
                static_cast<UGraphemeClusterBreak>(u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK));
            if (kind == U_GCB_OTHER || kind == U_GCB_CONTROL || kind == U_GCB_LF)
                bits_[static_cast<std::size_t>(c) >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
    bool contains(const CodePoint& point) const {
        return point.valid && point.value < 0x10000 && ((bits_[point.value >> 6] >> (point.value & 63)) & 1) != 0;
    }

private:
    std::uint64_t bits_[0x10000 / 64] = {};
};

const SimpleCodePoints& simpleCodePoints() {
    static const SimpleCodePoints table;
    return table;
}

} // namespace

std::string_view GraphemeCutter::leading(std::string_view text, std::size_t count) {
    // Every character takes at least one byte, so a short text is whole.
    if (text.size() <= count) return text;
    if (count == 0) return text.substr(0, 0);

    // Break positions are 32-bit; a cut never needs to look past that far.
    const std::string_view scanned = text.substr(0, std::min<std::size_t>(text.size(), INT32_MAX));
    const SimpleCodePoints& simple = simpleCodePoints();
    UText utext = UTEXT_INITIALIZER;
    bool iterating = false;
    // `end` is always a boundary: the end of the characters counted so far.
    std::size_t end = 0;
    std::size_t counted = 0;
    CodePoint current = decodeAt(scanned, 0);
    while (counted < count && end < scanned.size()) {
        const CodePoint next =
            current.valid && current.end < scanned.size() ? decodeAt(scanned, current.end) : CodePoint{};
        if (simple.contains(current) && (current.end == scanned.size() || simple.contains(next))) {
            // Between two simple code points there is always a boundary, whatever came before.
            end = current.end;
            ++counted;
            current = next;
            continue;
        }
        // Anything else is left to the break iterator, from the boundary reached so far.
        if (!iterating) {
            UErrorCode status = U_ZERO_ERROR;
            utext_openUTF8(&utext, scanned.data(), static_cast<int64_t>(scanned.size()), &status);
            if (U_SUCCESS(status)) iterator_->setText(&utext, status);
            if (U_FAILURE(status)) {
                utext_close(&utext);
                return text;
            }
            iterating = true;
        }
        // Boundaries of a UTF-8 UText are byte offsets into `text`.
        const int32_t boundary = iterator_->following(static_cast<int32_t>(end));
        end = boundary == icu::BreakIterator::DONE ? scanned.size() : static_cast<std::size_t>(boundary);
        ++counted;
        if (end < scanned.size()) current = decodeAt(scanned, end);
    }
    if (iterating) {
        // The iterator must not keep pointing into `text` once it is gone.
        UText empty = UTEXT_INITIALIZER;
        UErrorCode resetStatus = U_ZERO_ERROR;
        utext_openUTF8(&empty, "", 0, &resetStatus);
        iterator_->setText(&empty, resetStatus);
        utext_close(&empty);
        utext_close(&utext);
    }
    return text.substr(0, end);
}

} // namespace Peekstone
