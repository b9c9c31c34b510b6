/*
 * Captures the device, inode, modification time to the nanosecond and size from a stat result, so
 * two stamps match only when all five agree.
 */
#include "PlatformCore/FileStamp.h"

#include <sys/stat.h>

namespace Platform {

FileStamp FileStamp::of(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_mtim.tv_sec), static_cast<std::int64_t>(info.st_mtim.tv_nsec),
            static_cast<std::uint64_t>(info.st_size)};
}

} // namespace Platform
