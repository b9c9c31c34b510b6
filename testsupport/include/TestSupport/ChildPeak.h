#pragma once

// Runs a piece of work in a child process of its own and tells how much its resident memory
// grew at the peak, for tests that bound a reading's memory whatever the test process holds.
//
//   const TestSupport::ChildPeak run = TestSupport::runInChild([&] { return refusesEarly(file); });
//   EXPECT_TRUE(run.passed);
//   EXPECT_LT(run.peakGrowthBytes, 64u << 20);

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>

namespace TestSupport {

struct ChildPeak {
    bool passed = false;             // the work returned true
    std::size_t peakGrowthBytes = 0; // its peak resident memory above what it started with
};

inline ChildPeak runInChild(const std::function<bool()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::size_t pages = 0;
        std::size_t resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        bool passed = false;
        try {
            passed = work();
        } catch (...) {
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const std::size_t start = resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t peak = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
        const std::size_t growth = peak > start ? peak - start : 0;
        [[maybe_unused]] const ssize_t written = ::write(channel[1], &growth, sizeof growth);
        ::_exit(passed ? 0 : 1);
    }
    ::close(channel[1]);
    ChildPeak result;
    if (pid > 0) {
        if (::read(channel[0], &result.peakGrowthBytes, sizeof result.peakGrowthBytes) !=
            static_cast<ssize_t>(sizeof result.peakGrowthBytes))
            result.peakGrowthBytes = 0;
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::close(channel[0]);
    return result;
}

} // namespace TestSupport
