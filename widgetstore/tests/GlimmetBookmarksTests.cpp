/*
 * Tests for GlimmetBookmarks, which keeps a newest-first list of registered document paths as JSON
 * in a settings suite and caches each document's bytes under a key built from its path. Every test
 * uses the fixture's Services, which are the standard ones except that the suite is opened inside
 * a temporary folder. Registration goes through the makeBookmark, readFile and storeSnapshot
 * hooks, and tests replace these to simulate failures or a hand-over of the bytes. The tests
 * expect at most ten listed entries, and a path that leaves the list loses its cached bytes.
 */
#include "WidgetStore/GlimmetBookmarks.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Snagwell::GlimmetBookmarks;
using Entry = GlimmetBookmarks::Entry;

class GlimmetBookmarksTest : public testing::Test {
protected:
    // Only openSuite is replaced, and root already exists when SetUp runs. The lambda captures the
    // folder by value, so each call reopens the same suite, and storeList, load and direct suite
    // reads all see one another's writes.
    void SetUp() override {
        services = GlimmetBookmarks::Services::standard();
        services.openSuite = [folder = root / "suites"] {
            return Platform::SettingsSuite::openInFolder(folder, GlimmetBookmarks::suiteName);
        };
    }

    // Overwrites the file in binary mode and creates missing parent folders, so a test can change
    // a file's bytes between two registrations of the same path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const auto path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Reloads from the suite on every call, so the result reflects what was stored rather than any
    // list held in memory.
    std::vector<std::string> ids() {
        std::vector<std::string> result;
        for (const auto& entry : GlimmetBookmarks::load(services)) result.push_back(entry.id);
        return result;
    }
    // Writes raw JSON straight under listKey without going through encodeList, so tests can plant
    // malformed or duplicate lists.
    void storeList(const std::string& json) { services.openSuite()->setData(GlimmetBookmarks::listKey, json); }

    TestSupport::TempFolder root{"glimmet-bookmarks"};
    GlimmetBookmarks::Services services;
};

// Registering a again after b moves it to the front instead of adding a second entry. The rewrite
// to "changed" before that registration shows the cached bytes are refreshed each time, while b
// keeps "two".
TEST_F(GlimmetBookmarksTest, RegisteringTheSamePathTwiceKeepsOneEntryAtTheFront) {
    const auto a = write("a/Tracker.issues", "one");
    const auto b = write("b/Other.issues", "two");
    GlimmetBookmarks::registerDocument(a, services);
    GlimmetBookmarks::registerDocument(b, services);
    write("a/Tracker.issues", "changed");
    GlimmetBookmarks::registerDocument(a, services);

    const auto entries = GlimmetBookmarks::load(services);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, a.string());
    EXPECT_EQ(entries[0].displayName, "Tracker");
    EXPECT_EQ(entries[1].id, b.string());
    EXPECT_FALSE(entries[0].bookmarkData.empty());
    EXPECT_EQ(GlimmetBookmarks::documentData(a.string(), services), "changed");
    EXPECT_EQ(GlimmetBookmarks::documentData(b.string(), services), "two");
}

// The copied Services collect each path and bytes pair instead of writing them. The list still
// lands in the suite at once, as ids shows, but no document data is stored under the path.
TEST_F(GlimmetBookmarksTest, AHandOverTakesTheFileBytesWhileTheListIsWrittenAtOnce) {
    const auto file = write("Handed.issues", "file bytes");
    std::vector<std::pair<std::string, std::string>> handed;
    GlimmetBookmarks::Services handing = services;
    handing.storeSnapshot = [&](std::string path, std::string bytes) {
        handed.emplace_back(std::move(path), std::move(bytes));
    };
    GlimmetBookmarks::registerDocument(file, handing);
    EXPECT_EQ(ids(), std::vector<std::string>{file.string()});
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], std::make_pair(file.string(), std::string("file bytes")));
    EXPECT_FALSE(GlimmetBookmarks::documentData(file.string(), services));
}

// With doc0 to doc10 registered in order, the list runs from doc10 down to doc1. doc0 falls off
// the end and its cached bytes are removed, while the other ten keep theirs.
TEST_F(GlimmetBookmarksTest, TheEleventhDocumentDropsTheOldestEntryAndItsBytes) {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 11; ++i) {
        files.push_back(write("doc" + std::to_string(i) + ".issues", "bytes" + std::to_string(i)));
        GlimmetBookmarks::registerDocument(files.back(), services);
    }
    const auto listed = ids();
    ASSERT_EQ(listed.size(), 10u);
    EXPECT_EQ(listed.front(), files[10].string());
    EXPECT_EQ(listed.back(), files[1].string());
    EXPECT_FALSE(GlimmetBookmarks::documentData(files[0].string(), services));
    for (int i = 1; i < 11; ++i)
        EXPECT_EQ(GlimmetBookmarks::documentData(files[i].string(), services), "bytes" + std::to_string(i));
}

TEST_F(GlimmetBookmarksTest, ADroppedEntryKeepsTheBytesOfAPathStillListed) {
    // A list that names one path twice (written by hand or by an older build) drops
    // the second copy; the path itself is still listed, so its bytes stay.
    std::string json = "[";
    // i % 9 gives /p0 to /p8 and then /p0 again at i = 9, so the planted list has ten entries with
    // /p0 first and last.
    for (int i = 0; i < 10; ++i)
        json += std::string(i ? "," : "") + R"({"id":"\/p)" + std::to_string(i % 9) +
                R"(","displayName":"p","bookmarkData":""})";
    storeList(json + "]");
    services.openSuite()->setData(GlimmetBookmarks::documentKey("/p0"), "kept");
    // Adding New and dropping the repeated /p0 leaves ten distinct entries, so no listed path
    // loses its bytes.
    GlimmetBookmarks::registerDocument(write("New.issues", "new"), services);
    EXPECT_EQ(ids().size(), 10u);
    EXPECT_EQ(GlimmetBookmarks::documentData("/p0", services), "kept");
}

// load must return nothing for each of these, never a partial list. Registration afterwards
// replaces the bad list with one holding only the new file.
TEST_F(GlimmetBookmarksTest, UnreadableListsReadAsEmptyAndAreReplacedOnRegistration) {
    const std::string bad[] = {
        R"([{"id":"\/a","displayName":"a"}])",                              // no bookmarkData
        R"([{"id":"\/a","displayName":null,"bookmarkData":"AQI="}])",       // null
        R"([{"id":"\/a","displayName":"a","bookmarkData":"not base64!"}])", // not Base64
        R"([{"id":"\/a","displayName":"a","bookmarkData":"AQI"}])",         // missing padding
        R"([{"id":1,"displayName":"a","bookmarkData":"AQI="}])",            // wrong type
        R"([{"id":"\/ok","displayName":"ok","bookmarkData":""}, 7])",       // one bad element spoils all
        R"({"id":"\/a"})",
        "[",
        "",
        "\xFF",
    };
    for (const auto& json : bad) {
        storeList(json);
        EXPECT_TRUE(GlimmetBookmarks::load(services).empty()) << json;
    }
    const auto file = write("New.issues", "x");
    GlimmetBookmarks::registerDocument(file, services);
    EXPECT_EQ(ids(), std::vector<std::string>{file.string()});
}

// Whitespace, reordered keys, an unescaped slash and a nested extra member are all accepted, and
// "AQI=" decodes to the two bytes 0x01 0x02.
TEST_F(GlimmetBookmarksTest, ReadsAnySpellingAndIgnoresExtraKeys) {
    storeList(" [ {\"bookmarkData\" : \"AQI=\", \"extra\" : {\"x\" : [1]}, \"displayName\" : \"Tracker\",\n"
              " \"id\" : \"/Volumes/Work/app/Tracker.issues\"} ] ");
    const auto entries = GlimmetBookmarks::load(services);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], (Entry{"/Volumes/Work/app/Tracker.issues", "Tracker", std::string("\x01\x02", 2)}));
}

// The expected output has no spaces, keys in the order id, displayName, bookmarkData, slashes,
// quotes and backslashes escaped, and UTF-8 left as is. Round-tripping one to three bytes covers
// each Base64 padding case, and a path with invalid UTF-8 makes encodeList return an empty
// optional.
TEST_F(GlimmetBookmarksTest, WritesTheCompactFormWithKeysInOrder) {
    const std::vector<Entry> entries{{"/a b/Caf\xC3\xA9.issues", "Caf\xC3\xA9", std::string("\x01\x02", 2)},
                                     {"/q\"uote\\/x.issues", "x", ""}};
    const auto json = GlimmetBookmarks::encodeList(entries);
    ASSERT_TRUE(json);
    EXPECT_EQ(*json,
              "[{\"id\":\"\\/a b\\/Caf\xC3\xA9.issues\",\"displayName\":\"Caf\xC3\xA9\",\"bookmarkData\":\"AQI=\"},"
              "{\"id\":\"\\/q\\\"uote\\\\\\/x.issues\",\"displayName\":\"x\",\"bookmarkData\":\"\"}]");
    EXPECT_EQ(GlimmetBookmarks::decodeList(*json), entries);
    for (const std::string& bytes :
         {std::string("a"), std::string("ab"), std::string("abc"), std::string("\xFF\x00\x10", 3)})
        EXPECT_EQ(
            GlimmetBookmarks::decodeList(*GlimmetBookmarks::encodeList({{"/p", "p", bytes}}))->front().bookmarkData,
            bytes);
    EXPECT_FALSE(GlimmetBookmarks::encodeList({{"/bad\xFF", "bad", ""}}));
}

TEST_F(GlimmetBookmarksTest, PathsWithSpacesAndNonAsciiAreStoredAsText) {
    const auto file = write("My Projects/R\xC3\xA9sum\xC3\xA9 \xE2\x9C\x93.issues", "doc");
    GlimmetBookmarks::registerDocument(file, services);
    ASSERT_EQ(ids(), std::vector<std::string>{file.string()});
    EXPECT_EQ(GlimmetBookmarks::load(services)[0].displayName, "R\xC3\xA9sum\xC3\xA9 \xE2\x9C\x93");
    // The data key is documentKeyPrefix followed by the path text, with spaces and non-ASCII bytes
    // left unescaped.
    EXPECT_EQ(services.openSuite()->data(GlimmetBookmarks::documentKeyPrefix.data() + file.string()), "doc");
    EXPECT_EQ(GlimmetBookmarks::documentKey("/x y"), "com.corvane.snagwell.widget.data:/x y");
}

// The two file names differ in bytes but spell the same name in composed and decomposed form. The
// second registration replaces the first, and the list keeps the later spelling.
TEST_F(GlimmetBookmarksTest, CanonicallyEquivalentPathsAreOneEntry) {
    const auto composed = write("Caf\xC3\xA9.issues", "nfc");
    const auto decomposed = write("Cafe\xCC\x81.issues", "nfd");
    GlimmetBookmarks::registerDocument(composed, services);
    GlimmetBookmarks::registerDocument(decomposed, services);
    EXPECT_EQ(ids(), std::vector<std::string>{decomposed.string()});
}

TEST_F(GlimmetBookmarksTest, FailuresWriteWhatTheRulesSay) {
    const auto file = write("Doc.issues", "first");
    // No bookmark: nothing at all.
    auto noBookmark = services;
    // When makeBookmark returns nothing, neither the list nor any document data is written.
    noBookmark.makeBookmark = [](const std::filesystem::path&) { return std::optional<std::string>(); };
    GlimmetBookmarks::registerDocument(file, noBookmark);
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(GlimmetBookmarks::documentData(file.string(), services));
    // The standard bookmark fails for a path that does not exist, so the list stays empty here
    // too.
    GlimmetBookmarks::registerDocument(root / "missing.issues", services); // the standard bookmark needs the file
    EXPECT_TRUE(ids().empty());

    // Unreadable file: the list is written, the cached bytes stay.
    GlimmetBookmarks::registerDocument(file, services);
    write("Doc.issues", "second");
    auto unreadable = services;
    unreadable.readFile = [](const std::filesystem::path&) { return std::optional<std::string>(); };
    const auto other = write("Other.issues", "o");
    GlimmetBookmarks::registerDocument(other, unreadable);
    // With readFile failing, the entry still moves to the front. The cached "first" survives
    // although the file now holds "second", and other never gets any data.
    GlimmetBookmarks::registerDocument(file, unreadable);
    EXPECT_EQ(ids(), (std::vector<std::string>{file.string(), other.string()}));
    EXPECT_EQ(GlimmetBookmarks::documentData(file.string(), services), "first");
    EXPECT_FALSE(GlimmetBookmarks::documentData(other.string(), services));
}

TEST_F(GlimmetBookmarksTest, AnUnavailableSuiteIsLikeNoWidget) {
    // A regular file named blocker stands where the suite's parent folder must be created, so the
    // suite cannot be opened.
    write("blocker", "a regular file where the folder should be");
    auto unavailable = services;
    unavailable.openSuite = [folder = root / "blocker" / "suites"] {
        return Platform::SettingsSuite::openInFolder(folder, GlimmetBookmarks::suiteName);
    };
    const auto file = write("Doc.issues", "x");
    GlimmetBookmarks::registerDocument(file, unavailable);
    GlimmetBookmarks::storeDocumentData("y", file.string(), unavailable);
    EXPECT_TRUE(GlimmetBookmarks::load(unavailable).empty());
    EXPECT_FALSE(GlimmetBookmarks::documentData(file.string(), unavailable));
    // Registering, storing and loading through the unavailable suite do nothing, and the fixture's
    // own suite also stays empty.
    EXPECT_TRUE(ids().empty());
}

} // namespace
