#pragma once

// What a document reader is given: the bytes of a regular file, or nothing
// when the item is a folder (or anything else that is not a regular file),
// and, when read from disk, the stamp of the file the bytes came from.

#include "PlatformCore/FileStamp.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct FileWrapper {
    std::optional<std::string> regularFileContents;
    std::optional<FileStamp> stamp; // of the file that was read, taken on the open descriptor

    static FileWrapper regularFile(std::string bytes) { return FileWrapper{std::move(bytes)}; }
    static FileWrapper notRegularFile() { return FileWrapper{}; }

    // Reads the item at the path. A folder, FIFO or device gives `notRegularFile()`
    // (never opened, never waited for); a missing or unreadable file throws FileError.
    // At most the size the file has when it is opened is read, even if it grows.
    // The bytes come with at least `spareCapacity` bytes of unused capacity after
    // them, so that a parser that reads ahead can take them where they are.
    static FileWrapper read(const std::filesystem::path& path);
    static constexpr std::size_t spareCapacity = 64;

    // Looks at the first `startBytes` of a file (all of a smaller one) and its size before the
    // rest is read, and throws to refuse the file there: a reader whose format the first bytes
    // can rule out need not read a large file whole to refuse it.
    struct StartCheck {
        std::size_t startBytes = 0;
        std::function<void(std::string_view firstBytes, std::uint64_t fileSize)> check;
    };
    static FileWrapper read(const std::filesystem::path& path, const StartCheck& startCheck);
};

} // namespace Platform
