#pragma once

// Bookmark bytes that name a file. Nothing in the system reads them back except
// `resolve`; they exist so that a recent-documents entry carries a reference
// that was only made for a file that existed at the time.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct Bookmark {
    // Bytes naming the absolute form of the path; none when the file cannot be found.
    static std::optional<std::string> create(const std::filesystem::path& file);
    // The path that the bytes name; none for bytes that are not a bookmark.
    static std::optional<std::filesystem::path> resolve(std::string_view bytes);
};

} // namespace Platform
