/*
 * Checks that a watch opened on one file reports each way another program can change that file,
 * and nothing else. A fresh watch reads nothing, and every change queues events that make the
 * descriptor readable to poll. One readEvents call drains what is queued. The watch follows the
 * file object, so after that object is replaced or deleted, nothing at the path is reported.
 * Opening fails when the file is missing, and the descriptor is close-on-exec and closes when the
 * watch is destroyed.
 */
#include "PlatformCore/FileEventDescriptor.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before the caller's next step.
void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Another program replacing the file as editors and git do: a new file renamed onto the path.
void replaceByRename(const fs::path& file, const std::string& text) {
    // The temporary sits in the same folder, so the rename replaces the path in one step; for
    // example Tracker.issues is written as Tracker.issues.tmp first.
    const fs::path temporary = file.parent_path() / (file.filename().native() + ".tmp");
    write(temporary, text);
    fs::rename(temporary, file);
}

class FileEventDescriptorTest : public testing::Test {
protected:
    void SetUp() override {
        // Every test needs the file to exist first, since open returns nothing for a missing file.
        file = folder / "Tracker.issues";
        write(file, "first");
    }

    // inotify queues an event before the call that caused it returns, so nothing needs to wait.
    static bool pending(Platform::FileEventDescriptor& watch) {
        // With a zero timeout, poll returns at once, and a result of 1 means events are already
        // queued.
        pollfd entry{watch.descriptor(), POLLIN, 0};
        return ::poll(&entry, 1, 0) == 1;
    }

    TestSupport::TempFolder folder{"file-events"};
    fs::path file;
};

TEST_F(FileEventDescriptorTest, ReportsEveryWayAnotherProgramChangesTheFileThenGoesStaleAfterItIsGone) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        // True only when the change writes into the very object being watched, so later writes
        // through the path still reach the watch.
        bool fileObjectSurvives;
    };
    const std::vector<Case> cases{
        {"write in place", [](const fs::path& f) { write(f, "second"); }, true},
        {"replace by rename", [](const fs::path& f) { replaceByRename(f, "second"); }, false},
        {"delete then create",
         [](const fs::path& f) {
             fs::remove(f);
             write(f, "second");
         },
         false},
        {"delete only", [](const fs::path& f) { fs::remove(f); }, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // After a case that removed or replaced the file, this puts a file back at the path before
        // a fresh watch is opened.
        write(file, "first");
        auto watch = Platform::FileEventDescriptor::open(file);
        ASSERT_TRUE(watch);
        EXPECT_FALSE(watch->readEvents());
        each.change(file);
        EXPECT_TRUE(pending(*watch));
        EXPECT_TRUE(watch->readEvents());
        EXPECT_FALSE(watch->readEvents()); // drained
        // The watch follows the file object, not the path: once that is gone,
        // whatever lies at the path later is not reported.
        write(file, "third");
        EXPECT_EQ(watch->readEvents(), each.fileObjectSurvives);
        replaceByRename(file, "fourth");
        // Renaming onto the path unlinks the object still watched in the write-in-place case, and
        // that is reported; in the other cases the watch is already stale.
        EXPECT_EQ(watch->readEvents(), each.fileObjectSurvives);
        write(file, "fifth");
        // By now every case's watched object is gone, so even the write-in-place watch stays
        // silent.
        EXPECT_FALSE(watch->readEvents());
    }
}

TEST_F(FileEventDescriptorTest, OtherFilesInTheFolderAndReadsAreNotReported) {
    auto watch = Platform::FileEventDescriptor::open(file);
    ASSERT_TRUE(watch);
    write(folder / "Other.issues", "x");
    replaceByRename(folder / "Other.issues", "y");
    fs::rename(folder / "Other.issues", folder / "Third.issues");
    fs::remove(folder / "Third.issues");
    // A name that only starts with the watched file's name is a different file.
    write(folder / "Tracker.issues.bak", "z");
    std::ifstream(file).get();
    EXPECT_FALSE(watch->readEvents());
    // Moving the file away is a rename of it.
    fs::rename(file, folder / "Moved.issues");
    EXPECT_TRUE(watch->readEvents());
}

TEST_F(FileEventDescriptorTest, NoWatchWithoutAFileAndTheDescriptorIsClosedWithTheWatch) {
    EXPECT_FALSE(Platform::FileEventDescriptor::open(folder / "missing.issues"));
    // A missing parent folder fails the same way as a missing file.
    EXPECT_FALSE(Platform::FileEventDescriptor::open(folder / "no-folder" / "Tracker.issues"));

    auto watch = Platform::FileEventDescriptor::open(file);
    ASSERT_TRUE(watch);
    const int fd = watch->descriptor();
    EXPECT_NE(::fcntl(fd, F_GETFD), -1);
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    watch.reset();
    // Once the watch is destroyed, fcntl fails on the number, which shows the descriptor was
    // closed.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

} // namespace
