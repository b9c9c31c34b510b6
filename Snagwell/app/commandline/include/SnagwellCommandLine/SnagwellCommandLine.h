#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

// The `snagwell` program's arguments: the documents to open, or --help and
// --version. An argument starting with "-" is an option; after "--" every
// argument is a file, so a file named like an option can still be opened.
struct SnagwellCommandLine {
    enum class Action { open, help, version, usageError };

    Action action = Action::open;
    std::vector<std::string> files;
    std::string problem; // for usageError

    // The arguments after the program name.
    static SnagwellCommandLine parse(const std::vector<std::string_view>& arguments);
    static std::string usage(std::string_view programName);
};

} // namespace Snagwell
