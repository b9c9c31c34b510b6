#pragma once

// An event-only descriptor on one file (inotify). It watches the file object
// that was opened, not the path: its writes, its being renamed and its
// deletion (also when another file is moved onto its path, as an atomic save
// does). After a rename or deletion the watch is stale and reports nothing
// more; a window watches the path again only when it starts a new watch.
//
//   auto watch = Platform::FileEventDescriptor::open(path); // null: no such file, no permission
//   // when watch->descriptor() is readable:
//   if (watch->readEvents()) reload();

#include <filesystem>
#include <memory>

namespace Platform {

class FileEventDescriptor {
public:
    static std::unique_ptr<FileEventDescriptor> open(const std::filesystem::path& file);
    ~FileEventDescriptor();
    FileEventDescriptor(const FileEventDescriptor&) = delete;
    FileEventDescriptor& operator=(const FileEventDescriptor&) = delete;

    // Readable while events are pending; never blocks a read.
    int descriptor() const { return fd_; }
    // Takes every pending event without waiting; true when one concerns the
    // file: a write, a rename or its deletion.
    bool readEvents();

private:
    FileEventDescriptor(int fd, int fileWatch) : fd_(fd), fileWatch_(fileWatch) {}

    int fd_;
    int fileWatch_;
};

} // namespace Platform
