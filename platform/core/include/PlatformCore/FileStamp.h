#pragma once

// Which file a path named and when it was last written: its identity (device
// and inode), modification time and size. Two equal stamps mean the same file,
// most likely unchanged; a different stamp says only that it may have changed.

#include <cstdint>

struct stat;

namespace Platform {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t size = 0;

    static FileStamp of(const struct stat& info);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

} // namespace Platform
