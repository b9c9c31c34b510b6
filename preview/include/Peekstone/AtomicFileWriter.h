#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Peekstone {

// Replaces a file as a whole: a temporary file beside it is written, flushed to disk and renamed
// over the target, so readers see the old file or the new one, never a part.
class AtomicFileWriter {
public:
    class Error : public std::exception {
    public:
        Error(std::filesystem::path path, std::error_code reason);
        const std::filesystem::path& path() const { return path_; }
        const std::error_code& reason() const { return reason_; }
        const std::string& errorDescription() const { return description_; }
        const char* what() const noexcept override { return description_.c_str(); }

    private:
        std::filesystem::path path_;
        std::error_code reason_;
        std::string description_;
    };

    // Throws Error and leaves the target and its folder as they were when any step fails.
    static void write(const std::filesystem::path& target, std::string_view bytes);
};

} // namespace Peekstone
