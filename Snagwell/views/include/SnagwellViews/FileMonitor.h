#pragma once

// The watch on a document window's file: one per window's view, ended when
// the view goes. `start` replaces any running watch; a file that cannot be
// opened for events gets none, silently.

#include "PlatformCore/FileEvents.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Snagwell {

class FileMonitor {
public:
    // Without a file-event facility the monitor never watches.
    explicit FileMonitor(Platform::FileEvents* events = nullptr) : events_(events) {}
    ~FileMonitor() { stop(); }
    FileMonitor(const FileMonitor&) = delete;
    FileMonitor& operator=(const FileMonitor&) = delete;

    void start(const std::filesystem::path& path, std::function<void()> onChange);
    void stop();
    bool isWatching() const { return source_ != nullptr; }

private:
    Platform::FileEvents* events_;
    std::unique_ptr<Platform::FileEvents::Watch> source_;
};

} // namespace Snagwell
