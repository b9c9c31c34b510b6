#include "PlatformCore/AtomicFile.h"
#include "PlatformCore/FileBaseline.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

using Platform::FileBaseline;

// Another program's save: a new file renamed onto the path, as git and most editors do.
void replaceFile(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path fresh = path.string() + ".new";
    std::ofstream(fresh, std::ios::binary) << bytes;
    std::filesystem::rename(fresh, path);
}

// A "document" whose canonical form has no spaces, so that spacing is layout only;
// text with "!" does not read.
FileBaseline::Canonical withoutSpaces(std::string current, std::uint64_t version, int* documentWrites = nullptr) {
    FileBaseline::Canonical canonical;
    canonical.ofFile = [](const Platform::FileWrapper& file) -> std::optional<std::string> {
        std::string text = file.regularFileContents.value_or("");
        if (text.find('!') != std::string::npos) return std::nullopt;
        std::erase(text, ' ');
        return text;
    };
    canonical.ofDocument = [current, documentWrites] {
        if (documentWrites) ++*documentWrites;
        return current;
    };
    canonical.documentVersion = version;
    return canonical;
}

TEST(FileBaseline, WrittenFileReplacedByAnotherProgramIsAChange) {
    const TestSupport::TempFolder folder("baseline");
    const auto path = folder / "doc.issues";
    const std::string saved = "{\"a\":1}";
    FileBaseline baseline = FileBaseline::ofWrite(Platform::AtomicFile::write(path, saved), saved, 1);
    const auto canonical = withoutSpaces(saved, 2); // the document changed since
    EXPECT_FALSE(baseline.changedAt(path, canonical));

    struct Case {
        const char* name;
        std::string bytes;
        bool changed;
    };
    const Case cases[] = {
        {"same bytes", saved, false},
        {"same model, another layout", "{ \"a\": 1 }", false},
        {"another model", "{\"a\":2}", true},
        {"not readable as the document", "{\"a\":1}!", true},
    };
    for (const Case& c : cases) {
        replaceFile(path, c.bytes);
        EXPECT_EQ(baseline.changedAt(path, canonical), c.changed) << c.name;
    }
    // Gone: the save simply writes it again.
    std::filesystem::remove(path);
    EXPECT_FALSE(baseline.changedAt(path, canonical));
    // A folder in its place is something else.
    std::filesystem::create_directory(path);
    EXPECT_TRUE(baseline.changedAt(path, canonical));
}

TEST(FileBaseline, RewriteInPlaceIsSeenAndTheSameFileUntouchedIsNotRead) {
    const TestSupport::TempFolder folder("baseline-in-place");
    const auto path = folder / "doc.issues";
    std::ofstream(path, std::ios::binary) << "{\"a\":1}";
    FileBaseline baseline = FileBaseline::ofRead(Platform::FileWrapper::read(path), 1);
    int reads = 0;
    auto canonical = withoutSpaces("{\"a\":1}", 1);
    canonical.ofFile = [&reads](const Platform::FileWrapper&) -> std::optional<std::string> {
        ++reads;
        return std::nullopt;
    };
    EXPECT_FALSE(baseline.changedAt(path, canonical));
    // Same size, same inode, later time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"a\":3}";
    EXPECT_TRUE(baseline.changedAt(path, canonical));
    EXPECT_EQ(reads, 1);
}

// What was read in another layout is compared by model only while the document still
// holds it; after an edit there is nothing left to compare with, so it counts as a change.
TEST(FileBaseline, ReadLayoutComparesByModelWhileTheDocumentHoldsIt) {
    const TestSupport::TempFolder folder("baseline-read");
    const auto path = folder / "doc.issues";
    std::ofstream(path, std::ios::binary) << "{ \"a\" : 1 }";
    int documentWrites = 0;
    {
        FileBaseline baseline = FileBaseline::ofRead(Platform::FileWrapper::read(path), 7);
        replaceFile(path, "{\"a\": 1}");
        const auto unchanged = withoutSpaces("{\"a\":1}", 7, &documentWrites);
        EXPECT_FALSE(baseline.changedAt(path, unchanged));
        EXPECT_FALSE(baseline.changedAt(path, unchanged));
        EXPECT_EQ(documentWrites, 1); // learned once
        // Once learned, it holds after an edit too.
        EXPECT_FALSE(baseline.changedAt(path, withoutSpaces("{\"a\":5}", 8)));
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "{ \"a\" : 1 }";
    FileBaseline edited = FileBaseline::ofRead(Platform::FileWrapper::read(path), 7);
    replaceFile(path, "{\"a\": 1}");
    EXPECT_TRUE(edited.changedAt(path, withoutSpaces("{\"a\":5}", 8)));
    replaceFile(path, "{ \"a\" : 1 }");
    EXPECT_FALSE(edited.changedAt(path, withoutSpaces("{\"a\":5}", 8))); // the very bytes read
}

TEST(FileBaseline, HashSeesEveryByte) {
    std::string bytes(1000, 'x');
    const std::uint64_t whole = FileBaseline::hash(bytes);
    for (std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{32}, std::size_t{998}, std::size_t{999}}) {
        std::string changed = bytes;
        changed[at] = 'y';
        EXPECT_NE(FileBaseline::hash(changed), whole) << at;
    }
    EXPECT_NE(FileBaseline::hash(bytes + std::string(1, '\0')), whole);
    EXPECT_NE(FileBaseline::hash(""), FileBaseline::hash(std::string(1, '\0')));
}

} // namespace
