/*
 * Watches one file through a non-blocking inotify descriptor for modification, moving and deletion
 * of the file itself, and reports whether any pending event concerns it. open sets up the watch,
 * and readEvents drains everything that is queued each time it is called.
 */
#include "PlatformCore/FileEventDescriptor.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr std::uint32_t fileMask = IN_MODIFY | IN_MOVE_SELF | IN_DELETE_SELF;
} // namespace

std::unique_ptr<FileEventDescriptor> FileEventDescriptor::open(const std::filesystem::path& file) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // If either step fails, no object is made and the descriptor is closed.
    if (fd < 0) return nullptr;
    const int fileWatch = ::inotify_add_watch(fd, file.c_str(), fileMask);
    if (fileWatch < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileEventDescriptor>(new FileEventDescriptor(fd, fileWatch));
}

// Closing the descriptor also drops its watch.
FileEventDescriptor::~FileEventDescriptor() { ::close(fd_); }

bool FileEventDescriptor::readEvents() {
    alignas(inotify_event) char buffer[16 * 1024];
    bool concerned = false;
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break; // EAGAIN: nothing more is pending
        for (ssize_t offset = 0; offset < count;) {
            inotify_event event;
            // Headers are copied out rather than cast in place; each record spans the header plus
            // its name length, which is zero for events on a watched file itself.
            std::memcpy(&event, buffer + offset, sizeof event);
            offset += static_cast<ssize_t>(sizeof event + event.len);
            if (event.mask & IN_Q_OVERFLOW) {
                concerned = true; // events were lost; one of them may have been ours
            } else if (event.wd == fileWatch_) {
                if (event.mask & IN_IGNORED) fileWatch_ = -1; // the file object is gone: stale
                else if (event.mask & fileMask) concerned = true;
            }
        }
    }
    return concerned;
}

} // namespace Platform
