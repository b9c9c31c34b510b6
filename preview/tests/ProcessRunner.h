#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace PeekstoneTests {

struct ProcessResult {
    int exitCode = -1; // -1 when killed by a signal or by the time limit
    bool timedOut = false;
    std::string standardOutput;
    std::string standardError;
    std::size_t peakResidentBytes = 0; // the process's peak resident memory
};

// Runs a program with its arguments, no shell, in a process group of its own; both outputs are
// captured through files so that a chatty child cannot block on a full pipe.
ProcessResult runProcess(const std::vector<std::string>& argv, std::chrono::seconds limit = std::chrono::seconds(30));

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace PeekstoneTests
