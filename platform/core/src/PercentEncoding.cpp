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
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

} // namespace Platform::PercentEncoding
