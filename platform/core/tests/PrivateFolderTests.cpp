// The folder that keeps a per-user socket out of other users' reach, and the
// peer check on the connection itself; both against things planted in the way.
#include "PlatformCore/PeerCredentials.h"
#include "PlatformCore/PrivateFolder.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Platform::PeerCredentials;
using Platform::PrivateFolder;

constexpr uid_t otherUser = 65534; // nobody

// lstat reports a symbolic link's own mode rather than its target's, and a path that does not
// exist yields 0. That 0 is the "before" mode of the missing case.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct FolderCase {
    const char* name;
    std::function<void(const fs::path&)> plant; // puts something at the name first
    bool accepted;
    // Cases that set this are skipped unless the test runs as root.
    bool needsRoot = false;
};

TEST(PrivateFolder, IsMadeOrAcceptedOnlyWhenItIsTheUsersAlone) {
    const std::vector<FolderCase> cases{
        {"missing", [](const fs::path&) {}, true},
        {"ours with mode 0700", [](const fs::path& at) { ::mkdir(at.c_str(), 0700); }, true},
        {"ours but open to all",
         [](const fs::path& at) {
             ::mkdir(at.c_str(), 0700);
             ::chmod(at.c_str(), 0777);
         },
         false},
        {"ours but open to the group",
         [](const fs::path& at) {
             ::mkdir(at.c_str(), 0700);
             ::chmod(at.c_str(), 0770);
         },
         false},
        {"a link to a private folder",
         [](const fs::path& at) {
             ::mkdir((at.string() + "-real").c_str(), 0700);
             // The target is a real 0700 folder of ours, so any refusal must come from the name
             // being a link.
             fs::create_directory_symlink(at.string() + "-real", at);
         },
         false},
        {"a file", [](const fs::path& at) { std::ofstream(at) << "planted"; }, false},
        {"another user's, mode 0700",
         [](const fs::path& at) {
             ::mkdir(at.c_str(), 0700);
             // Giving the folder to another user needs root, hence needsRoot on this case.
             ASSERT_EQ(::chown(at.c_str(), otherUser, otherUser), 0);
         },
         false, true},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) continue; // only root can give a folder away
        // A new scratch folder per case keeps one case's planted item from reaching the next.
        TestSupport::TempFolder scratch("private-folder");
        const fs::path folder = scratch / "snagwell-1000";
        c.plant(folder);
        // The mode is taken before make, so a refused case can show that make changed nothing.
        const mode_t before = modeOf(folder);
        const auto made = PrivateFolder::make(folder, ::geteuid());
        EXPECT_EQ(made.has_value(), c.accepted);
        // isPrivate must agree with make in every case, so a folder make refuses is never reported
        // private either.
        EXPECT_EQ(PrivateFolder::isPrivate(folder, ::geteuid()), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(*made, folder);
            // An accepted folder ends with exactly 0700, with no set-id or sticky bits.
            EXPECT_EQ(modeOf(folder), 0700u);
        } else {
            EXPECT_EQ(modeOf(folder), before) << "a refused folder is left as it was";
        }
    }
    TestSupport::TempFolder scratch("private-folder");
    // make refuses when the parent folder is missing, so it does not create parents.
    EXPECT_FALSE(PrivateFolder::make(scratch / "missing" / "snagwell-1000", ::geteuid()));
    // The scratch folder is ours, so a user id one above ours does not own it.
    EXPECT_FALSE(PrivateFolder::isPrivate(scratch.path(), ::geteuid() + 1)) << "someone else's view of our folder";
}

// Runs `body` in a child process as another user; its exit status is the result.
int asOtherUser(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed before the user, because a process that has given up root can no
        // longer change its group. Exit code 100 marks a failed switch.
        if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 101 means the child did not exit normally, so a body should return neither 100 nor 101.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(PeerCredentials, NameTheUserAtTheOtherEnd) {
    int pair[2];
    // Both ends belong to this process, so the peer at either end is our own user.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    EXPECT_EQ(PeerCredentials::userOf(pair[0]), ::geteuid());
    EXPECT_TRUE(PeerCredentials::isSameUser(pair[1]));
    ::close(pair[0]);
    ::close(pair[1]);
    const int lone = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_FALSE(PeerCredentials::userOf(lone)) << "not connected";
    EXPECT_FALSE(PeerCredentials::isSameUser(lone));
    // An invalid descriptor gives false rather than an error.
    EXPECT_FALSE(PeerCredentials::isSameUser(-1));

    if (::geteuid() != 0) GTEST_SKIP() << "only root can connect as another user";
    // A name in the abstract namespace: no file permissions stand between the two users.
    sockaddr_un address{};
    // sun_path[0] stays zero from the value-initialisation, which selects the abstract namespace;
    // the name starts at byte 1.
    address.sun_family = AF_UNIX;
    // The process id in the name keeps concurrent runs from binding the same name.
    const std::string name = "snagwell-peer-test-" + std::to_string(::getpid());
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // The length covers exactly the leading zero byte and the name, because an abstract name is
    // not NUL-terminated and every byte counts.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    ASSERT_EQ(::bind(lone, reinterpret_cast<const sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(lone, 1), 0);
    // The child's connect completes into the listen backlog before anything is accepted, so the
    // child can exit first; it returns 0 only when connect succeeds.
    EXPECT_EQ(asOtherUser([&] {
                  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                  return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ? 0 : 1;
              }),
              0);
    // The child has already exited, and its connection waits in the backlog. The peer credentials
    // recorded at connect still name the user it ran as.
    const int accepted = ::accept4(lone, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(PeerCredentials::userOf(accepted), otherUser);
    EXPECT_FALSE(PeerCredentials::isSameUser(accepted));
    ::close(accepted);
    ::close(lone);
}

} // namespace
