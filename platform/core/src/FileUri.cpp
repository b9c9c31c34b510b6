#include "PlatformCore/FileUri.h"

#include "PlatformCore/PercentEncoding.h"

namespace Platform::FileUri {

namespace {
constexpr std::string_view scheme = "file://";

bool keptInPath(unsigned char c) { return PercentEncoding::isUnreserved(c) || c == '/'; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        // Only text is folded to lower case, so prefix must already be lower case.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
}
} // namespace

std::string fromPath(const std::filesystem::path& absolutePath) {
    return std::string(scheme) + PercentEncoding::encode(absolutePath.native(), keptInPath);
}

std::optional<std::filesystem::path> toPath(std::string_view uri) {
    if (!startsWithNoCase(uri, scheme)) return std::nullopt;
    uri.remove_prefix(scheme.size());
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
    // The host must be empty or localhost in any letter case; any other host is refused.
    if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, "localhost"))) return std::nullopt;
    std::string_view encoded = uri.substr(slash);
    encoded = encoded.substr(0, encoded.find_first_of("?#"));
    std::optional<std::string> bytes = PercentEncoding::decode(encoded);
    // Bad escapes are refused, and so are decoded NUL bytes, since a path cannot hold one.
    if (!bytes || bytes->find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(std::move(*bytes));
}

} // namespace Platform::FileUri
