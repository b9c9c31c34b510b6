/*
 * Starts a program directly, without a shell, with its input from /dev/null and its two outputs
 * sent to files in a temporary folder. It then polls for the program's exit until a deadline and
 * kills its whole process group if the deadline passes. Last it collects the exit code, the peak
 * resident memory from wait4 and both output files, read back with readFile.
 */
#include "ProcessRunner.h"

#include "TestSupport/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so that the child gets the test process's environment unchanged.
extern char** environ;

namespace PeekstoneTests {

ProcessResult runProcess(const std::vector<std::string>& argv, std::chrono::seconds limit) {
    // The folder is removed when this returns, so both files must be read before that (see the end
    // of the function).
    const TestSupport::TempFolder capture("peekstone-run");
    const std::filesystem::path out = capture.path() / "stdout";
    const std::filesystem::path err = capture.path() / "stderr";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Process group 0 makes the child lead a new group whose id is its own pid, which is what lets
    // kill(-pid) below reach it and everything it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<char*> arguments;
    // posix_spawn takes non-const char pointers; the strings stay owned by `argv`, which outlives
    // the spawn.
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn does no PATH search, so the first argument must be a path to the program.
    const int spawned = posix_spawn(&pid, arguments[0], &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) throw std::runtime_error("cannot start " + argv.front());

    ProcessResult result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    rusage usage{};
    for (;;) {
        // With WNOHANG the call returns 0 while the child still runs; the loop checks again every
        // 10 ms.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            kill(-pid, SIGKILL); // the child's own process group: it and what it started
            // A blocking wait reaps the killed child so that none is left behind, and it fills
            // `usage`.
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // `exitCode` keeps its -1 after a timeout or a death by signal.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // ru_maxrss is taken as kilobytes: 2048 gives 2,097,152 bytes.
    result.peakResidentBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    result.standardOutput = readFile(out);
    result.standardError = readFile(err);
    return result;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Truncates an existing file; the stream check after the write catches a failed open as well as a
// failed write.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::runtime_error("cannot write " + path.string());
}

} // namespace PeekstoneTests
