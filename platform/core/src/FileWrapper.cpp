#include "PlatformCore/FileWrapper.h"

#include "PlatformCore/FileError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

FileWrapper FileWrapper::read(const std::filesystem::path& path) { return read(path, StartCheck{}); }

FileWrapper FileWrapper::read(const std::filesystem::path& path, const StartCheck& startCheck) {
    const std::string name = path.filename().string();
    // Opening a device can act on it, so only what looks like a regular file is opened; the
    // descriptor is checked again in case the item was swapped meanwhile. O_NONBLOCK: a FIFO
    // put in its place must not make the open wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return notRegularFile();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw FileError::fromErrno(errno, false, name);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegularFile();
    }
    // The size read at the start bounds the read: a file that keeps growing (a log, say) cannot
    // make the reader grow with it.
    const auto size = static_cast<std::size_t>(info.st_size);
    std::string bytes;
    bool checked = !startCheck.check;
    if (checked) bytes.reserve(size + spareCapacity);
    char buffer[65536];
    while (bytes.size() < size) {
        if (!checked && bytes.size() >= std::min(size, startCheck.startBytes)) {
            checked = true;
            try {
                startCheck.check(bytes, size);
                bytes.reserve(size + spareCapacity);
            } catch (...) {
                ::close(fd);
                throw;
            }
        }
        // Up to the start first, so that the check sees no more than it asked for.
        const std::size_t wanted = checked ? size - bytes.size() : startCheck.startBytes - bytes.size();
        const ssize_t count = ::read(fd, buffer, std::min(sizeof buffer, wanted));
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw FileError::fromErrno(error, false, name);
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (!checked) {
        startCheck.check(bytes, size);
        bytes.reserve(bytes.size() + spareCapacity);
    }
    FileWrapper file = regularFile(std::move(bytes));
    file.stamp = FileStamp::of(info);
    return file;
}

} // namespace Platform
