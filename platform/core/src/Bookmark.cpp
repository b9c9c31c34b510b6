/*
 * Turns an existing file's path into a bookmark string, made of a fixed header line followed by
 * the absolute, lexically normalized path, and reads the path back out of such a string.
 */
#include "PlatformCore/Bookmark.h"

#include <sys/stat.h>

namespace Platform {

namespace {
constexpr std::string_view prefix = "snagwell-bookmark:1\n";
}

std::optional<std::string> Bookmark::create(const std::filesystem::path& file) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file, error);
    struct stat info {};
    // A relative path is made absolute against the current directory; an empty path, or one that
    // stat cannot reach, gives no bookmark.
    if (error || file.empty() || ::stat(absolute.c_str(), &info) != 0) return std::nullopt;
    return std::string(prefix) + absolute.lexically_normal().native();
}

std::optional<std::filesystem::path> Bookmark::resolve(std::string_view bytes) {
    // Only the header is checked, and a header with nothing after it is refused; the path is not
    // tested for existence here.
    if (!bytes.starts_with(prefix) || bytes.size() == prefix.size()) return std::nullopt;
    return std::filesystem::path(std::string(bytes.substr(prefix.size())));
}

} // namespace Platform
