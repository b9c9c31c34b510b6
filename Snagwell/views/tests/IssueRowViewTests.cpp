/*
 * Checks how IssueRowView presents one issue: the zero-padded number, the fallback title, the type
 * and priority icons with their tints and accessibility labels, and differsFrom. differsFrom must
 * report a change only when a field the row actually draws has changed. Every check builds the
 * view straight from a plain Issue value, so no document, store or display is involved.
 */
#include "SnagwellViews/IssueRowView.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using RuzezeRev::Issue;
using Snagwell::IssueRowView;

TEST(IssueRowView, NumbersHaveAtLeastThreeZeroPaddedDigits) {
    struct Case {
        std::int64_t number;
        const char* text;
    };
    // The width of three includes a minus sign, so -5 becomes "#-05" rather than "#-005", and 1234
    // keeps all four digits. The two limits check that the most negative value is printed in full
    // without overflowing when its sign is handled.
    for (const Case& test : {Case{0, "#000"}, Case{7, "#007"}, Case{42, "#042"}, Case{1234, "#1234"}, Case{-5, "#-05"},
                             Case{std::numeric_limits<std::int64_t>::max(), "#9223372036854775807"},
                             Case{std::numeric_limits<std::int64_t>::min(), "#-9223372036854775808"}})
        EXPECT_EQ(IssueRowView::formatNumber(test.number), test.text) << test.number;
}

TEST(IssueRowView, ShowsUntitledOnlyForAnEmptyTitle) {
    Issue issue;
    EXPECT_EQ(IssueRowView(issue).titleText(), "Untitled");
    // A title made only of spaces is not treated as empty: only a truly empty string falls back to
    // "Untitled".
    issue.title = "  ";
    EXPECT_EQ(IssueRowView(issue).titleText(), "  ");
}

TEST(IssueRowView, DrawsTypeAndPriorityWithTheirSymbolsAndLabels) {
    Issue issue;
    issue.type = RuzezeRev::IssueType::bug;
    issue.priority = RuzezeRev::IssuePriority::critical;
    const IssueRowView row(issue);
    EXPECT_EQ(row.typeIcon().symbol, "ladybug.fill");
    EXPECT_EQ(row.typeIcon().tint, Platform::NamedColor::pink);
    EXPECT_EQ(row.priorityIcon().symbol, "exclamationmark.octagon.fill");
    EXPECT_EQ(row.priorityIcon().tint, Platform::NamedColor::red);
    EXPECT_EQ(row.typeAccessibilityLabel(), "Bug");
    EXPECT_EQ(row.priorityAccessibilityLabel(), "Priority Critical");

    // Only the priority changes here, so the secondary tint belongs to low priority alone and
    // cannot come from the bug type.
    issue.priority = RuzezeRev::IssuePriority::low;
    EXPECT_EQ(IssueRowView(issue).priorityIcon().tint, Platform::NamedColor::secondary);
}

TEST(IssueRowView, DiffersOnlyWhenADrawnFieldChanges) {
    Issue issue;
    issue.title = "row";
    const IssueRowView row(issue);
    // Notes and status are not drawn by the row, so changing both must not count as a difference;
    // otherwise rows would be rebuilt for edits they never show.
    Issue notes = issue;
    notes.notes = "not drawn";
    notes.status = RuzezeRev::IssueStatus::blocked;
    EXPECT_FALSE(row.differsFrom(notes));
    // Each captureless lambda changes exactly one drawn field on a fresh copy, so a failure points
    // at a single field. Captureless lambdas convert to plain function pointers, which lets them
    // share one vector type.
    for (auto change :
         std::vector<void (*)(Issue&)>{[](Issue& i) { i.title = "other"; }, [](Issue& i) { i.number = 2; },
                                       [](Issue& i) { i.type = RuzezeRev::IssueType::bug; },
                                       [](Issue& i) { i.priority = RuzezeRev::IssuePriority::high; }}) {
        Issue changed = issue;
        change(changed);
        EXPECT_TRUE(row.differsFrom(changed));
    }
}

} // namespace
