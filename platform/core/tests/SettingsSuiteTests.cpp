/*
 * Checks the SettingsSuite store. openInFolder creates the folder and a per-suite file inside it,
 * and values are byte strings set, replaced, read and removed by key. Two connections to one
 * suite, even in different processes, see each other's writes, and a reader never sees a
 * half-written value. The file is mode 0600, and opening fails when the folder cannot be made or
 * the file is not a database. The tests also pin how suite names become file names and how the
 * default folder follows XDG_DATA_HOME.
 */
#include "PlatformCore/SettingsSuite.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Platform::SettingsSuite;

class SettingsSuiteTest : public testing::Test {
protected:
    TestSupport::TempFolder folder{"settings-suite"};
};

TEST_F(SettingsSuiteTest, StoresReplacesAndReadsBytes) {
    // The folder "nested" does not exist yet, so openInFolder must create it.
    auto suite = SettingsSuite::openInFolder(folder / "nested", "group.test");
    ASSERT_TRUE(suite);
    EXPECT_EQ(suite->data("missing"), std::nullopt);
    // An embedded NUL and a high byte show that values are kept as bytes, not as C strings.
    const std::string binary("a\0b\xff", 4);
    EXPECT_TRUE(suite->setData("key", binary));
    EXPECT_EQ(suite->data("key"), binary);
    EXPECT_TRUE(suite->setData("key", ""));
    // An empty stored value reads back as an empty string, distinct from nullopt for a missing
    // key.
    EXPECT_EQ(suite->data("key"), std::string());

    // A second connection (as another program would open it) sees the same values.
    auto other = SettingsSuite::openInFolder(folder / "nested", "group.test");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->data("key"), std::string());

    EXPECT_TRUE(other->setData("kept", "k"));
    EXPECT_TRUE(suite->removeData("key"));
    // Removing a key that was never stored still reports success.
    EXPECT_TRUE(suite->removeData("never stored"));
    EXPECT_EQ(other->data("key"), std::nullopt);
    EXPECT_EQ(other->data("kept"), "k");
}

TEST_F(SettingsSuiteTest, DatabaseIsPrivateToTheUser) {
    auto suite = SettingsSuite::openInFolder(folder.path(), "group.test");
    ASSERT_TRUE(suite);
    suite->setData("k", "v");
    struct stat info {};
    // The mode is checked after a write, so the file surely exists by then.
    ASSERT_EQ(::stat((folder / SettingsSuite::fileNameForSuite("group.test")).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsSuiteTest, UnavailableWhenTheFolderCannotExist) {
    std::ofstream(folder / "file") << "x";
    // The parent is a regular file, so the folder can never be created.
    EXPECT_FALSE(SettingsSuite::openInFolder(folder / "file" / "sub", "group.test"));
    // A file that is not a database is unavailable too, not silently replaced.
    std::ofstream(folder / SettingsSuite::fileNameForSuite("broken")) << std::string(4096, 'x');
    // 4096 bytes of 'x' do not make a database, and open must refuse the file rather than replace
    // it.
    EXPECT_FALSE(SettingsSuite::openInFolder(folder.path(), "broken"));
}

TEST(SettingsSuiteFileName, NamesCannotLeaveTheFolder) {
    // The expected names show that a leading dot, a slash, a space and bytes above 127 become
    // percent escapes. An empty name becomes "%", so no name maps onto a bare ".sqlite".
    const std::pair<std::string, std::string> cases[] = {
        {"group.com.corvane.Snagwell", "group.com.corvane.Snagwell.sqlite"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.sqlite"},
        {"..", "%2E..sqlite"},
        {".hidden", "%2Ehidden.sqlite"},
        {"a/b", "a%2Fb.sqlite"},
        {"", "%.sqlite"},
        {"sp ace\xC3\xA9", "sp%20ace%C3%A9.sqlite"},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(SettingsSuite::fileNameForSuite(name), file) << name;
        // Each resulting name is a single path component, so no suite name can reach outside the
        // folder.
        EXPECT_EQ(std::filesystem::path(file).filename().string(), file);
    }
}

TEST(SettingsSuiteFolder, FollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied, because setenv may invalidate the pointer getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(SettingsSuite::defaultFolder(), std::filesystem::path("/tmp/xdg-data/snagwell/settings"));
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    ASSERT_TRUE(SettingsSuite::defaultFolder());
    // rfind with position 0 is a starts-with test; the default folder must not begin with the
    // relative value.
    EXPECT_NE(SettingsSuite::defaultFolder()->string().rfind("relative", 0), 0u);
    // The variable is restored or unset, so later tests see the environment as it was.
    if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// One process rewrites a large value again and again; another reads it meanwhile.
TEST_F(SettingsSuiteTest, ReaderInAnotherProcessNeverSeesATornValue) {
    // Each write replaces the whole 262144-byte value.
    constexpr std::size_t size = 256 * 1024;
    {
        // The block closes this connection before fork, so each process uses only a connection it
        // opened itself.
        auto suite = SettingsSuite::openInFolder(folder.path(), "shared");
        ASSERT_TRUE(suite);
        ASSERT_TRUE(suite->setData("doc", std::string(size, 'a')));
    }
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        auto suite = SettingsSuite::openInFolder(folder.path(), "shared");
        bool ok = suite.has_value();
        // The writer alternates between all-'b' and all-'a' values 300 times and stops at the
        // first failed write.
        for (int i = 0; ok && i < 300; ++i) ok = suite->setData("doc", std::string(size, i % 2 ? 'a' : 'b'));
        // _exit leaves the child without running the test framework's teardown or exit handlers.
        _exit(ok ? 0 : 1);
    }
    auto suite = SettingsSuite::openInFolder(folder.path(), "shared");
    ASSERT_TRUE(suite);
    int reads = 0, torn = 0, missing = 0;
    for (;;) {
        int status = 0;
        // The exit is checked before the read, so the loop makes one last read after the writer
        // finishes; WNOHANG keeps waitpid from blocking.
        const bool done = waitpid(writer, &status, WNOHANG) == writer;
        auto value = suite->data("doc");
        ++reads;
        if (!value) ++missing;
        else if (value->size() != size || value->find_first_not_of(value->front()) != std::string::npos) ++torn;
        if (done) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            break;
        }
    }
    // More than one read shows that reading overlapped the writer's run.
    EXPECT_GT(reads, 1);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(missing, 0);
}

} // namespace
