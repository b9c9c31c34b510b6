#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

// The `glimmet` host's arguments: none runs the host; -h/--help and -V/--version print and exit.
struct GlimmetCommandLine {
    enum class Action { run, help, version, usageError };

    Action action = Action::run;
    std::string problem; // for usageError

    static GlimmetCommandLine parse(const std::vector<std::string_view>& arguments);
    static std::string usage(std::string_view programName);
};

} // namespace Snagwell
