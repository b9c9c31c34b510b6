#include "PlatformCore/AtomicFile.h"

#include "PlatformCore/FileError.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

// A descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // A failed close can be a failed write (quotas, network file systems), so it is checked.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[noreturn]] void fail(int error, const std::string& name) { throw FileError::fromErrno(error, true, name); }

[[noreturn]] void changedMeanwhile(const std::string& name) {
    throw FileError(FileError::Code::fileWriteUnknown, name, "another program changed it while it was being saved");
}

std::string displayName(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.empty() ? path.string() : name;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// While it lives, a write to a FIFO whose reader has gone fails with EPIPE
// instead of raising SIGPIPE, which would end the whole program.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (!alreadyPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool alreadyPending_ = false;
};

// A FIFO or a device cannot be replaced: it gets the bytes in place.
FileStamp writeThrough(const std::filesystem::path& path, std::string_view bytes, const std::string& name) {
    int fd = -1;
    do {
        // As with a shell's redirection, opening a FIFO waits for its reader.
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    Descriptor file(fd);
    if (!file.valid()) fail(errno, name);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) fail(errno, name);
    if (!S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) changedMeanwhile(name);
    const PipeSignalHeld held;
    if (!writeAll(file.get(), bytes)) fail(errno, name);
    if (!file.close()) fail(errno, name);
    return FileStamp::of(info);
}

// The name that `path` finally stands for, with every symbolic link on it followed;
// a dangling link gives the name it points at.
std::filesystem::path followLinks(std::filesystem::path path, const std::string& name) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) fail(error.value(), name);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    fail(ELOOP, name);
}

// A new file beside the target, removed again unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& entry, const std::string& name) : folder_(folder), file_(-1) {
        // Short enough that the name stays within the file system's limit.
        std::string stem(1, '.');
        stem.append(entry, 0, 200);
        stem += '.';
        std::random_device random;
        for (int attempt = 0; attempt < 16 && !file_.valid(); ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
            name_ = stem;
            name_ += suffix;
            name_ += ".tmp";
            file_ = Descriptor(
                ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (!file_.valid() && errno != EEXIST) break;
        }
        if (!file_.valid()) fail(errno, name);
    }
    ~TemporaryFile() {
        if (!placed_) ::unlinkat(folder_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    Descriptor& file() { return file_; }
    const std::string& name() const { return name_; }
    void placed() { placed_ = true; }

private:
    int folder_;
    Descriptor file_;
    std::string name_;
    bool placed_ = false;
};

// Renames the temporary file over `entry`, which must still be what it was when the write began.
void placeFile(int folder, TemporaryFile& temporary, const std::string& entry,
               const std::optional<struct stat>& replaced, const std::string& name) {
    if (!replaced) {
        // A free name: whatever appeared there meanwhile is left alone.
        if (::renameat2(folder, temporary.name().c_str(), folder, entry.c_str(), RENAME_NOREPLACE) == 0)
            return temporary.placed();
        if (errno == EEXIST) changedMeanwhile(name);
        if (errno != EINVAL && errno != ENOSYS) fail(errno, name);
        // The file system cannot refuse to replace; check as late as possible instead.
        struct stat now {};
        if (::fstatat(folder, entry.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) changedMeanwhile(name);
    } else {
        struct stat now {};
        if (::fstatat(folder, entry.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            (now.st_mode & S_IFMT) != (replaced->st_mode & S_IFMT) || !sameFile(now, *replaced))
            changedMeanwhile(name);
    }
    if (::renameat(folder, temporary.name().c_str(), folder, entry.c_str()) != 0) fail(errno, name);
    temporary.placed();
}

FileStamp replaceEntry(int folder, const std::string& entry, std::string_view bytes, const std::string& name,
                       const std::optional<struct stat>& expected) {
    std::optional<struct stat> replaced;
    struct stat info {};
    if (::fstatat(folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(info.st_mode)) fail(EISDIR, name);
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            throw FileError(FileError::Code::fileWriteNotRegularFile, name);
        replaced = info;
    } else if (errno != ENOENT) {
        fail(errno, name);
    }
    if (expected && (!replaced || !S_ISREG(replaced->st_mode) || !sameFile(*replaced, *expected)))
        changedMeanwhile(name);
    // A file without write permission is not replaced behind its owner's back.
    if (replaced && S_ISREG(replaced->st_mode) && ::faccessat(folder, entry.c_str(), W_OK, AT_EACCESS) != 0)
        fail(errno, name);

    TemporaryFile temporary(folder, entry, name);
    Descriptor& file = temporary.file();
    // A replaced file keeps its permissions; they are set before any byte is written.
    if (replaced && S_ISREG(replaced->st_mode) && ::fchmod(file.get(), replaced->st_mode & 07777) != 0)
        fail(errno, name);
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0) fail(errno, name);
    // The rename keeps the file's identity and modification time: this is its stamp in place.
    struct stat written {};
    if (::fstat(file.get(), &written) != 0) fail(errno, name);
    if (!file.close()) fail(errno, name);
    placeFile(folder, temporary, entry, replaced, name);
    // The rename is done; a failed flush of the folder only weakens durability.
    ::fsync(folder);
    return FileStamp::of(written);
}

} // namespace

FileStamp AtomicFile::write(const std::filesystem::path& path, std::string_view bytes) {
    const std::string name = displayName(path);
    std::optional<struct stat> existing;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) return writeThrough(path, bytes, name);
        if (S_ISDIR(info.st_mode)) fail(EISDIR, name);
        if (!S_ISREG(info.st_mode)) throw FileError(FileError::Code::fileWriteNotRegularFile, name);
        existing = info;
    } else if (errno != ENOENT) {
        fail(errno, name);
    }
    const std::filesystem::path target = followLinks(path, name);
    if (!target.has_filename()) fail(EISDIR, name);
    const std::filesystem::path folderPath =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) fail(errno, name);
    // The file found through the links must be the one that was examined above.
    return replaceEntry(folder.get(), target.filename().string(), bytes, name, existing);
}

void AtomicFile::replaceAt(int folder, const std::string& name, std::string_view bytes, const std::string& shownName) {
    const std::string& shown = shownName.empty() ? name : shownName;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) fail(EINVAL, shown);
    replaceEntry(folder, name, bytes, shown, std::nullopt);
}

} // namespace Platform
