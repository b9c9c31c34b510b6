#pragma once

// What a document reader is given: the bytes of a regular file, or nothing
// when the item is a folder (or anything else that is not a regular file).

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

struct FileWrapper {
    std::optional<std::string> regularFileContents;

    static FileWrapper regularFile(std::string bytes) { return FileWrapper{std::move(bytes)}; }
    static FileWrapper notRegularFile() { return FileWrapper{}; }

    // Reads the item at the path. A folder, FIFO or device gives `notRegularFile()`
    // (never blocks on a FIFO); a missing or unreadable file throws FileError.
    static FileWrapper read(const std::filesystem::path& path);
};

} // namespace Platform
