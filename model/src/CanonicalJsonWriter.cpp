#include "CanonicalJsonWriter.h"

#include "RuzezeRev/TextRules.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace RuzezeRev {

namespace {

// 0: as is; otherwise the letter of a short escape, or 'u' for \u00XX.
constexpr std::array<char, 256> escapeTable = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = 'u';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

// The bytes of `word` that need an escape (a control character, '"' or '\\'), as the high bit
// of each. Texts are mostly long runs that need none, so they are scanned a word at a time
// with the classic tests for "some byte is below n" and "some byte is zero"; these may also
// flag bytes above a true match, but the lowest flag is always exact, and only it is used.
constexpr std::uint64_t escapedBytes(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    constexpr auto zeroBytes = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t control = (word - ones * 0x20) & ~word & highs;
    return control | zeroBytes(word ^ (ones * '"')) | zeroBytes(word ^ (ones * '\\'));
}

constexpr char lowerHex[] = "0123456789abcdef";
constexpr char upperHex[] = "0123456789ABCDEF";

} // namespace

void CanonicalJsonWriter::string(std::string_view text) {
    out_ += '"';
    const char* run = text.data(); // the first byte not yet written
    const char* p = run;
    const char* const end = run + text.size();
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t escaped = escapedBytes(word);
            if (escaped == 0) {
                p += 8;
                continue;
            }
            p += std::countr_zero(escaped) / 8;
        } else {
            if (escapeTable[static_cast<unsigned char>(*p)] == 0) {
                ++p;
                continue;
            }
        }
        // `*p` needs an escape.
        const auto byte = static_cast<unsigned char>(*p);
        const char escape = escapeTable[byte];
        out_.append(run, static_cast<std::size_t>(p - run));
        run = ++p;
        if (escape == 'u') {
            const char sequence[6] = {'\\', 'u', '0', '0', lowerHex[byte >> 4], lowerHex[byte & 0x0F]};
            out_.append(sequence, 6);
        } else {
            const char sequence[2] = {'\\', escape};
            out_.append(sequence, 2);
        }
    }
    out_.append(run, static_cast<std::size_t>(end - run));
    out_ += '"';
    if (checkTexts_ && !TextRules::isValidUtf8(text)) invalidUtf8(text);
}

void CanonicalJsonWriter::uuid(const Uuid& value) {
    char buffer[38];
    buffer[0] = '"';
    std::size_t pos = 1;
    const auto& bytes = value.bytes();
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) buffer[pos++] = '-';
        buffer[pos++] = upperHex[bytes[i] >> 4];
        buffer[pos++] = upperHex[bytes[i] & 0x0F];
    }
    buffer[37] = '"';
    out_.append(buffer, sizeof buffer);
}

std::string CanonicalJsonWriter::path() const {
    std::string where;
    for (std::size_t d = 1; d <= depth_; ++d) {
        const Level& level = levels_[d];
        if (level.count == 0) break;
        if (level.isArray) {
            where += '[' + std::to_string(level.count - 1) + ']';
        } else {
            if (!where.empty()) where += '.';
            where.append(level.key);
        }
    }
    return where;
}

void CanonicalJsonWriter::fail(std::string_view reason) const {
    const std::string where = path();
    throw Failure{where.empty() ? std::string(reason) : where + ": " + std::string(reason)};
}

void CanonicalJsonWriter::invalidUtf8(std::string_view text) const {
    // The first byte that starts no valid sequence, for the message.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        std::int32_t next = at;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0) break;
        at = next;
    }
    const std::uint8_t byte = at < length ? bytes[at] : 0;
    const char hex[3] = {upperHex[byte >> 4], upperHex[byte & 0x0F], '\0'};
    fail("the text is not valid UTF-8 (byte 0x" + std::string(hex) + " at offset " + std::to_string(at) +
         ") and has no JSON form");
}

void CanonicalJsonWriter::unwritableInstant(Instant value) const {
    // Named in the form of a date-time, with the year it would need.
    const std::int64_t seconds = std::chrono::floor<std::chrono::seconds>(value).time_since_epoch().count();
    const std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    const std::int64_t secondOfDay = seconds - days * 86400;
    const DateTimeText::CivilDate date = DateTimeText::civilFromDays(days);
    char text[64];
    std::snprintf(text, sizeof text, "%s%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", date.year < 0 ? "-" : "",
                  static_cast<long long>(date.year < 0 ? -date.year : date.year), date.month, date.day,
                  static_cast<long long>(secondOfDay / 3600), static_cast<long long>(secondOfDay / 60 % 60),
                  static_cast<long long>(secondOfDay % 60));
    fail("the date-time " + std::string(text) + " is outside the supported dates (" +
         std::string(DateTimeText::rangeText) + ")");
}

} // namespace RuzezeRev
