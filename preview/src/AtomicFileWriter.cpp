/*
 * Replaces a file through a temporary sibling. createTemporary makes a file in the target's
 * folder, created exclusively. write copies the target's permission bits onto it, writes and
 * fsyncs the bytes, closes it and renames it over the target, and syncFolder then flushes the
 * folder. Each failure before the rename closes and unlinks the temporary and throws Error, whose
 * description is built once in its constructor from the path and the system's reason.
 */
#include "Peekstone/AtomicFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Peekstone {

namespace {

// fail(lastError()) reads errno before fail's close and unlink run, so those calls cannot change
// the reported reason.
std::error_code lastError() { return {errno, std::generic_category()}; }

std::string describe(const std::filesystem::path& path, const std::error_code& reason) {
    return "The file \u201C" + path.string() + "\u201D couldn\u2019t be saved: " + reason.message() + ".";
}

// A temporary file beside the target, created exclusively; the umask applies to its mode.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    // A bare name such as "page.html" has an empty parent, so the current folder is used.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::random_device random;
    // Names look like ".page.html.12345.tmp"; a new suffix is tried only when the name already
    // exists, and any other open error is returned at once with errno set.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned suffix = random();
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        name += std::to_string(suffix);
        name += ".tmp";
        temporary = folder / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // After 100 collisions the result is -1, with errno still EEXIST from the last attempt.
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the rest goes in further calls, and an
        // interrupted call is retried.
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

void syncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The rename has happened; a failed folder flush only weakens durability, so it is not reported.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFileWriter::Error::Error(std::filesystem::path path, std::error_code reason)
    : path_(std::move(path)), reason_(reason), description_(describe(path_, reason_)) {}

void AtomicFileWriter::write(const std::filesystem::path& target, std::string_view bytes) {
    // A target such as "folder/" has no file name and is refused with is_a_directory before
    // anything is created.
    if (target.filename().empty()) throw Error(target, std::make_error_code(std::errc::is_a_directory));

    std::filesystem::path temporary;
    int fd = createTemporary(target, temporary);
    if (fd < 0) throw Error(target, lastError());

    // Closes the descriptor only while it is still open, removes the temporary and throws, so the
    // target is not touched.
    const auto fail = [&](std::error_code reason) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw Error(target, reason);
    };

    // A replaced file keeps its permissions.
    struct stat existing {};
    // Only an existing regular file lends its mode; with no target the temporary keeps the
    // umask-based mode it was created with.
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(fd, existing.st_mode & 07777) != 0)
        fail(lastError());
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) fail(lastError());
    // fd becomes -1 before close's result is checked, so fail does not close it a second time.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail(lastError());
    // The rename is the one step that changes the target; the folder flush after it reports
    // nothing.
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail(lastError());
    syncFolder(target);
}

} // namespace Peekstone
