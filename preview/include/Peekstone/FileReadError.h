#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace Peekstone {

// A previewed file that could not be opened or read, with the system's reason.
class FileReadError : public std::exception {
public:
    enum class Step { open, read };

    FileReadError(std::filesystem::path path, Step step, std::error_code reason);

    const std::filesystem::path& path() const { return path_; }
    Step step() const { return step_; }
    const std::error_code& reason() const { return reason_; }

    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::filesystem::path path_;
    Step step_;
    std::error_code reason_;
    std::string description_;
};

} // namespace Peekstone
