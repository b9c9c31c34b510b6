#pragma once

// The file-event facility on Linux: each watch is an inotify descriptor
// (FileEventDescriptor) read on the main thread through a QSocketNotifier.
// The handler runs from the event loop, never inside the notifier's signal,
// so it may end its own watch.

#include "PlatformCore/FileEvents.h"

namespace Platform {

class InotifyFileEvents final : public FileEvents {
public:
    std::unique_ptr<Watch> watch(const std::filesystem::path& file, std::function<void()> onEvent) override;
};

} // namespace Platform
