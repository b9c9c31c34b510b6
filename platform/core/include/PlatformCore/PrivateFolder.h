#pragma once

// A folder that only its owner can enter, for per-user meeting points such as
// the widget host's socket. Whatever else holds the name (a folder of another
// user or one open to others, a link, a file) is refused, never reused or
// repaired: in a shared temporary folder anyone may have planted it.

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace Platform {

struct PrivateFolder {
    // Whether `folder` is a folder itself (not a link) owned by `uid`, with no access for group or others.
    static bool isPrivate(const std::filesystem::path& folder, uid_t uid);
    // Creates `folder` with mode 0700 when it is missing; the folder when it is then private, none otherwise.
    static std::optional<std::filesystem::path> make(const std::filesystem::path& folder, uid_t uid);
};

} // namespace Platform
