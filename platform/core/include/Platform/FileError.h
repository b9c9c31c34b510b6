#pragma once

// The platform's typed error for reading and writing files. `what()` and
// `description()` are the sentence shown to the user.

#include <exception>
#include <string>

namespace Platform {

class FileError : public std::exception {
public:
    enum class Code {
        fileReadCorruptFile,
        fileReadInapplicableStringEncoding,
        fileReadNoSuchFile,
        fileReadNoPermission,
        fileReadUnknown,
        fileWriteNoPermission,
        fileWriteOutOfSpace,
        fileWriteUnknown,
    };

    // `fileName` may be empty (the error then names no file); `reason` is appended when given.
    explicit FileError(Code code, std::string fileName = {}, std::string reason = {});
    // The error for a failed read or write with errno `error`.
    static FileError fromErrno(int error, bool writing, std::string fileName);

    Code code() const { return code_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const FileError& a, const FileError& b) { return a.code_ == b.code_ && a.fileName_ == b.fileName_; }

private:
    Code code_;
    std::string fileName_;
    std::string description_;
};

} // namespace Platform
