#include "CanonicalJsonWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// Whether any of the eight bytes of `word` is a control character, '"' or '\\'. Texts are
// mostly long runs that need no escape, so they are checked a word at a time with the
// classic tests for "some byte is below n" and "some byte is zero" (exact as a whole).
constexpr bool mayNeedEscape(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    constexpr auto hasZeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t control = (word - ones * 0x20) & ~word & highs;
    return (control | hasZeroByte(word ^ (ones * '"')) | hasZeroByte(word ^ (ones * '\\'))) != 0;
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
            if (!mayNeedEscape(word)) {
                p += 8;
                continue;
            }
        }
        // Byte by byte through this word, or through the last few bytes.
        for (const char* const stop = p + std::min<std::ptrdiff_t>(8, end - p); p < stop; ++p) {
            const char escape = escapeTable[static_cast<unsigned char>(*p)];
            if (escape == 0) continue;
            out_.append(run, static_cast<std::size_t>(p - run));
            run = p + 1;
            if (escape == 'u') {
                const auto byte = static_cast<unsigned char>(*p);
                const char sequence[6] = {'\\', 'u', '0', '0', lowerHex[byte >> 4], lowerHex[byte & 0x0F]};
                out_.append(sequence, 6);
            } else {
                const char sequence[2] = {'\\', escape};
                out_.append(sequence, 2);
            }
        }
    }
    out_.append(run, static_cast<std::size_t>(end - run));
    out_ += '"';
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

} // namespace RuzezeRev
