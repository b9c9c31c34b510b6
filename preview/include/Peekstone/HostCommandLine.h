#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Peekstone {

// What the `peekstone` host was asked to do.
struct HostCommandLine {
    enum class Action { preview, help, version, usageError };

    Action action = Action::usageError;
    std::filesystem::path input;
    std::optional<std::filesystem::path> output;
    // Why the arguments were refused, for usageError.
    std::string problem;

    // The arguments after the program name.
    static HostCommandLine parse(std::span<const std::string_view> arguments);
    static std::string usage(std::string_view programName);
};

} // namespace Peekstone
