/*
 * Tests how GlimmetProvider turns the widget store's list of published .issues documents into
 * entries. A loaded entry holds the first ten open issues in document order and the document's
 * whole open count, and takes its project name from the stored file name when the document's is
 * empty. Failures map to a fixed set of shapes: noFile when there is no document to show, fallback
 * when a listed document can't be read. The fixture's provider() builds a fresh provider over the
 * store's current services with a clock pinned at fixedNow, so documents published between calls
 * are seen and entry dates compare exactly. The tests also cover the placeholder, gallery
 * snapshots, the one-entry timeline, agreement between entries read from a whole document and from
 * the widget's compact copy, and percent-encoded file URLs.
 */
#include "GlimmetLogic/GlimmetProvider.h"
#include "WidgetStoreFixture.h"

#include "WidgetStore/WidgetDocumentCopy.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using GlimmetTesting::documentBytes;
using GlimmetTesting::issue;
using RuzezeRev::IssueStatus;
using Snagwell::GlimmetEntry;
using Snagwell::GlimmetProvider;
using Snagwell::IssuesFileEntity;
using Snagwell::SelectIssuesFileIntent;

// A fixed instant returned by every test clock, so entry dates and sample timestamps can be
// checked with plain equality.
const RuzezeRev::Instant fixedNow = RuzezeRev::Instant{} + 1'750'000'000s + 250ms;

// Holds one store per test; publishing into it and then calling provider() again is how each test
// changes what the provider sees.
class GlimmetProviderTest : public testing::Test {
protected:
    // Builds a new provider on every call rather than keeping one, so each load reads the store as
    // it is at that moment.
    GlimmetProvider provider() const {
        return GlimmetProvider({store.services(), [] { return fixedNow; }});
    }
    // The display name defaults to a value no test document uses, which makes it visible if an
    // entry ever took its name from the configuration instead of the store.
    static SelectIssuesFileIntent chosen(const std::string& id, const std::string& displayName = "Configured Name") {
        return {IssuesFileEntity{id, displayName}};
    }
    // Reduces an entry to its open issue numbers in order, so whole lists can be compared in one
    // expectation.
    static std::vector<std::int64_t> numbers(const GlimmetEntry& entry) {
        std::vector<std::int64_t> result;
        for (const auto& open : entry.openIssues) result.push_back(open.number);
        return result;
    }

    GlimmetTesting::WidgetStore store;
};

TEST_F(GlimmetProviderTest, KeepsTheFirstTenOpenIssuesInDocumentOrder) {
    std::vector<RuzezeRev::Issue> issues;
    // Thirty issues, with every sixth (6, 12, 18, 24, 30) resolved; issues[1] and issues[2] are
    // numbers 2 and 3, so the first ten open ones are 1 to 5 and 7 to 11.
    for (int n = 1; n <= 30; ++n) issues.push_back(issue(n, n % 6 == 0 ? IssueStatus::resolved : IssueStatus::open));
    issues[1].status = IssueStatus::inProgress;
    issues[2].status = IssueStatus::blocked;
    store.publish("/work/app/Tracker.issues", "Tracker", documentBytes("Tracker App", issues));

    // The path given to chosen is the same id the document was published under; lookup is by that
    // id.
    const GlimmetEntry entry = provider().loadEntry(chosen("/work/app/Tracker.issues"));
    EXPECT_EQ(entry.projectName, "Tracker App");
    // 6 and 12 are resolved and never reach the entry; blocked and in-progress issues are open.
    EXPECT_EQ(numbers(entry), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
    EXPECT_EQ(entry.openIssues[1].status, IssueStatus::inProgress);
    // Compares the first open issue with the source issue as a whole, so every field must come
    // through the load.
    EXPECT_EQ(entry.openIssues[0], issues[0]); // the whole issue, not a summary
    EXPECT_FALSE(entry.isPlaceholder);
    EXPECT_FALSE(entry.isEmpty);
    EXPECT_EQ(entry.date, fixedNow);
    EXPECT_EQ(entry.fileURL, "file:///work/app/Tracker.issues");
}

// Only noFile sets isEmpty; a readable document with nothing open still counts as loaded and keeps
// its fileURL.
TEST_F(GlimmetProviderTest, ADocumentWithoutOpenIssuesLoadsEmpty) {
    store.publish("/work/Done.issues", "Done", documentBytes("Done", {issue(1, IssueStatus::resolved)}));
    const GlimmetEntry entry = provider().loadEntry(chosen("/work/Done.issues"));
    EXPECT_TRUE(entry.openIssues.empty());
    EXPECT_FALSE(entry.isEmpty);
    EXPECT_TRUE(entry.fileURL);
}

// The document's own name is empty here, so the entry must take the name stored with the
// registration.
TEST_F(GlimmetProviderTest, AnEmptyProjectNameShowsTheStoredFileName) {
    store.publish("/work/app/Tracker.issues", "Tracker", documentBytes("", {issue(1)}));
    // The stored name wins over the one the configuration carries.
    EXPECT_EQ(provider().loadEntry(chosen("/work/app/Tracker.issues", "Stale")).projectName, "Tracker");
}

// Tables each kind of lookup or decoding failure against the one entry shape it must produce, then
// pins what those two shapes contain.
TEST_F(GlimmetProviderTest, EveryFailureIsAnEntryShape) {
    const std::string good = documentBytes("Good", {issue(1)});
    std::string newer = good;
    const std::string version = "\"schemaVersion\" : 1";
    // documentBytes must write the version with exactly this spacing, otherwise find fails and the
    // ASSERT stops the test before the version is bumped to 2.
    const auto at = newer.find(version);
    ASSERT_NE(at, std::string::npos);
    newer.replace(at, version.size(), "\"schemaVersion\" : 2");

    // A registration with no bytes: the file is listed but there is nothing to decode.
    store.publish("/w/NoBytes.issues", "NoBytes");
    store.publish("/w/Newer.issues", "Newer", newer);
    // Cut off mid-array, so it is valid JSON only up to where it stops.
    store.publish("/w/Garbage.issues", "Garbage", std::string("{\"schemaVersion\": 1, \"issues\": ["));
    store.publish("/w/NoVersion.issues", "NoVersion", std::string("{\"issues\": []}"));
    store.publish("/w/Markdown.issues", "Markdown", std::string("# Issues\n\n- one\n"));

    struct Case {
        const char* what;
        SelectIssuesFileIntent configuration;
        GlimmetEntry expected;
    };
    // Rule shown by the cases: a missing or unlisted id gives noFile, while a listed document
    // whose bytes are absent or undecodable gives fallback under its stored name.
    const Case cases[] = {
        {"no file chosen", {}, GlimmetEntry::noFile(fixedNow)},
        {"not in the list", chosen("/w/Unknown.issues"), GlimmetEntry::noFile(fixedNow)},
        {"no cached bytes", chosen("/w/NoBytes.issues"), GlimmetEntry::fallback("NoBytes", fixedNow)},
        {"newer schema version", chosen("/w/Newer.issues"), GlimmetEntry::fallback("Newer", fixedNow)},
        {"truncated JSON", chosen("/w/Garbage.issues"), GlimmetEntry::fallback("Garbage", fixedNow)},
        {"no schema version", chosen("/w/NoVersion.issues"), GlimmetEntry::fallback("NoVersion", fixedNow)},
        {"not JSON", chosen("/w/Markdown.issues"), GlimmetEntry::fallback("Markdown", fixedNow)},
    };
    // A fresh provider per case; the streamed description names the failing case.
    for (const Case& c : cases) EXPECT_EQ(provider().loadEntry(c.configuration), c.expected) << c.what;

    const GlimmetEntry noFile = GlimmetEntry::noFile(fixedNow);
    EXPECT_EQ(noFile.projectName, "No file selected");
    // noFile is the only shape with isEmpty set, and it carries no issues and no URL.
    EXPECT_TRUE(noFile.isEmpty && noFile.openIssues.empty() && !noFile.fileURL && !noFile.isPlaceholder);
    const GlimmetEntry fallback = GlimmetEntry::fallback("Newer", fixedNow);
    // fallback differs from noFile only in its name and in isEmpty being false.
    EXPECT_TRUE(!fallback.isEmpty && fallback.openIssues.empty() && !fallback.fileURL && !fallback.isPlaceholder);

    // Whatever the store holds, an unavailable or unreadable one leaves no document to show.
    const GlimmetProvider cut({GlimmetTesting::WidgetStore::unavailable(), [] { return fixedNow; }});
    EXPECT_EQ(cut.loadEntry(chosen("/w/Newer.issues")), GlimmetEntry::noFile(fixedNow));
    // Replaces the stored list with unreadable text; the Newer document's bytes are still in the
    // store, yet the result is noFile.
    store.setList("not a list");
    EXPECT_EQ(provider().loadEntry(chosen("/w/Newer.issues")), GlimmetEntry::noFile(fixedNow));
}

// Fifteen issues with numbers 4 and 9 resolved leave 13 open; the entry carries only the first 10,
// but openIssueCount must report all 13.
TEST_F(GlimmetProviderTest, TheEntryCarriesTheDocumentsWholeCountOfOpenIssues) {
    std::vector<RuzezeRev::Issue> issues;
    for (int n = 1; n <= 15; ++n)
        issues.push_back(issue(n, n == 4 || n == 9 ? IssueStatus::resolved : IssueStatus::open));
    auto model = RuzezeRev::IssuesDocumentModel::makeEmpty();
    model.issues = issues;
    // The whole file (as a registration from disk stores it) and the widget's own copy.
    for (const std::string& bytes : {documentBytes("", issues), Snagwell::WidgetDocumentCopy::encode(model)}) {
        // Republishing the same path replaces what the previous pass stored, so the second pass
        // reads only the copy.
        store.publish("/w/Many.issues", "Many", bytes);
        const GlimmetEntry entry = provider().loadEntry(chosen("/w/Many.issues"));
        EXPECT_EQ(entry.openIssues.size(), 10u);
        EXPECT_EQ(entry.openIssueCount, 13u);
    }
    // The placeholder's count equals its three sample issues.
    EXPECT_EQ(provider().placeholder().openIssueCount, 3u);
}

// Documents of every shape, small enough to compare in full: runs of resolved
// issues first, more or fewer than ten open ones, texts with line feeds and accents.
std::vector<RuzezeRev::IssuesDocumentModel> generatedDocuments() {
    // Deterministic: a linear congruential generator seeded with 7, so every run produces the same
    // forty documents.
    std::vector<RuzezeRev::IssuesDocumentModel> documents;
    std::uint64_t state = 7;
    auto next = [&state](std::uint64_t below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper bits of the state and reduces them modulo below, giving a value from 0
        // to below - 1.
        return (state >> 33) % below;
    };
    for (int d = 0; d < 40; ++d) {
        auto model = RuzezeRev::IssuesDocumentModel::makeEmpty();
        // Every fifth document, from d = 0, has an empty project name, which exercises the
        // fallback to the stored name.
        model.project.name = d % 5 ? "Project \xC3\xA9 " + std::to_string(d) : "";
        model.project.summary = "line one\nline two";
        model.labels.push_back({"bug", "red"});
        // Up to 39 issues, so some documents have fewer than ten open issues and others more.
        const auto count = static_cast<int>(next(40));
        for (int n = 1; n <= count; ++n) {
            RuzezeRev::Issue made =
                issue(n, static_cast<IssueStatus>(next(4)), next(3) ? "T\u00EDtulo " + std::to_string(n) : "");
            // In every third document the first twelve issues are resolved, putting a run of
            // resolved issues before any open one.
            if (d % 3 == 0 && n <= 12) made.status = IssueStatus::resolved;
            // Notes of up to 199 characters followed by a line feed and a multi-byte character,
            // which the copy need not carry.
            made.notes = std::string(next(200), 'n') + "\n\xE2\x9C\x93";
            made.labels = {"bug", "ui"};
            made.comments.push_back({RuzezeRev::Uuid::random(), "me", made.createdAt, "a comment\n"});
            // An estimate is set on about half the issues, in steps of 0.5 from 0 to 4.
            if (next(2)) made.estimate = 0.5 * static_cast<double>(next(9));
            model.issues.push_back(std::move(made));
        }
        documents.push_back(std::move(model));
    }
    return documents;
}

// The copy holds of each issue only what the widget draws: the entries agree on that.
TEST_F(GlimmetProviderTest, TheWidgetCopyGivesTheEntriesOfTheWholeDocument) {
    // Takes the entry by value and keeps only the fields the widget draws, so two entries can be
    // compared on those fields alone.
    const auto drawn = [](GlimmetEntry entry) {
        for (RuzezeRev::Issue& issue : entry.openIssues)
            issue = RuzezeRev::Issue{.uuid = issue.uuid,
                                     .number = issue.number,
                                     .title = issue.title,
                                     .type = issue.type,
                                     .priority = issue.priority,
                                     .status = issue.status};
        return entry;
    };
    for (const RuzezeRev::IssuesDocumentModel& model : generatedDocuments()) {
        // First the full JSON encoding under the path, then the compact copy under the same path;
        // each load reads whichever was published last.
        store.publish("/w/Whole.issues", "Whole", RuzezeRev::IssuesJSONCoder::encode(model));
        const GlimmetEntry whole = provider().loadEntry(chosen("/w/Whole.issues"));
        const std::string copy = Snagwell::WidgetDocumentCopy::encode(model);
        store.publish("/w/Whole.issues", "Whole", copy);
        // The issue count in the message identifies which generated document failed.
        EXPECT_EQ(drawn(provider().loadEntry(chosen("/w/Whole.issues"))), drawn(whole))
            << model.issues.size() << " issues";
        // The whole-document entry's count must match the model's own open issues, including those
        // past the first ten.
        EXPECT_EQ(whole.openIssueCount, model.openIssues().size());
        // Every generated document's copy must stay under 64 KiB.
        EXPECT_LT(copy.size(), 64u * 1024);
    }
}

// The list keeps only the newest ten registrations; ten more publishes push Old off it.
TEST_F(GlimmetProviderTest, ADocumentPushedOutOfTheListShowsNoFileThoughItsBytesStay) {
    store.publish("/w/Old.issues", "Old", documentBytes("Old", {issue(1)}));
    EXPECT_FALSE(provider().loadEntry(chosen("/w/Old.issues")).isEmpty);
    for (int i = 0; i < 10; ++i) store.publish("/w/New" + std::to_string(i) + ".issues", "New");
    // The document's bytes are still readable through GlimmetBookmarks, which shows that the
    // noFile result comes from the list alone.
    EXPECT_TRUE(Snagwell::GlimmetBookmarks::documentData("/w/Old.issues", store.services()));
    EXPECT_EQ(provider().loadEntry(chosen("/w/Old.issues")), GlimmetEntry::noFile(fixedNow));
}

TEST_F(GlimmetProviderTest, TheGallerySnapshotIsThePlaceholderAndAPlacedOneIsTheUsersData) {
    store.publish("/w/Mine.issues", "Mine", documentBytes("Mine", {issue(9)}));
    const auto configuration = chosen("/w/Mine.issues");

    // A preview snapshot ignores the chosen document and returns the placeholder.
    const GlimmetEntry gallery = provider().snapshot(configuration, {.isPreview = true});
    EXPECT_TRUE(gallery.isPlaceholder);
    EXPECT_EQ(gallery.projectName, "My Project");
    // A snapshot that is not a preview loads the configured document, just as loadEntry does.
    const GlimmetEntry placed = provider().snapshot(configuration, {.isPreview = false});
    EXPECT_EQ(placed.projectName, "Mine");
    EXPECT_EQ(numbers(placed), (std::vector<std::int64_t>{9}));
}

// Checks the placeholder's three fixed samples field by field, and that each call makes new ones.
TEST_F(GlimmetProviderTest, ThePlaceholderHoldsTheThreeSamplesMadeAnew) {
    using RuzezeRev::IssuePriority;
    using RuzezeRev::IssueType;
    const GlimmetEntry entry = provider().placeholder();
    EXPECT_EQ(entry.projectName, "My Project");
    EXPECT_TRUE(entry.isPlaceholder);
    EXPECT_FALSE(entry.isEmpty);
    EXPECT_FALSE(entry.fileURL);
    EXPECT_EQ(entry.date, fixedNow);
    struct Sample {
        std::int64_t number;
        std::string title;
        IssueType type;
        IssuePriority priority;
        IssueStatus status;
    };
    const Sample samples[] = {
        {1, "Fix login button tap area", IssueType::bug, IssuePriority::high, IssueStatus::open},
        {2, "Add dark mode support", IssueType::feature, IssuePriority::medium, IssueStatus::inProgress},
        {3, "Update dependencies", IssueType::task, IssuePriority::low, IssueStatus::open}};
    // ASSERT rather than EXPECT, since the loop indexes three elements.
    ASSERT_EQ(entry.openIssues.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const RuzezeRev::Issue& sample = entry.openIssues[i];
        EXPECT_EQ(sample.number, samples[i].number);
        EXPECT_EQ(sample.title, samples[i].title);
        EXPECT_EQ(sample.type, samples[i].type);
        EXPECT_EQ(sample.priority, samples[i].priority);
        EXPECT_EQ(sample.status, samples[i].status);
        // Every sample timestamp comes from the provider's clock, so all of them equal fixedNow.
        EXPECT_EQ(sample.reported, fixedNow);
        EXPECT_EQ(sample.createdAt, fixedNow);
        EXPECT_EQ(sample.updatedAt, fixedNow);
        EXPECT_FALSE(sample.resolutionKind || sample.milestone || sample.estimate || sample.closedAt);
        EXPECT_TRUE(sample.labels.empty() && sample.comments.empty() && sample.area.empty());
    }
    EXPECT_NE(entry.openIssues[0].uuid, entry.openIssues[1].uuid);
    // A second placeholder call gives the first sample a different uuid, so samples are made on
    // every call, not kept.
    EXPECT_NE(provider().placeholder().openIssues[0].uuid, entry.openIssues[0].uuid);
}

TEST_F(GlimmetProviderTest, ATimelineIsOneEntryReloadedFifteenMinutesLater) {
    store.publish("/w/Mine.issues", "Mine", documentBytes("Mine", {issue(1), issue(2)}));
    // Runs once for a chosen document and once for an empty configuration; both must give a single
    // entry.
    for (const auto& configuration : {chosen("/w/Mine.issues"), SelectIssuesFileIntent{}}) {
        const auto timeline = provider().timeline(configuration);
        ASSERT_EQ(timeline.entries.size(), 1u);
        // The timeline's entry equals a separate loadEntry, which holds only because the clock is
        // fixed.
        EXPECT_EQ(timeline.entries.front(), provider().loadEntry(configuration));
        // The reload time is the clock's value plus fifteen minutes.
        EXPECT_EQ(timeline.reloadAfter, fixedNow + 15min);
    }
}

TEST(GlimmetEntry, TheFileURLIsThePercentEncodedAbsolutePath) {
    struct Case {
        const char* path;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {"/work/app/Tracker.issues", "file:///work/app/Tracker.issues"},
        {"/Users/ada/My Projects/Tracker.issues", "file:///Users/ada/My%20Projects/Tracker.issues"},
        {"/home/j\xC3\xBCrgen/Caf\xC3\xA9 #2?.issues", "file:///home/j%C3%BCrgen/Caf%C3%A9%20%232%3F.issues"},
        {"/tmp/100%.issues", "file:///tmp/100%25.issues"},
        {"relative/Tracker.issues", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GlimmetEntry::fileURLForPath(c.path), c.url) << c.path;
}

} // namespace
