/*
 * Drives the atomic writer against real file-system objects, each test in a temporary folder of
 * its own. Regular files are replaced and keep their mode, and links are followed to the file they
 * name. FIFOs and character devices are written straight through and keep their type. Folders,
 * sockets and impossible paths are refused with an exact FileError and left as they were.
 * replaceAt works on a name inside an open folder descriptor, and the sorted folder listing shows
 * that no temporary file remains.
 */
#include "PlatformCore/AtomicFile.h"
#include "PlatformCore/FileError.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Platform::AtomicFile;
using Platform::FileError;

class AtomicFileTest : public testing::Test {
protected:
    const std::filesystem::path& folder() const { return folder_.path(); }

    // The folder's entries, so that a stray temporary file shows.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        // Directory order is unspecified, so the names are sorted before tests compare them with
        // sorted literal lists.
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TestSupport::TempFolder folder_{"atomic-file"};
};

// Reads the file as raw bytes; when it cannot be opened the stream fails and the result is empty.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Uses lstat rather than stat, so a link reports itself as S_IFLNK instead of its target's type; a
// path that cannot be examined gives 0.
mode_t typeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Reads a FIFO to its end on a thread of its own, as another program would.
class FifoReader {
public:
    // The thread starts at construction because opening a FIFO blocks until both ends are open, so
    // the reader must already be waiting when the writer runs; it reads until the writer closes.
    explicit FifoReader(const std::filesystem::path& fifo)
        : thread_([this, fifo] {
              const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
              char buffer[4096];
              for (ssize_t count; fd >= 0 && (count = ::read(fd, buffer, sizeof buffer)) > 0;)
                  received_.append(buffer, static_cast<std::size_t>(count));
              if (fd >= 0) ::close(fd);
          }) {}
    // Joining first means the thread has finished, so the string is complete and no longer being
    // appended to.
    const std::string& received() {
        if (thread_.joinable()) thread_.join();
        return received_;
    }
    // A joinable std::thread destroyed without a join calls std::terminate, so the destructor
    // waits for the reader.
    ~FifoReader() {
        if (thread_.joinable()) thread_.join();
    }

private:
    // Declared before thread_, so it is constructed before the thread starts appending to it.
    std::string received_;
    std::thread thread_;
};

TEST_F(AtomicFileTest, ReplacesRegularFilesAndCreatesNewNames) {
    const std::filesystem::path file = folder() / "doc.issues";
    AtomicFile::write(file, "first");
    EXPECT_EQ(contentsOf(file), "first");
    // The mode set here must survive the second write, which replaces the file.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    AtomicFile::write(file, "second");
    EXPECT_EQ(contentsOf(file), "second");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.issues"});
}

TEST_F(AtomicFileTest, FollowsLinksToTheFileTheyName) {
    std::filesystem::create_directory(folder() / "real");
    put(folder() / "real" / "doc.issues", "old");
    // A relative link to a relative link: each is read from its own folder.
    std::filesystem::create_symlink("real/doc.issues", folder() / "hop");
    std::filesystem::create_symlink("hop", folder() / "link");
    AtomicFile::write(folder() / "link", "new");
    EXPECT_EQ(contentsOf(folder() / "real" / "doc.issues"), "new");
    // Both links are still links: the write went through two hops to the real file instead of
    // replacing either link.
    EXPECT_EQ(typeOf(folder() / "link"), S_IFLNK);
    EXPECT_EQ(typeOf(folder() / "hop"), S_IFLNK);

    // A dangling link gets the file it names.
    std::filesystem::create_symlink("real/fresh.issues", folder() / "dangling");
    AtomicFile::write(folder() / "dangling", "fresh");
    EXPECT_EQ(typeOf(folder() / "dangling"), S_IFLNK);
    EXPECT_EQ(contentsOf(folder() / "real" / "fresh.issues"), "fresh");
    EXPECT_EQ(entries(), (std::vector<std::string>{"dangling", "hop", "link", "real"}));

    // A link naming itself can never be resolved, so the write throws instead of looping.
    std::filesystem::create_symlink("loop", folder() / "loop");
    EXPECT_THROW(AtomicFile::write(folder() / "loop", "x"), FileError);
}

TEST_F(AtomicFileTest, WritesStraightThroughAFifo) {
    const std::filesystem::path fifo = folder() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    const std::string page(200'000, 'p'); // more than a pipe holds at once
    AtomicFile::write(fifo, page);
    EXPECT_TRUE(reader.received() == page);
    EXPECT_EQ(typeOf(fifo), S_IFIFO);
    EXPECT_EQ(entries(), std::vector<std::string>{"pipe"});
}

// The reader opens the FIFO and closes it at once, so the 1 MiB write meets a pipe with no reader;
// the writer must report a FileError rather than let SIGPIPE end the process.
TEST_F(AtomicFileTest, AFifoWhoseReaderLeavesIsAnErrorNotASignal) {
    const std::filesystem::path fifo = folder() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    });
    // Bigger than the pipe: the write cannot finish before the reader has gone.
    EXPECT_THROW(AtomicFile::write(fifo, std::string(1 << 20, 'x')), FileError);
    reader.join();
    // sigpending lists signals raised while blocked; SIGPIPE in that set would mean the write
    // raised it instead of only reporting an error.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(AtomicFileTest, WritesStraightThroughACharacterDevice) {
    // A device node of our own with the numbers of /dev/null, so no real device is at risk.
    const std::filesystem::path device = folder() / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device node here";
    // Some file systems let the node be made but refuse to open it, so the test probes once and
    // skips in that case.
    const int probe = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) GTEST_SKIP() << "device nodes cannot be opened on this file system";
    ::close(probe);
    AtomicFile::write(device, "page");
    EXPECT_EQ(typeOf(device), S_IFCHR);
    EXPECT_EQ(entries(), std::vector<std::string>{"null"});
}

TEST_F(AtomicFileTest, RefusesWhatCannotBeReplacedAndLeavesItAsItWas) {
    std::filesystem::create_directory(folder() / "folder");
    put(folder() / "folder" / "inside", "kept");
    put(folder() / "plain", "kept");
    // Binding a Unix socket to a path leaves a socket file there, the only target below that has
    // an error code of its own.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder() / "socket").string();
    // address is zero-filled, so a path shorter than sun_path keeps a terminating zero after the
    // copy.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct Case {
        const char* what;
        std::filesystem::path target;
        FileError expected;
    };
    // Each error names only the last part of the target; EISDIR, ENOTDIR and ENOENT come from the
    // system, while a socket gets its own code.
    const Case cases[] = {
        {"a folder", folder() / "folder", FileError::fromErrno(EISDIR, true, "folder")},
        {"a socket", folder() / "socket", FileError(FileError::Code::fileWriteNotRegularFile, "socket")},
        {"below a regular file", folder() / "plain" / "inner", FileError::fromErrno(ENOTDIR, true, "inner")},
        {"in a missing folder", folder() / "missing" / "doc", FileError::fromErrno(ENOENT, true, "doc")},
    };
    for (const Case& c : cases) {
        try {
            AtomicFile::write(c.target, "new");
            ADD_FAILURE() << c.what << ": written";
        } catch (const FileError& error) {
            EXPECT_EQ(error, c.expected) << c.what;
            EXPECT_EQ(error.description(), c.expected.description()) << c.what;
        }
    }
    ::close(sock);
    EXPECT_EQ(contentsOf(folder() / "folder" / "inside"), "kept");
    EXPECT_EQ(contentsOf(folder() / "plain"), "kept");
    EXPECT_EQ(typeOf(folder() / "socket"), S_IFSOCK);
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "plain", "socket"}));
}

TEST_F(AtomicFileTest, ARefusedReplaceLeavesTheOldFile) {
    const std::filesystem::path file = folder() / "doc.issues";
    put(file, "old");
    // Root ignores permission bits, so neither refusal below could happen.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    // Two refusals follow: first the file is read-only, then its folder loses write permission;
    // each must throw and leave "old" in place.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_THROW(AtomicFile::write(file, "new"), FileError);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder().c_str(), 0500), 0);
    EXPECT_THROW(AtomicFile::write(file, "new"), FileError);
    ASSERT_EQ(::chmod(folder().c_str(), 0700), 0);
    EXPECT_EQ(contentsOf(file), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.issues"});
}

TEST_F(AtomicFileTest, AFullDiskIsReportedInPlainWordsAndLeavesTheOldFile) {
    // A real full disk: a tiny memory file system, which only root may mount.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    // A 64 KiB tmpfs mounted over the test folder gives a real full disk for the 256 KiB write.
    if (::mount("tmpfs", folder().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    const std::filesystem::path file = folder() / "doc.issues";
    AtomicFile::write(file, "old");
    try {
        AtomicFile::write(file, std::string(256 * 1024, 'x'));
        ADD_FAILURE() << "a write larger than the disk succeeded";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), FileError::Code::fileWriteOutOfSpace);
        EXPECT_EQ(error.description(),
                  "The file \u201Cdoc.issues\u201D couldn\u2019t be saved because there isn\u2019t enough space.");
    }
    EXPECT_EQ(contentsOf(file), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.issues"});
    ::umount(folder().c_str());
}

TEST_F(AtomicFileTest, ReplacingInAFolderReplacesALinkInsteadOfFollowingIt) {
    put(folder() / "outside", "kept");
    std::filesystem::create_symlink("outside", folder() / "skill.md");
    ASSERT_EQ(::mkfifo((folder() / "pipe").c_str(), 0600), 0);
    const int fd = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The link skill.md is replaced by a regular file holding "text", while "outside" keeps
    // "kept"; the FIFO is refused, and so is a name that climbs out with "..".
    AtomicFile::replaceAt(fd, "skill.md", "text");
    EXPECT_THROW(AtomicFile::replaceAt(fd, "pipe", "text"), FileError);
    EXPECT_THROW(AtomicFile::replaceAt(fd, "../escape", "text"), FileError);
    ::close(fd);
    EXPECT_EQ(typeOf(folder() / "skill.md"), S_IFREG);
    EXPECT_EQ(contentsOf(folder() / "skill.md"), "text");
    EXPECT_EQ(contentsOf(folder() / "outside"), "kept");
    EXPECT_EQ(typeOf(folder() / "pipe"), S_IFIFO);
    EXPECT_EQ(entries(), (std::vector<std::string>{"outside", "pipe", "skill.md"}));
}

} // namespace
