#include "Platform/FileError.h"

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

std::string quoted(const std::string& name) { return name.empty() ? std::string("The file") : "The file \u201C" + name + "\u201D"; }

std::string describe(FileError::Code code, const std::string& name) {
    using Code = FileError::Code;
    switch (code) {
    case Code::fileReadCorruptFile:
        return quoted(name) + " couldn\u2019t be opened because it isn\u2019t in the correct format.";
    case Code::fileReadInapplicableStringEncoding:
        return quoted(name) + " couldn\u2019t be opened because the text encoding of its contents can\u2019t be determined.";
    case Code::fileReadNoSuchFile:
        return quoted(name) + " couldn\u2019t be opened because there is no such file.";
    case Code::fileReadNoPermission:
        return quoted(name) + " couldn\u2019t be opened because you don\u2019t have permission to view it.";
    case Code::fileReadUnknown:
        return quoted(name) + " couldn\u2019t be opened.";
    case Code::fileWriteNoPermission:
        return name.empty() ? std::string("You don\u2019t have permission to save the file.")
                            : "You don\u2019t have permission to save the file \u201C" + name + "\u201D.";
    case Code::fileWriteOutOfSpace:
        return quoted(name) + " couldn\u2019t be saved because there isn\u2019t enough space.";
    case Code::fileWriteUnknown:
        return quoted(name) + " couldn\u2019t be saved.";
    }
    return quoted(name) + " couldn\u2019t be used.";
}

} // namespace

FileError::FileError(Code code, std::string fileName, std::string reason)
    : code_(code), fileName_(std::move(fileName)), description_(describe(code_, fileName_)) {
    if (!reason.empty()) description_ += " (" + reason + ")";
}

FileError FileError::fromErrno(int error, bool writing, std::string fileName) {
    if (writing) {
        switch (error) {
        case EACCES: case EPERM: case EROFS: return FileError(Code::fileWriteNoPermission, std::move(fileName));
        case ENOSPC: case EDQUOT: return FileError(Code::fileWriteOutOfSpace, std::move(fileName));
        default: return FileError(Code::fileWriteUnknown, std::move(fileName), std::strerror(error));
        }
    }
    switch (error) {
    case ENOENT: case ENOTDIR: return FileError(Code::fileReadNoSuchFile, std::move(fileName));
    case EACCES: case EPERM: return FileError(Code::fileReadNoPermission, std::move(fileName));
    default: return FileError(Code::fileReadUnknown, std::move(fileName), std::strerror(error));
    }
}

} // namespace Platform
