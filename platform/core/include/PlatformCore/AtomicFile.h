#pragma once

// Writes whole files so that a reader sees the old contents or the new ones,
// never a part: the bytes go to a temporary file beside the target, flushed
// to disk, which is then renamed over the target.

#include "PlatformCore/FileStamp.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

struct AtomicFile {
    // Writes the bytes to the file at `path`, following symbolic links to the
    // file they name. A regular file or a new name is replaced atomically (a
    // replaced file keeps its permissions; a read-only one is refused); a FIFO
    // or a character device (a terminal, /dev/stdout, /dev/null) cannot be
    // replaced and is written straight through. A folder, a block device or a
    // socket is refused. Throws FileError naming the file; a failure leaves
    // the target as it was. Returns the stamp of the file written.
    static FileStamp write(const std::filesystem::path& path, std::string_view bytes);

    // Atomically replaces the entry `name` of the open folder `folder` with a
    // regular file holding the bytes. Nothing is followed: a symbolic link
    // there is replaced by the file, not written through. Only a regular file,
    // a link or a free name is replaced; anything else is refused. Errors name
    // the file `shownName`, or `name` when that is empty.
    static void replaceAt(int folder, const std::string& name, std::string_view bytes,
                          const std::string& shownName = {});
};

} // namespace Platform
