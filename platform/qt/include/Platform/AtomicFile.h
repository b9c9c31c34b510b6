#pragma once

// Writes a whole file atomically (QSaveFile: a temporary file beside the target,
// renamed over it on success). A failed or interrupted write leaves the previous
// file exactly as it was.

#include <QString>

#include <string_view>

namespace Platform {

struct AtomicFile {
    // Throws FileError (fileWriteNoPermission, fileWriteOutOfSpace, fileWriteUnknown).
    static void write(const QString& path, std::string_view bytes);
};

} // namespace Platform
