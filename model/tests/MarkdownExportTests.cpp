/*
 * Checks the exact markdown text that IssuesMarkdownSerializer::exportMarkdown produces: the
 * default preamble, the Open and Resolved sections, the line layout of one issue block, and the
 * two number formatters in MarkdownNumberText. Documents are built with the MarkdownFixtures
 * helpers. blockOf strips the fixed section frame so that a test compares only one issue's text.
 * minimalBlock holds the bullet lines that every issue gets, whatever its optional fields hold.
 * Expected strings are compared byte for byte, so any change to spacing, line feeds or bullet
 * order in the serializer shows up here.
 */
#include "MarkdownFixtures.h"
#include "MarkdownNumberText.h"

#include "RuzezeRev/IssuesMarkdownSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace RuzezeRev;
using namespace MarkdownFixtures;

namespace {

std::string exportOf(const IssuesDocumentModel& model) { return IssuesMarkdownSerializer::exportMarkdown(model); }

// The export of a document holding just this one open issue, without the frame around it.
std::string blockOf(const Issue& single) {
    // The fixture's preamble defaults to empty, so the export begins directly with the Open
    // heading and this issue is the only open block. The Resolved section then shows its
    // empty-section placeholder.
    const std::string text = exportOf(document({single}));
    const std::string head = "## Open\n\n";
    const std::string tail = "\n\n---\n\n## Resolved\n\n_No resolved issues._\n";
    // EXPECT is used rather than ASSERT because gtest's fatal assertions only compile in functions
    // returning void. A mismatch prints the whole export.
    EXPECT_TRUE(text.starts_with(head)) << text;
    EXPECT_TRUE(text.ends_with(tail)) << text;
    // What remains is the block with no line feed after its last line, because the tail's leading
    // "\n\n" supplies the line end and the blank line. For example, issue(1, "") yields the
    // heading line followed by minimalBlock.
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

// Type Task, Priority Medium and Status Open are the values a fixture issue starts with, and the
// date is the fixture's reported day. Reported by and Area are written even when empty, leaving a
// trailing space. Optional bullets that follow begin with their own "\n", so Area has none here.
// The leading "\n\n" ends the heading line and adds the blank line after it.
const std::string minimalBlock = "\n\n- **Type:** Task\n- **Priority:** Medium\n- **Status:** Open\n"
                                 "- **Reported:** 2024-03-05\n- **Reported by:** \n- **Area:** ";

} // namespace

// makeEmpty's stored preamble already ends in a rule and one line feed, and the serializer adds
// nothing before "## Open", so no blank line separates them.
TEST(MarkdownExport, EmptyDocumentWithDefaultPreamble) {
    const IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    EXPECT_EQ(exportOf(model), "# Issues\n\nA running log of known issues, bugs, and feature requests.\n\n"
                               "> **Note:** This file is a markdown export from an Snagwell document. The source of\n"
                               "> truth is the `.issues` document, stored as JSON and managed through the Snagwell\n"
                               "> app. Edit issues in the app, not in this file.\n\n---\n"
                               "## Open\n\n_No open issues._\n\n---\n\n## Resolved\n\n_No resolved issues._\n");
}

// The preamble is copied verbatim with no separator added. A preamble without a final line feed
// therefore shares its last line with the Open heading, as "# Log## Open" shows.
TEST(MarkdownExport, PreambleIsWrittenAsStored) {
    EXPECT_EQ(exportOf(document({}, "")),
              "## Open\n\n_No open issues._\n\n---\n\n## Resolved\n\n_No resolved issues._\n");
    EXPECT_EQ(exportOf(document({}, "# Log")),
              "# Log## Open\n\n_No open issues._\n\n---\n\n## Resolved\n\n_No resolved issues._\n");
}

TEST(MarkdownExport, IssueWithEveryLine) {
    Issue full = issue(7, "Crash on save", IssueStatus::inProgress);
    full.type = IssueType::bug;
    full.priority = IssuePriority::critical;
    full.resolutionKind = ResolutionKind::fixed; // never written
    full.reportedBy = "ana";
    full.area = "Editor";
    full.labels = {"crash", "ui"};
    full.assignees = {"bo"};
    full.milestone = "1.2";
    full.estimate = 2.5;
    full.description = "Saving crashes.\nEvery time.";
    full.stepsToReproduce = {"Open a file", "Press \xE2\x8C\x98S"};
    full.environment = "Debian 12";
    full.notes = "Null pointer in the writer.";
    full.resolution = "Checked the pointer.";
    // The second comment has an empty author and an empty body. Its line is still written, with
    // empty bold markers and a trailing space after the colon.
    full.comments = {Comment{Uuid::random(), "qa", utc(2024, 1, 2, 23, 59, 59), "Seen it.\nTwice."},
                     Comment{Uuid::random(), "", utc(2024, 1, 3), ""}};
    // Bullets come in a fixed order, and each text section is a blank line, a bold name, a blank
    // line, then the text as stored. Steps are numbered from 1, and a comment line shows only the
    // date of its instant, so 23:59:59 still prints 2024-01-02. Later lines of a comment body get
    // a two-space indent. The Resolution section is written for an in-progress issue too, so the
    // status alone does not hide it.
    EXPECT_EQ(blockOf(full), "### #007 \xE2\x80\x94 Crash on save\n"
                             "\n"
                             "- **Type:** Bug\n"
                             "- **Priority:** Critical\n"
                             "- **Status:** In Progress\n"
                             "- **Reported:** 2024-03-05\n"
                             "- **Reported by:** ana\n"
                             "- **Area:** Editor\n"
                             "- **Labels:** crash, ui\n"
                             "- **Assignees:** bo\n"
                             "- **Milestone:** 1.2\n"
                             "- **Estimate:** 2.5\n"
                             "\n**Description**\n\nSaving crashes.\nEvery time.\n"
                             "\n**Steps to reproduce**\n\n1. Open a file\n2. Press \xE2\x8C\x98S\n"
                             "\n**Environment**\n\nDebian 12\n"
                             "\n**Notes / Investigation**\n\nNull pointer in the writer.\n"
                             "\n**Resolution**\n\nChecked the pointer.\n"
                             "\n**Comments**\n\n"
                             "- **qa** (2024-01-02): Seen it.\n"
                             "  Twice.\n"
                             "- **** (2024-01-03): ");
}

// An empty title still leaves the space after the separator bytes in the heading line.
TEST(MarkdownExport, MinimalIssueKeepsReporterAndAreaLines) {
    EXPECT_EQ(blockOf(issue(1, "")), "### #001 \xE2\x80\x94 " + minimalBlock);
}

// A Labels or Milestone bullet appears exactly when its joined text is non-empty, whatever the
// vector or optional holds.
TEST(MarkdownExport, OptionalBulletsFollowTheJoinedText) {
    struct Case {
        std::vector<std::string> labels;
        std::optional<std::string> milestone;
        std::string expectedTail;
    };
    // Traced cases: {""} joins to "" and is omitted, while {"", ""} joins to ", " and is written.
    // An empty milestone string is omitted just like nullopt. "x,y" is joined unchanged, with no
    // escaping of its comma.
    const std::vector<Case> cases = {
        {{}, std::nullopt, ""},
        {{""}, std::string(), ""},
        {{"a", ""}, std::nullopt, "\n- **Labels:** a, "},
        {{"", ""}, std::nullopt, "\n- **Labels:** , "},
        {{"x,y"}, std::string("M"), "\n- **Labels:** x,y\n- **Milestone:** M"},
    };
    for (const Case& c : cases) {
        Issue one = issue(1, "T");
        one.labels = c.labels;
        one.milestone = c.milestone;
        EXPECT_EQ(blockOf(one), "### #001 \xE2\x80\x94 T" + minimalBlock + c.expectedTail);
    }
}

// Nothing is trimmed here. A description of just "\n" still makes a section, and the notes keep
// their "\r" and final line feed. An empty step prints "1. " and the second line of a step is not
// indented, while every later comment line gets two spaces, even an empty one.
TEST(MarkdownExport, TextBlocksStepsAndCommentsAreCutOnlyAsDefined) {
    Issue one = issue(1, "T");
    one.description = "\n";
    one.notes = "a\r\nb\n";
    one.stepsToReproduce = {"", "two\nlines"};
    one.comments = {Comment{Uuid::random(), "me", utc(2024, 2, 29), "x\n\ny"}};
    // Each section's text is written without a line feed of its own, and the next section starts
    // with "\n\n". A text ending in "\n" therefore gives three line feeds before the next bold
    // name.
    EXPECT_EQ(blockOf(one), "### #001 \xE2\x80\x94 T" + minimalBlock +
                                "\n\n**Description**\n\n\n"
                                "\n\n**Steps to reproduce**\n\n1. \n2. two\nlines"
                                "\n\n**Notes / Investigation**\n\na\r\nb\n"
                                "\n\n**Comments**\n\n- **me** (2024-02-29): x\n  \n  y");
}

// Open and Blocked issues go under Open and Resolved ones under Resolved, each group keeping
// document order. Blocks are separated by one blank line, and the export ends with a single line
// feed.
TEST(MarkdownExport, SectionsSplitByStatusInDocumentOrder) {
    Issue a = issue(1, "A", IssueStatus::resolved);
    Issue b = issue(2, "B", IssueStatus::blocked);
    Issue c = issue(3, "C", IssueStatus::open);
    Issue d = issue(4, "D", IssueStatus::resolved);
    const std::string block = minimalBlock;
    auto statusOf = [&](const Issue& i, const std::string& status) {
        // The "#00" prefix only works for one-digit numbers, which holds for 1 to 4 here.
        std::string text = "### #00" + std::to_string(i.number) + " \xE2\x80\x94 " + i.title + block;
        // Finds the status value, which is the only "Open" followed directly by the Reported
        // bullet, and swaps its four characters for the wanted status.
        text.replace(text.find("Open\n- **Reported:**"), 4, status);
        return text;
    };
    EXPECT_EQ(exportOf(document({a, b, c, d})), "## Open\n\n" + statusOf(b, "Blocked") + "\n\n" + statusOf(c, "Open") +
                                                    "\n\n---\n\n## Resolved\n\n" + statusOf(a, "Resolved") + "\n\n" +
                                                    statusOf(d, "Resolved") + "\n");
}

// Only the GMT calendar day of the instant is printed. 22:00 plus five hours is 03:00 on the 8th,
// while 23:59:59 stays on the 7th, so no local zone is applied.
TEST(MarkdownExport, ReportedIsTheGmtDay) {
    Issue late = issue(1, "T");
    late.reported = utc(2025, 3, 7, 22) + hours(5); // 22:00 in a zone five hours behind GMT
    EXPECT_NE(blockOf(late).find("- **Reported:** 2025-03-08\n"), std::string::npos);
    late.reported = utc(2025, 3, 7, 23, 59, 59);
    EXPECT_NE(blockOf(late).find("- **Reported:** 2025-03-07\n"), std::string::npos);
}

// The text has at least three characters, counting the minus sign: -5 becomes "-05", while -50
// needs no padding. Wider values, up to both int64 limits, print in full.
TEST(MarkdownExport, IssueNumbersPadLikePercent03d) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {7, "007"},
        {0, "000"},
        {-5, "-05"},
        {-50, "-50"},
        {-123, "-123"},
        {99, "099"},
        {1234, "1234"},
        {5'000'000'000, "5000000000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [number, text] : cases) {
        std::string out;
        // The function appends, so out starts empty for each case.
        MarkdownNumberText::appendIssueNumber(out, number);
        EXPECT_EQ(out, text) << number;
    }
    // An issue's heading uses the same number text, here for a value that does not fit in 32 bits.
    EXPECT_TRUE(blockOf(issue(5'000'000'000, "Big")).starts_with("### #5000000000 \xE2\x80\x94 Big\n"));
}

// Integral values within the int64 range print as integers with no point, as 1e16 and -2^63 show,
// and -0.0 prints as "0". From 2^63 upward they switch to exponent form. Other values use the
// shortest digits that read back to the same double. These digits are plain down to 0.0001 and in
// exponent form below it, so 0.00001 is "1e-05", with a signed exponent of at least two digits.
// Infinities and NaN print as "inf", "-inf" and "nan".
TEST(MarkdownExport, EstimateTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, std::string>> cases = {
        {2.0, "2"},
        {-2.0, "-2"},
        {-0.0, "0"},
        {0.0, "0"},
        {3.0, "3"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {12.25, "12.25"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1e-05"},
        {-0.00001, "-1e-05"},
        {0.00009999999999999999, "9.999999999999999e-05"},
        {1.5e-7, "1.5e-07"},
        {5e-324, "5e-324"},
        {1234567.5, "1234567.5"},
        {1e16, "10000000000000000"},
        {4503599627370495.5, "4503599627370495.5"},
        {9223372036854774784.0, "9223372036854774784"}, // the largest double below 2^63
        {-9223372036854775808.0, "-9223372036854775808"},
        {9223372036854775808.0, "9.223372036854776e+18"},
        {-9223372036854777856.0, "-9.223372036854778e+18"},
        {1e20, "1e+20"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.30000000000000004, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::nan(""), "nan"},
    };
    // Each failing case is labelled with its expected text.
    for (const auto& [value, text] : cases) EXPECT_EQ(MarkdownNumberText::estimateText(value), text) << text;

    Issue zero = issue(1, "T");
    zero.estimate = 0.0;
    // An estimate of 0 is still written, so the bullet depends only on the optional holding a
    // value. It follows Area as the block's last line.
    EXPECT_TRUE(blockOf(zero).ends_with("- **Area:** \n- **Estimate:** 0"));
}
