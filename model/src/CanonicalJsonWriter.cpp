#include "CanonicalJsonWriter.h"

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

constexpr char lowerHex[] = "0123456789abcdef";
constexpr char upperHex[] = "0123456789ABCDEF";

} // namespace

void CanonicalJsonWriter::string(std::string_view text) {
    out_ += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p < end; ++p) {
        const char escape = escapeTable[static_cast<unsigned char>(*p)];
        if (escape == 0) [[likely]]
            continue;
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
