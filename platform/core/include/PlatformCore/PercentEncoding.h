#pragma once

// Percent-encoding of bytes (RFC 3986): each byte that the caller does not keep
// becomes "%" and two upper-case hexadecimal digits; decoding takes either case.
//
//   PercentEncoding::encode("a b/c")                                   // "a%20b%2Fc"
//   PercentEncoding::encode(path, [](unsigned char c) { return PercentEncoding::isUnreserved(c) || c == '/'; })

#include <optional>
#include <string>
#include <string_view>

namespace Platform::PercentEncoding {

// Letters, digits and "-._~", which never need encoding.
constexpr bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string encode(std::string_view text, bool (*kept)(unsigned char) = isUnreserved);
// The bytes that `text` encodes; none when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> decode(std::string_view text);

} // namespace Platform::PercentEncoding
