/*
 * Wraps a URL text that is non-empty and has no blanks or control bytes, and keeps it exactly as
 * written. The scheme is read from it on demand, and equality compares the bytes.
 */
#include "RuzezeRev/Url.h"

#include <algorithm>

namespace RuzezeRev {

namespace {
bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSchemeChar(char c) { return isAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
} // namespace

std::optional<Url> Url::fromString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Blanks and control characters cannot stand in a URL; everything else is kept as written.
    const bool hasForbidden = std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Space, the bytes below it and DEL are refused. Bytes from 0x80 up pass, so non-ASCII
        // text is kept.
        return byte <= 0x20 || byte == 0x7F;
    });
    if (hasForbidden) return std::nullopt;
    return Url(std::string(text));
}

std::string Url::scheme() const {
    if (text_.empty() || !isAsciiAlpha(text_[0])) return {};
    std::size_t i = 1;
    while (i < text_.size() && isSchemeChar(text_[i])) ++i;
    if (i >= text_.size() || text_[i] != ':') return {};
    std::string result = text_.substr(0, i);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Unlike the texts of the records, a URL compares byte for byte, with no canonical equivalence.
bool operator==(const Url& a, const Url& b) { return a.text_ == b.text_; }

} // namespace RuzezeRev
