/*
 * Builds the user-facing text for failed file reads and writes: a sentence naming the file or
 * folder in curly quotes, chosen by an error code, optionally followed by a reason in parentheses.
 * fromErrno maps a system errno to a code and picks the wording, preferring its own explanation of
 * the cause and falling back to the system's message.
 */
#include "PlatformCore/FileError.h"

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

using Code = FileError::Code;
using Item = FileError::Item;

std::string noun(Item item) { return item == Item::folder ? "folder" : "file"; }

std::string subject(Item item, const std::string& name) {
    const std::string the = "The " + noun(item);
    // An empty name leaves just "The file" or "The folder" as the subject.
    return name.empty() ? the : the + " \u201C" + name + "\u201D";
}

// A folder is created where a file is saved.
std::string writtenVerb(Item item) { return item == Item::folder ? "created" : "saved"; }

std::string describe(Code code, Item item, const std::string& name) {
    const std::string what = subject(item, name);
    switch (code) {
    case Code::fileReadCorruptFile:
        return what + " couldn\u2019t be opened because it isn\u2019t in the correct format.";
    case Code::fileReadInapplicableStringEncoding:
        return what + " couldn\u2019t be opened because the text encoding of its contents can\u2019t be determined.";
    case Code::fileReadNoSuchFile:
        return what + " couldn\u2019t be opened because there is no such " + noun(item) + ".";
    case Code::fileReadNoPermission:
        return what + " couldn\u2019t be opened because you don\u2019t have permission to view it.";
    case Code::fileReadNotRegularFile: return what + " couldn\u2019t be opened because it isn\u2019t a regular file.";
    case Code::fileReadUnknown: return what + " couldn\u2019t be opened.";
    // The permission wording names no subject first, so it is built on its own instead of from
    // what.
    case Code::fileWriteNoPermission: {
        const std::string target = item == Item::folder ? "save in the folder" : "save the file";
        return name.empty() ? "You don\u2019t have permission to " + target + "."
                            : "You don\u2019t have permission to " + target + " \u201C" + name + "\u201D.";
    }
    case Code::fileWriteOutOfSpace:
        return what + " couldn\u2019t be " + writtenVerb(item) + " because there isn\u2019t enough space.";
    case Code::fileWriteNotRegularFile:
        return what + " couldn\u2019t be " + writtenVerb(item) + " because it isn\u2019t a regular file.";
    case Code::fileWriteUnknown: return what + " couldn\u2019t be " + writtenVerb(item) + ".";
    case Code::fileWriteLinkLeavesFolder:
        return what + " is a symbolic link that leads out of the chosen folder, so nothing was written there.";
    case Code::fileWriteLinkBroken:
        return what + " is a symbolic link to an item that doesn\u2019t exist, so nothing was written there.";
    }
    // Reached only for a code value outside the enumerators handled above.
    return what + " couldn\u2019t be used.";
}

// Why an operation failed, as the end of the sentence; empty where we have no
// words of our own.
std::string cause(int error, Item item) {
    // ENOENT and ENOTDIR reach this only for writes, since fromErrno maps both to
    // fileReadNoSuchFile for reads first.
    switch (error) {
    case EROFS: return "the volume is read-only";
    case EDQUOT: return "your disk quota is used up";
    case EFBIG: return "it is too large";
    case ENOENT: return "a folder on its path doesn\u2019t exist";
    case ENOTDIR:
        return item == Item::folder ? "an item that isn\u2019t a folder is in its place"
                                    : "a part of its path isn\u2019t a folder";
    case EISDIR: return "it is a folder";
    case EEXIST: return "an item with that name already exists";
    case EIO: return "the disk reported an input/output error";
    case ENAMETOOLONG: return "its name is too long";
    case ELOOP: return "its path goes through too many symbolic links";
    case EMFILE:
    case ENFILE: return "too many files are open";
    case EBUSY:
    case ETXTBSY: return "it is in use";
    case ENOMEM: return "there isn\u2019t enough memory";
    default: return {};
    }
}

std::string sentence(const std::string& what, const std::string& verb, const std::string& because) {
    return what + " couldn\u2019t be " + verb + " because " + because + ".";
}

} // namespace

// The description is generated from the code, item and name; a non-empty reason is added in
// parentheses after it.
FileError::FileError(Code code, std::string fileName, std::string reason, Item item)
    : code_(code), item_(item), fileName_(std::move(fileName)), description_(describe(code_, item_, fileName_)) {
    if (!reason.empty()) description_ += " (" + reason + ")";
}

// Takes the description as given, for wording the caller has already composed.
FileError::FileError(Code code, std::string fileName, Item item, std::string description)
    : code_(code), item_(item), fileName_(std::move(fileName)), description_(std::move(description)) {}

FileError FileError::fromErrno(int error, bool writing, std::string fileName, Item item) {
    // The unknown code stays unless an errno below picks a more specific one.
    Code code = writing ? Code::fileWriteUnknown : Code::fileReadUnknown;
    if (writing) {
        switch (error) {
        case EACCES:
        // Permission and space errors on write use the code's standard sentence, with no reason
        // added.
        case EPERM: return FileError(Code::fileWriteNoPermission, std::move(fileName), {}, item);
        case ENOSPC: return FileError(Code::fileWriteOutOfSpace, std::move(fileName), {}, item);
        // A read-only volume, a used-up quota or a too-large file keep a specific code but fall
        // through to a sentence naming the cause: EROFS while saving a.txt gives
        // fileWriteNoPermission with "The file “a.txt” couldn’t be saved because the volume is
        // read-only."
        case EROFS: code = Code::fileWriteNoPermission; break;
        case EDQUOT:
        case EFBIG: code = Code::fileWriteOutOfSpace; break;
        default: break;
        }
    } else {
        switch (error) {
        case ENOENT:
        case ENOTDIR: return FileError(Code::fileReadNoSuchFile, std::move(fileName), {}, item);
        case EACCES:
        case EPERM: return FileError(Code::fileReadNoPermission, std::move(fileName), {}, item);
        default: break;
        }
    }
    // An errno with no wording here, such as EINVAL on a read, gives the code's generic sentence
    // followed by the strerror text in parentheses; errno 0 adds nothing.
    const std::string because = cause(error, item);
    // An error without words of our own keeps the system's, which are plain too.
    if (because.empty())
        return FileError(code, std::move(fileName), error != 0 ? std::strerror(error) : std::string(), item);
    // Writes say "created" for folders and "saved" for files; reads always say "opened".
    std::string description = sentence(subject(item, fileName), writing ? writtenVerb(item) : "opened", because);
    return FileError(code, std::move(fileName), item, std::move(description));
}

} // namespace Platform
