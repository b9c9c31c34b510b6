/*
 * Tests for the issue edit sheet, which edits a draft copy of an issue and turns its list,
 * milestone and estimate text fields back into typed values on save. Recorder supplies save and
 * dismiss callbacks that count their calls. The tests cover seeding the texts, the estimate's
 * format and parse rules, list splitting, save and cancel, and picking a reported day.
 */
#include "SnagwellViews/IssueEditView.h"

#include "RuzezeRev/IssueDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Snagwell;
using namespace RuzezeRev;
using Strings = std::vector<std::string>;

namespace {

// The padded title checks that save leaves the title untrimmed. The 22:00 reported time lets the
// day-picking test see the time of day kept.
Issue sampleIssue() {
    Issue issue;
    issue.uuid = Uuid::random();
    issue.number = 5;
    issue.title = "  padded title ";
    issue.reported = *IssueDate::dateFrom("2024-02-10") + std::chrono::hours(22);
    issue.createdAt = issue.updatedAt = *IssueDate::dateFrom("2024-02-10");
    issue.labels = {"ui", "crash"};
    issue.assignees = {"ana"};
    issue.stepsToReproduce = {"Open", "Save"};
    issue.milestone = "Sprint 4";
    issue.estimate = 2.5;
    issue.comments = {Comment{Uuid::random(), "bo", issue.createdAt, "hi"}};
    issue.relations = {Relation{RelationKind::blocks, Uuid::random()}};
    return issue;
}

// The callbacks capture this, so each view must not outlive its Recorder.
struct Recorder {
    std::vector<Issue> saved;
    int dismissed = 0;
    IssueEditView view(Issue issue) {
        return IssueEditView(
            std::move(issue), [this](const Issue& i) { saved.push_back(i); }, [this] { ++dismissed; });
    }
};

} // namespace

// Steps are joined by newlines and labels by ", ". An absent milestone and estimate seed empty
// text, and a default issue seeds every list empty.
TEST(IssueEditView, SeedsTheTexts) {
    Recorder r;
    const IssueEditView view = r.view(sampleIssue());
    EXPECT_EQ(view.stepsText, "Open\nSave");
    EXPECT_EQ(view.labelsText, "ui, crash");
    EXPECT_EQ(view.assigneesText, "ana");
    EXPECT_EQ(view.milestoneText, "Sprint 4");
    EXPECT_EQ(view.estimateText, "2.5");
    EXPECT_EQ(view.navigationTitle(), "#005");

    Issue empty;
    empty.number = 1000;
    const IssueEditView blank = r.view(empty);
    EXPECT_EQ(blank.stepsText, "");
    EXPECT_EQ(blank.labelsText, "");
    EXPECT_EQ(blank.milestoneText, "");
    EXPECT_EQ(blank.estimateText, "");
    EXPECT_EQ(blank.navigationTitle(), "#1000");
}

// Integral values print without a fraction, and -0 prints as "0". Other values get the shortest
// text that reads back exactly, so 0.1 + 0.2 needs 17 digits. Magnitudes below 1e-4 take an
// exponent. Near 2^63, doubles lie 1024 apart, so twoTo63 - 1024 is the largest double below 2^63
// and the last one written as an integer.
TEST(IssueEditView, FormatEstimate) {
    const double twoTo63 = 9223372036854775808.0;
    const struct {
        std::optional<double> value;
        const char* text;
    } cases[] = {
        {std::nullopt, ""},
        {3.0, "3"},
        {-2.0, "-2"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456.789, "123456.789"},
        // One ten-thousandth itself is written out; only smaller magnitudes take an exponent.
        {0.0001, "0.0001"},
        {-0.0001, "-0.0001"},
        {0.00012, "0.00012"},
        {9.9e-5, "9.9e-05"},
        {1e-5, "1e-05"},
        {-1e-5, "-1e-05"},
        {5e-324, "5e-324"},
        // The signed 64-bit range is written as an integer; beyond it, the shortest text.
        {-twoTo63, "-9223372036854775808"},
        {twoTo63 - 1024, "9223372036854774784"},
        {twoTo63, "9.223372036854776e+18"},
        {12345678901234567168.0, "1.2345678901234567e+19"},
        {-twoTo63 * 2, "-1.8446744073709552e+19"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(IssueEditView::formatEstimate(c.value), c.text) << c.text;
    // Whatever the form, the text reads back as the same number.
    for (double v : {twoTo63, 1e-5, 5e-324, 0.0001, 1.0 / 3.0, 123456.789, -1e300, std::numeric_limits<double>::max()})
        EXPECT_EQ(IssueEditView::parseEstimate(IssueEditView::formatEstimate(v)), v) << v;
}

// Spaces, tabs and no-break spaces around the number are trimmed. A newline, a comma decimal, a
// unit suffix, hex, infinity or nan makes the result absent. Underflow gives 0, while overflow is
// refused.
TEST(IssueEditView, ParseEstimate) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {" 2.5 ", 2.5},
        {"\t2.5\u00a0", 2.5},
        {"1e3", 1000.0},
        {"-1", -1.0},
        {"+4", 4.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"2E-2", 0.02},
        {"1e-400", 0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"2,5", std::nullopt},
        {"2.5h", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"\n2", std::nullopt},
        {"2\n", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"0x1p3", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(IssueEditView::parseEstimate(c.text), c.value) << '"' << c.text << '"';
}

// Pieces are trimmed and empty ones dropped, with order and duplicates kept. The separator is
// matched as a whole character, so CR LF and a comma carrying a combining accent do not split.
TEST(IssueEditView, ParseList) {
    const struct {
        const char* text;
        char32_t separator;
        Strings pieces;
    } cases[] = {
        {" a, ,b ,, c ", U',', {"a", "b", "c"}},
        {"x, x", U',', {"x", "x"}},
        {",", U',', {}},
        {"", U',', {}},
        {"B, a", U',', {"B", "a"}},
        {"one\n   \nthree", U'\n', {"one", "three"}},
        {"one\ntwo\n\n", U'\n', {"one", "two"}},
        {"one\r\ntwo", U'\n', {"one\r\ntwo"}},     // CR LF is one character, not the separator
        {"a,\u0301b,c", U',', {"a,\u0301b", "c"}}, // a comma carrying an accent is no comma
        {"\u00e9t\u00e9;caf\u00e9", U';', {"\u00e9t\u00e9", "caf\u00e9"}},
    };
    for (const auto& c : cases) EXPECT_EQ(IssueEditView::parseList(c.text, c.separator), c.pieces) << c.text;
}

// Save parses every text field, trims the milestone but not the title, and stamps updatedAt. It
// then calls save once and dismiss once, and passes the uuid, comments and relations through
// unchanged.
TEST(IssueEditView, SaveParsesTheTextsAndStampsTheTime) {
    Recorder r;
    Issue original = sampleIssue();
    IssueEditView view = r.view(original);
    view.labelsText = " a, ,b ,, c ";
    view.assigneesText = "x, x";
    view.stepsText = "one\n  \ntwo\n";
    view.milestoneText = "  Sprint 5 ";
    view.estimateText = "1e3";
    view.draft.status = IssueStatus::resolved;
    const Instant before = now();
    view.save();
    ASSERT_EQ(r.saved.size(), 1u);
    EXPECT_EQ(r.dismissed, 1);
    const Issue& saved = r.saved[0];
    EXPECT_EQ(saved.labels, (Strings{"a", "b", "c"}));
    EXPECT_EQ(saved.assignees, (Strings{"x", "x"}));
    EXPECT_EQ(saved.stepsToReproduce, (Strings{"one", "two"}));
    EXPECT_EQ(saved.milestone, "Sprint 5");
    EXPECT_EQ(saved.estimate, 1000.0);
    EXPECT_EQ(saved.title, "  padded title ");
    EXPECT_GE(saved.updatedAt, before);
    // Status alone sets no closing date or resolution kind.
    EXPECT_FALSE(saved.closedAt);
    EXPECT_FALSE(saved.resolutionKind);
    EXPECT_EQ(saved.uuid, original.uuid);
    EXPECT_EQ(saved.comments, original.comments);
    EXPECT_EQ(saved.relations, original.relations);
}

// With nothing edited, the saved issue equals the original except for updatedAt, which save stamps
// afresh.
TEST(IssueEditView, UntouchedSaveChangesOnlyUpdatedAt) {
    Recorder r;
    Issue original = sampleIssue();
    IssueEditView view = r.view(original);
    view.save();
    ASSERT_EQ(r.saved.size(), 1u);
    Issue expected = original;
    expected.updatedAt = r.saved[0].updatedAt;
    EXPECT_EQ(r.saved[0], expected);
    EXPECT_NE(r.saved[0].updatedAt, original.updatedAt);
}

// Seeding joins labels with ", " and save splits them again. So a label holding a comma is split,
// padding is trimmed and an empty label is dropped.
TEST(IssueEditView, ListTextsMayChangeOddElementsOnSave) {
    Recorder r;
    Issue issue = sampleIssue();
    issue.labels = {"a,b", " padded ", ""};
    IssueEditView view = r.view(issue);
    EXPECT_EQ(view.labelsText, "a,b,  padded , ");
    view.save();
    EXPECT_EQ(r.saved.at(0).labels, (Strings{"a", "b", "padded"}));
}

// A whitespace-only milestone and an unparsable estimate are saved as absent rather than stopping
// the save.
TEST(IssueEditView, BlankMilestoneAndBadEstimateBecomeAbsent) {
    Recorder r;
    IssueEditView view = r.view(sampleIssue());
    view.milestoneText = " \t ";
    view.estimateText = "2,5";
    view.save();
    EXPECT_FALSE(r.saved.at(0).milestone);
    EXPECT_FALSE(r.saved.at(0).estimate);
}

// Cancel dismisses without calling save, so edits to the draft are dropped.
TEST(IssueEditView, CancelHandsNothingBack) {
    Recorder r;
    IssueEditView view = r.view(sampleIssue());
    view.draft.title = "edited";
    view.cancel();
    EXPECT_TRUE(r.saved.empty());
    EXPECT_EQ(r.dismissed, 1);
}

// reportedDay reads the UTC day, so 22:00 on 10 February still counts as that day. Picking a new
// day moves the date and keeps the 22 hours since midnight.
TEST(IssueEditView, PickingADayKeepsTheTimeOfDay) {
    Recorder r;
    IssueEditView view = r.view(sampleIssue()); // 2024-02-10 22:00 UTC
    using namespace std::chrono;
    EXPECT_EQ(view.reportedDay(), year_month_day(2024y, February, 10d));
    view.pickReportedDay(year_month_day(2023y, December, 31d));
    EXPECT_EQ(IssueDate::stringFrom(view.draft.reported), "2023-12-31");
    EXPECT_EQ(view.draft.reported - IssueDate::startOfDay(view.draft.reported), hours(22));
}
