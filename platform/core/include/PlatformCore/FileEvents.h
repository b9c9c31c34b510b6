#pragma once

// The platform's file-event facility: a watch on one file that reports its
// writes, renames and deletion on the main thread. Which event happened is
// not passed on. The Qt layer implements it on inotify (InotifyFileEvents);
// logic that runs without a window gets none or a test double.
//
//   std::unique_ptr<Platform::FileEvents::Watch> watch = events.watch(path, [] { reload(); });
//   watch.reset(); // ends the watch and closes its descriptor

#include <filesystem>
#include <functional>
#include <memory>

namespace Platform {

class FileEvents {
public:
    // A running watch; destroying it ends the watch and closes its descriptor.
    class Watch {
    public:
        virtual ~Watch() = default;
    };

    virtual ~FileEvents() = default;
    // Null when the file cannot be opened for events (no such file, no permission).
    virtual std::unique_ptr<Watch> watch(const std::filesystem::path& file, std::function<void()> onEvent) = 0;
};

} // namespace Platform
