#include "Platform/FileWrapper.h"

#include "Platform/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

FileWrapper FileWrapper::read(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return notRegularFile();
        throw FileError::fromErrno(error, false, name);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegularFile();
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size) + spareCapacity);
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw FileError::fromErrno(error, false, name);
        }
        // Growing keeps the room too: a file that grew while it was read.
        if (bytes.capacity() - bytes.size() < static_cast<std::size_t>(count) + spareCapacity)
            bytes.reserve(2 * (bytes.size() + static_cast<std::size_t>(count)) + spareCapacity);
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return regularFile(std::move(bytes));
}

} // namespace Platform
