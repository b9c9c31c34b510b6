// Every common errno reads as plain words, for files and for folders, and the
// name given (a full path where the caller passes one) is the name shown.
#include "PlatformCore/FileError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Platform::FileError;
using Code = FileError::Code;
using Item = FileError::Item;

// One row of the table: the errno, whether it came from a write, the kind of item, and the
// expected code and exact sentence.
struct ErrnoCase {
    int error;
    bool writing;
    Item item;
    Code code;
    const char* description;
};

TEST(FileError, DescribesEachCommonErrnoInPlainWords) {
    // Errnos that share a code still give their own reason: ENOSPC, EDQUOT and EFBIG are all out
    // of space, and EACCES, EPERM and EROFS all lack permission, yet each sentence names its own
    // cause. Writing says saved for a file and created for a folder, reading says opened, and
    // ENOTDIR reads differently for a file and for a folder.
    const std::vector<ErrnoCase> cases{
        {ENOSPC, true, Item::file, Code::fileWriteOutOfSpace,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because there isn\u2019t enough space."},
        {EDQUOT, true, Item::file, Code::fileWriteOutOfSpace,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because your disk quota is used up."},
        {EFBIG, true, Item::file, Code::fileWriteOutOfSpace,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because it is too large."},
        {EACCES, true, Item::file, Code::fileWriteNoPermission,
         "You don\u2019t have permission to save the file \u201C/w/a.issues\u201D."},
        {EPERM, true, Item::folder, Code::fileWriteNoPermission,
         "You don\u2019t have permission to save in the folder \u201C/w/a.issues\u201D."},
        {EROFS, true, Item::file, Code::fileWriteNoPermission,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because the volume is read-only."},
        {ENOENT, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because a folder on its path doesn\u2019t exist."},
        {ENOTDIR, true, Item::folder, Code::fileWriteUnknown,
         "The folder \u201C/w/a.issues\u201D couldn\u2019t be created because an item that isn\u2019t a folder is in "
         "its place."},
        {ENOTDIR, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because a part of its path isn\u2019t a folder."},
        {EISDIR, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because it is a folder."},
        {EEXIST, true, Item::folder, Code::fileWriteUnknown,
         "The folder \u201C/w/a.issues\u201D couldn\u2019t be created because an item with that name already exists."},
        {EIO, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because the disk reported an input/output error."},
        {ENAMETOOLONG, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because its name is too long."},
        {ELOOP, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because its path goes through too many symbolic "
         "links."},
        {EMFILE, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because too many files are open."},
        {ENFILE, false, Item::file, Code::fileReadUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be opened because too many files are open."},
        {EBUSY, true, Item::file, Code::fileWriteUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be saved because it is in use."},
        {ENOENT, false, Item::file, Code::fileReadNoSuchFile,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be opened because there is no such file."},
        {ENOENT, false, Item::folder, Code::fileReadNoSuchFile,
         "The folder \u201C/w/a.issues\u201D couldn\u2019t be opened because there is no such folder."},
        {EACCES, false, Item::file, Code::fileReadNoPermission,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be opened because you don\u2019t have permission to view it."},
        {EIO, false, Item::file, Code::fileReadUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be opened because the disk reported an input/output error."},
        {EISDIR, false, Item::file, Code::fileReadUnknown,
         "The file \u201C/w/a.issues\u201D couldn\u2019t be opened because it is a folder."},
    };
    for (const ErrnoCase& c : cases) {
        // The name goes in as a full path and comes out unchanged inside the sentence's quotation
        // marks.
        const FileError error = FileError::fromErrno(c.error, c.writing, "/w/a.issues", c.item);
        // SCOPED_TRACE tags every failure in this pass with the expected sentence, so a failing
        // row is easy to find.
        SCOPED_TRACE(c.description);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.item(), c.item);
        EXPECT_EQ(error.fileName(), "/w/a.issues");
        EXPECT_EQ(error.description(), c.description);
        // what() gives the same sentence, so a handler that only calls what() still shows the
        // plain words.
        EXPECT_STREQ(error.what(), c.description);
    }
}

// Rare errnos get the general sentence with the system's own message in parentheses; errno 0 gives
// the general sentence alone.
TEST(FileError, NeverSaysUnknownErrorAndKeepsTheSystemsWordsForRareErrors) {
    const FileError rare = FileError::fromErrno(EXDEV, true, "a.issues");
    EXPECT_EQ(rare.code(), Code::fileWriteUnknown);
    // EXDEV has no plain reason of its own, so the system's message for it follows the sentence.
    EXPECT_EQ(rare.description(), "The file \u201Ca.issues\u201D couldn\u2019t be saved. (Invalid cross-device link)");
    const FileError none = FileError::fromErrno(0, true, "a.issues");
    EXPECT_EQ(none.description(), "The file \u201Ca.issues\u201D couldn\u2019t be saved.");
    // Built from a code alone, the folder kind turns the write into "created", and out of space
    // keeps its reason.
    EXPECT_EQ(FileError(Code::fileWriteOutOfSpace, "x", {}, Item::folder).description(),
              "The folder \u201Cx\u201D couldn\u2019t be created because there isn\u2019t enough space.");
    // With no name given, the quoted name is left out and the sentence ends at "the file".
    EXPECT_EQ(FileError(Code::fileWriteNoPermission).description(), "You don\u2019t have permission to save the file.");
}

} // namespace
