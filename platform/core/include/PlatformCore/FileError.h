#pragma once

// The platform's typed error for reading and writing files and folders.
// `what()` and `description()` are the sentence shown to the user: it names
// the item as given (callers pass a full path where the user needs one) and
// says in plain words what went wrong.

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
        fileReadNotRegularFile,
        fileReadUnknown,
        fileWriteNoPermission,
        fileWriteOutOfSpace,
        fileWriteNotRegularFile,
        fileWriteUnknown,
        // A symbolic link that was not followed: it leads out of the folder
        // the user chose, or to nothing.
        fileWriteLinkLeavesFolder,
        fileWriteLinkBroken,
    };
    // What the name stands for, so that a folder is not called a file.
    enum class Item { file, folder };

    // `fileName` may be empty (the error then names no file); `reason` is appended when given.
    explicit FileError(Code code, std::string fileName = {}, std::string reason = {}, Item item = Item::file);
    // The error for a failed read or write with errno `error`, its cause in plain words.
    static FileError fromErrno(int error, bool writing, std::string fileName, Item item = Item::file);

    Code code() const { return code_; }
    Item item() const { return item_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    friend bool operator==(const FileError& a, const FileError& b) {
        return a.code_ == b.code_ && a.item_ == b.item_ && a.fileName_ == b.fileName_;
    }

private:
    FileError(Code code, std::string fileName, Item item, std::string description);

    Code code_;
    Item item_;
    std::string fileName_;
    std::string description_;
};

} // namespace Platform
