/*
 * Checks for, and creates, folders that only one user may enter.
 */
#include "PlatformCore/PrivateFolder.h"

#include <cerrno>
#include <sys/stat.h>

namespace Platform {

bool PrivateFolder::isPrivate(const std::filesystem::path& folder, uid_t uid) {
    struct stat info {};
    // Because lstat is used, a symlink to a folder fails the directory test instead of being
    // followed.
    if (::lstat(folder.c_str(), &info) != 0) return false;
    // The folder must be owned by uid, with no group or other permission bits set.
    return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & 077) == 0;
}

std::optional<std::filesystem::path> PrivateFolder::make(const std::filesystem::path& folder, uid_t uid) {
    // An existing folder is accepted only if it already passes the same check.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!isPrivate(folder, uid)) return std::nullopt;
    return folder;
}

} // namespace Platform
