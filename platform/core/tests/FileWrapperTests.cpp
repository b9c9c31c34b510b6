#include "PlatformCore/FileError.h"
#include "PlatformCore/FileWrapper.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

TEST(FileWrapper, ReadsRegularFilesAndNothingElse) {
    const TestSupport::TempFolder folder("file-wrapper");
    std::ofstream(folder / "doc.issues", std::ios::binary) << std::string("a\0b", 3);
    EXPECT_EQ(Platform::FileWrapper::read(folder / "doc.issues").regularFileContents, std::string("a\0b", 3));
    EXPECT_FALSE(Platform::FileWrapper::read(folder.path()).regularFileContents);
    // A FIFO is not a regular file, and reading it must not wait for a writer.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(Platform::FileWrapper::read(folder / "pipe").regularFileContents);
    // Endless input is never read: a device is not a regular file.
    EXPECT_FALSE(Platform::FileWrapper::read("/dev/zero").regularFileContents);
    try {
        Platform::FileWrapper::read(folder / "missing.issues");
        ADD_FAILURE() << "no error";
    } catch (const Platform::FileError& error) {
        EXPECT_EQ(error.code(), Platform::FileError::Code::fileReadNoSuchFile);
        EXPECT_NE(std::string(error.what()).find("missing.issues"), std::string::npos);
    }
}

// A regular file that says it is empty but is not (the kernel's files are) shows that the read
// stops at the size the file had when it was opened, so a growing file cannot grow the reader.
TEST(FileWrapper, ReadsNoMoreThanTheFilesSize) {
    struct stat info {};
    ASSERT_EQ(::stat("/proc/self/status", &info), 0);
    ASSERT_TRUE(S_ISREG(info.st_mode));
    ASSERT_EQ(info.st_size, 0);
    EXPECT_EQ(Platform::FileWrapper::read("/proc/self/status").regularFileContents, std::string());
}

TEST(FileWrapper, LeavesRoomAfterTheBytesAtEverySize) {
    const TestSupport::TempFolder folder("file-wrapper");
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{200000}}) {
        std::string text(size, 'x');
        for (std::size_t i = 0; i < size; i += 7) text[i] = static_cast<char>('a' + i % 26);
        std::ofstream(folder / "doc.issues", std::ios::binary | std::ios::trunc) << text;
        const auto bytes = Platform::FileWrapper::read(folder / "doc.issues").regularFileContents;
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, text);
        EXPECT_GE(bytes->capacity() - bytes->size(), Platform::FileWrapper::spareCapacity) << size;
    }
}

} // namespace
