/*
 * Tests value equality of records and documents, the query helpers of the document model, and the
 * text forms of Uuid and Url. The equality tests start from the full fixture, change one thing and
 * expect the result to differ, which shows that each field takes part in comparison. The Uuid
 * tests also check the version and variant bits of random ids, and that no id repeats across
 * threads or across a fork.
 */
#include "ModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace ModelFixtures;

// Issues made without an id all share one UUID; only the number and the status differ.
Issue issueWith(std::int64_t number, IssueStatus status, const char* id = "11111111-2222-4333-8444-555555555555") {
    Issue issue;
    issue.uuid = uuid(id);
    issue.number = number;
    issue.status = status;
    return issue;
}

// Each lambda alters one field of a copy, and every change must make the issue unequal. The list
// covers label order, a tiny change in the estimate, a one-microsecond shift of an instant, and a
// provider name that differs only in case.
TEST(RecordEquality, EachFieldOfAnIssueCounts) {
    const Issue base = fullDocument().issues[0];
    const std::vector<std::pair<const char*, std::function<void(Issue&)>>> changes{
        {"uuid", [](Issue& i) { i.uuid = Uuid::random(); }},
        {"number", [](Issue& i) { ++i.number; }},
        {"title", [](Issue& i) { i.title += " "; }},
        {"type", [](Issue& i) { i.type = IssueType::task; }},
        {"resolutionKind absent", [](Issue& i) { i.resolutionKind.reset(); }},
        {"labels order", [](Issue& i) { std::swap(i.labels[0], i.labels[2]); }},
        {"milestone absent vs empty", [](Issue& i) { i.milestone = ""; }},
        {"estimate", [](Issue& i) { i.estimate = 2.5000001; }},
        {"estimate absent", [](Issue& i) { i.estimate.reset(); }},
        {"sub-second instant", [](Issue& i) { i.updatedAt += std::chrono::microseconds(1); }},
        {"closedAt absent", [](Issue& i) { i.closedAt.reset(); }},
        {"comment body", [](Issue& i) { i.comments[0].body = "other"; }},
        {"comment createdAt", [](Issue& i) { i.comments[0].createdAt += std::chrono::seconds(1); }},
        {"relation kind", [](Issue& i) { i.relations[0].kind = RelationKind::blocks; }},
        {"remote link url", [](Issue& i) { i.remoteLinks[0].url = Url::fromString("https://github.com/x"); }},
        {"remote link dates", [](Issue& i) { i.remoteLinks[1].lastSyncedAt = at(); }},
        {"remote link provider", [](Issue& i) { i.remoteLinks[1].provider = RemoteProvider::other("Jira"); }},
        {"steps", [](Issue& i) { i.stepsToReproduce.pop_back(); }},
    };
    for (const auto& [name, change] : changes) {
        Issue changed = base;
        change(changed);
        EXPECT_NE(changed, base) << name;
    }
    // A copy compares equal, so the inequality above comes from the change alone.
    EXPECT_EQ(Issue(base), base);
}

// Titles and labels compare after canonical normalisation, so precomposed and decomposed forms are
// equal. A label's colour counts for equality but not for id(), which here depends on the name.
TEST(RecordEquality, TextsCompareUnderCanonicalEquivalence) {
    Issue a = fullDocument().issues[0];
    Issue b = a;
    a.title = "Caf\xC3\xA9";     // precomposed é
    b.title = "Cafe\xCC\x81";    // e + combining acute
    a.labels = {"\xE2\x84\xAB"}; // ANGSTROM SIGN
    b.labels = {"\xC3\x85"};     // Å
    EXPECT_EQ(a, b);
    LabelDefinition x{"K", std::nullopt, ""};
    LabelDefinition y{"\xE2\x84\xAA", std::nullopt, ""}; // KELVIN SIGN, canonically "K"
    EXPECT_EQ(x, y);
    EXPECT_NE((LabelDefinition{"ui", "#FFF", ""}), (LabelDefinition{"ui", "#000", ""}));
    EXPECT_EQ((LabelDefinition{"ui", "#FFF", ""}).id(), (LabelDefinition{"ui", "#000", ""}).id());
}

// Estimates compare as doubles: 0.0 equals -0.0, and a NaN estimate makes an issue unequal even to
// itself.
TEST(RecordEquality, EstimatesCompareNumerically) {
    Issue a;
    Issue b;
    a.estimate = 0.0;
    b.estimate = -0.0;
    EXPECT_EQ(a, b);
    a.estimate = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(a, a);
    b.estimate = a.estimate;
    EXPECT_NE(a, b);
}

// Issue order, export settings, integrations and the schema version all count. Two results of
// makeEmpty are unequal.
TEST(RecordEquality, DocumentsCompareEveryField) {
    const IssuesDocumentModel base = fullDocument();
    IssuesDocumentModel reordered = base;
    std::swap(reordered.issues[0], reordered.issues[1]);
    EXPECT_NE(reordered, base);
    IssuesDocumentModel changed = base;
    changed.exportSettings.preambleMarkdown.clear();
    EXPECT_NE(changed, base);
    changed = base;
    changed.integrations.azureDevOps->team = "t";
    EXPECT_NE(changed, base);
    changed = base;
    changed.integrations.github.reset();
    EXPECT_NE(changed, base);
    changed = base;
    changed.schemaVersion = 0;
    EXPECT_NE(changed, base);
    EXPECT_EQ(IssuesDocumentModel(base), base);
    EXPECT_NE(IssuesDocumentModel::makeEmpty(), IssuesDocumentModel::makeEmpty());
}

TEST(DocumentModel, MakeEmpty) {
    const IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    EXPECT_EQ(model.schemaVersion, 1);
    EXPECT_TRUE(model.project.name.empty() && model.project.summary.empty());
    EXPECT_FALSE(model.integrations.github || model.integrations.azureDevOps);
    EXPECT_TRUE(model.labels.empty() && model.milestones.empty() && model.people.empty() && model.issues.empty());
    EXPECT_EQ(model.exportSettings.preambleMarkdown, ExportSettings::defaultPreambleMarkdown);
    EXPECT_NE(model.project.id, Uuid());
}

// nextNumber is the largest number plus one: 3, 7, 5 gives 8 and -5 gives -4, while no issues
// gives 1. At the int64 maximum it stays there instead of overflowing.
TEST(DocumentModel, NextNumber) {
    struct Case {
        std::vector<std::int64_t> numbers;
        std::int64_t expected;
    };
    const std::vector<Case> cases{
        {{}, 1},
        {{3, 7, 5}, 8},
        {{-5}, -4},
        {{0}, 1},
        {{std::numeric_limits<std::int64_t>::min()}, std::numeric_limits<std::int64_t>::min() + 1},
        {{1, std::numeric_limits<std::int64_t>::max()}, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        IssuesDocumentModel model;
        for (std::int64_t n : c.numbers) model.issues.push_back(issueWith(n, IssueStatus::resolved));
        EXPECT_EQ(model.nextNumber(), c.expected);
    }
}

TEST(DocumentModel, OpenAndResolvedIssuesKeepDocumentOrder) {
    IssuesDocumentModel model;
    model.issues = {issueWith(1, IssueStatus::resolved), issueWith(2, IssueStatus::open),
                    issueWith(3, IssueStatus::blocked), issueWith(4, IssueStatus::inProgress)};
    // A closedAt date on an open issue does not make it resolved; isResolved follows the status.
    model.issues[1].closedAt = at();
    // openIssues returns pointers into model.issues in document order and skips resolved issues.
    const auto open = model.openIssues();
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0]->number, 2);
    EXPECT_EQ(open[1]->number, 3);
    EXPECT_EQ(open[2]->number, 4);
    const auto resolved = model.resolvedIssues();
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0]->number, 1);
    EXPECT_TRUE(model.issues[0].isResolved());
    EXPECT_FALSE(model.issues[1].isResolved());
}

// Two issues share a UUID and the lookup returns the first. A lower-case literal parses to the
// same id as the upper-case one.
TEST(DocumentModel, IssueWithIdFindsTheFirst) {
    IssuesDocumentModel model;
    model.issues = {issueWith(1, IssueStatus::open, "AAAAAAAA-0000-4000-8000-000000000000"),
                    issueWith(2, IssueStatus::open, "BBBBBBBB-0000-4000-8000-000000000000"),
                    issueWith(3, IssueStatus::open, "BBBBBBBB-0000-4000-8000-000000000000")};
    const Issue* found = model.issueWithID(uuid("bbbbbbbb-0000-4000-8000-000000000000"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->number, 2);
    EXPECT_EQ(model.issueWithID(Uuid::random()), nullptr);
    EXPECT_EQ(model.issues[2].id(), model.issues[1].uuid);
}

TEST(UuidTest, TextForms) {
    const Uuid id = uuid("0a1b2c3d-4e5f-4061-8273-8495a6b7c8d9");
    EXPECT_EQ(id.uuidString(), "0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9");
    // Rejected forms: wrong length, a misplaced hyphen, a non-hex digit, and braces.
    for (const char* bad : {"", "xyz", "0a1b2c3d-4e5f-4061-8273-8495a6b7c8d", "0a1b2c3d-4e5f-4061-8273-8495a6b7c8d9a",
                            "0a1b2c3d4e5f-4061-8273-8495a6b7c8d9-", "0a1b2c3d-4e5f-4061-8273-8495a6b7c8dg",
                            "{0a1b2c3d-4e5f-4061-8273-8495a6b7c8}"})
        EXPECT_FALSE(Uuid::fromString(bad)) << bad;
    const Uuid a = Uuid::random();
    const Uuid b = Uuid::random();
    EXPECT_NE(a, b);
    // A random id has version 4 in the high nibble of byte 6 and the bits 10 at the top of byte 8.
    EXPECT_EQ(a.bytes()[6] >> 4, 4);
    EXPECT_EQ(a.bytes()[8] >> 6, 2);
    EXPECT_EQ(Uuid::fromString(a.uuidString()), a);
    EXPECT_EQ(std::hash<Uuid>{}(id), std::hash<Uuid>{}(uuid("0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9")));
}

// Random bytes are taken from the kernel in blocks; no block may be handed out twice, not across
// refills, not to two threads, not to a parent and its forked child.
TEST(UuidTest, RandomIdentifiersNeverRepeat) {
    std::set<Uuid> seen;
    // Appends count fresh ids to out; each thread fills its own vector, so no locking is needed.
    const auto collect = [](std::vector<Uuid>& out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) out.push_back(Uuid::random());
    };
    std::vector<std::vector<Uuid>> perThread(4);
    {
        std::vector<std::thread> threads;
        for (auto& ids : perThread) threads.emplace_back(collect, std::ref(ids), 2000);
        for (auto& thread : threads) thread.join();
    }
    // After the joins, the main thread draws 2000 more, for 10000 ids in all, and each one must be
    // new.
    collect(perThread[0], 2000);
    for (const auto& ids : perThread)
        for (const Uuid& id : ids) {
            // insert reports false on a repeat, and the message names the repeated id.
            EXPECT_TRUE(seen.insert(id).second) << id.uuidString();
            EXPECT_EQ(id.bytes()[6] >> 4, 4);
            EXPECT_EQ(id.bytes()[8] >> 6, 2);
        }

    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child draws one id and sends its 16 bytes to the parent; _exit ends the child without
    // running exit handlers or test teardown a second time.
    if (child == 0) {
        const Uuid id = Uuid::random();
        const bool written = ::write(channel[1], id.bytes().data(), id.bytes().size()) == 16;
        ::_exit(written ? 0 : 1);
    }
    Uuid::Bytes fromChild{};
    // Blocks until the child has written, and expects one read of all 16 bytes.
    EXPECT_EQ(::read(channel[0], fromChild.data(), fromChild.size()), 16);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(channel[0]);
    ::close(channel[1]);
    // The child's id must differ from the next id the parent draws and from every id drawn before
    // the fork.
    EXPECT_NE(Uuid(fromChild), Uuid::random());
    EXPECT_FALSE(seen.count(Uuid(fromChild)));
}

// Url accepts relative and non-ASCII forms, but not empty text, spaces, tabs or a newline. The
// scheme is lower-cased, a colon after a slash does not make a scheme, and a trailing slash makes
// two URLs unequal.
TEST(UrlTest, TextForms) {
    for (const char* good :
         {"https://example.org/a?b=c#d", "mailto:ana@example.org", "relative/path", "https://例え.jp/パス"})
        EXPECT_TRUE(Url::fromString(good)) << good;
    for (const char* bad : {"", "not a url", "https://x\n", "tab\there"}) EXPECT_FALSE(Url::fromString(bad)) << bad;
    EXPECT_EQ(Url::fromString("HTTPS://Example.org")->scheme(), "https");
    EXPECT_EQ(Url::fromString("relative/path:x")->scheme(), "");
    EXPECT_NE(Url::fromString("https://a/"), Url::fromString("https://a"));
}

} // namespace
