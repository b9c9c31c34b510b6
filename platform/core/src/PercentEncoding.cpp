/*
 * Percent-encodes the bytes that a caller's predicate rejects as %XX in upper-case hex, and
 * decodes such escapes back to raw bytes, refusing malformed ones.
 */
#include "PlatformCore/PercentEncoding.h"

namespace Platform::PercentEncoding {

std::string encode(std::string_view text, bool (*kept)(unsigned char)) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (kept(byte)) {
            out += ch;
        } else {
            out += '%';
            // The high nibble comes first: a space, byte 0x20, becomes %20.
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

std::optional<std::string> decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A % needs two more characters after it: for a trailing "%4", i + 2 equals the size and
        // decoding fails.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // Upper- and lower-case hex both decode; any byte value can result, NUL included, and +
        // stays a plus.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace Platform::PercentEncoding
