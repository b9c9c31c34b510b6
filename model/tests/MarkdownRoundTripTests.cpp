/*
 * Exports a model with IssuesMarkdownSerializer and reads the text back with
 * LegacyMarkdownImporter, checking which fields survive. cleanDocument holds only values the log
 * can carry exactly, and expectKeptFields compares them one by one. WhatTheLogCannotHold records
 * how other values are reshaped or lost, and the last test shows rule and heading lines inside a
 * text ending an issue. Import creates new uuids, comment ids and timestamps, so those are checked
 * only for being different or within a time range.
 */
#include "MarkdownFixtures.h"

#include "RuzezeRev/IssueDate.h"
#include "RuzezeRev/IssuesMarkdownSerializer.h"
#include "RuzezeRev/LegacyMarkdownImporter.h"

#include <gtest/gtest.h>

using namespace RuzezeRev;
using namespace MarkdownFixtures;

namespace {

IssuesDocumentModel roundTrip(const IssuesDocumentModel& model) {
    // Import runs on exactly the exported text, so anything the export omits or reshapes shows up
    // in the returned model.
    return LegacyMarkdownImporter().importDocument(IssuesMarkdownSerializer::exportMarkdown(model));
}

IssuesDocumentModel cleanDocument() {
    Issue bug = issue(12,
                      "Crash on save \xE2\x80\x94 \xC3\xA9"
                      "diteur",
                      IssueStatus::inProgress);
    bug.type = IssueType::bug;
    bug.priority = IssuePriority::high;
    bug.reportedBy = "ana";
    bug.area = "Editor";
    bug.labels = {"crash", "ui"};
    bug.assignees = {"bo", "cy"};
    bug.milestone = "1.2";
    // Estimates 0.25, 8 and 1e-05 cover the plain, integer and exponent texts, and each must read
    // back as the same double.
    bug.estimate = 0.25;
    bug.description = "It crashes.\n\n  Indented second paragraph.";
    bug.stepsToReproduce = {"Open a file", "Save it"};
    bug.environment = "Debian 12\nWayland";
    bug.notes = "Null pointer.";
    bug.resolution = "";
    // Export indents later comment lines by two spaces and import strips exactly two, so the
    // indented line survives.
    bug.comments = {Comment{Uuid::random(), "qa", utc(2024, 1, 2), "Seen it.\nTwice.\n\n  Indented."},
                    Comment{Uuid::random(), "ana", utc(2024, 1, 3), "Thanks"}};

    Issue feature = issue(1234, "Dark mode", IssueStatus::blocked);
    feature.type = IssueType::feature;
    feature.priority = IssuePriority::low;
    feature.estimate = 8;

    Issue done = issue(3, "Typo", IssueStatus::resolved);
    done.type = IssueType::question;
    done.priority = IssuePriority::critical;
    done.resolution = "Fixed the typo.";
    done.estimate = 1e-05;

    // The default preamble ends in a line feed, so "## Open" starts its own line and the import
    // keeps the preamble.
    IssuesDocumentModel model = document({bug, done, feature}, std::string(ExportSettings::defaultPreambleMarkdown));
    // Export keeps only the GMT day and import reads it back as that day's start, so reported is
    // set to midnight first to compare equal.
    for (Issue& i : model.issues) i.reported = IssueDate::startOfDay(i.reported);
    return model;
}

void expectKeptFields(const Issue& back, const Issue& original) {
    EXPECT_EQ(back.number, original.number);
    EXPECT_EQ(back.title, original.title);
    EXPECT_EQ(back.type, original.type);
    EXPECT_EQ(back.priority, original.priority);
    EXPECT_EQ(back.status, original.status);
    EXPECT_EQ(back.reported, original.reported);
    EXPECT_EQ(back.reportedBy, original.reportedBy);
    EXPECT_EQ(back.area, original.area);
    EXPECT_EQ(back.labels, original.labels);
    EXPECT_EQ(back.assignees, original.assignees);
    EXPECT_EQ(back.milestone, original.milestone);
    EXPECT_EQ(back.estimate, original.estimate);
    EXPECT_EQ(back.description, original.description);
    EXPECT_EQ(back.stepsToReproduce, original.stepsToReproduce);
    EXPECT_EQ(back.environment, original.environment);
    EXPECT_EQ(back.notes, original.notes);
    EXPECT_EQ(back.resolution, original.resolution);
    ASSERT_EQ(back.comments.size(), original.comments.size());
    for (std::size_t c = 0; c < back.comments.size(); ++c) {
        EXPECT_EQ(back.comments[c].author, original.comments[c].author);
        EXPECT_EQ(back.comments[c].createdAt, original.comments[c].createdAt);
        EXPECT_EQ(back.comments[c].body, original.comments[c].body);
        // Comments get new ids on import.
        EXPECT_NE(back.comments[c].id, original.comments[c].id);
    }
}

} // namespace

TEST(MarkdownRoundTrip, ExportedDocumentComesBackWithItsIssues) {
    const IssuesDocumentModel model = cleanDocument();
    const Instant before = now();
    const IssuesDocumentModel back = roundTrip(model);

    EXPECT_EQ(back.exportSettings.preambleMarkdown, model.exportSettings.preambleMarkdown);
    ASSERT_EQ(back.issues.size(), 3u);
    // Open issues first, then resolved ones, each in document order.
    const std::vector<const Issue*> expectedOrder = {&model.issues[0], &model.issues[2], &model.issues[1]};
    for (std::size_t i = 0; i < back.issues.size(); ++i) {
        SCOPED_TRACE(i);
        const Issue& original = *expectedOrder[i];
        const Issue& returned = back.issues[i];
        expectKeptFields(returned, original);
        // Uuids and timestamps are created afresh, so they are checked only for being different
        // and within range.
        EXPECT_NE(returned.uuid, original.uuid);
        EXPECT_GE(returned.createdAt, before);
        EXPECT_EQ(returned.updatedAt, returned.createdAt);
    }
    // Exporting again gives the same text, byte for byte.
    EXPECT_EQ(IssuesMarkdownSerializer::exportMarkdown(back), IssuesMarkdownSerializer::exportMarkdown(model));
}

TEST(MarkdownRoundTrip, WhatTheLogCannotHold) {
    // The heading carries "-05", but only 5 comes back. The leading space, dash and strike markers
    // of the title are lost along with the text after them, leaving "Struck".
    Issue messy = issue(-5, " - ~~Struck~~ title", IssueStatus::resolved);
    messy.reported = utc(2025, 3, 7, 23, 30);
    messy.resolutionKind = ResolutionKind::wontFix;
    messy.closedAt = utc(2025, 3, 8);
    messy.relations = {Relation{RelationKind::blocks, Uuid::random()}};
    messy.remoteLinks = {RemoteLink{RemoteProvider::azureDevOps(), "42", std::nullopt, std::nullopt, std::nullopt}};
    // Labels are joined with ", " and then split and trimmed. Their padding, the empty label and
    // the comma inside "b,c" do not survive, giving a, b, c.
    messy.labels = {" a ", "", "b,c"};
    // A single empty assignee and an empty milestone both give empty text, so their bullets are
    // omitted and read back as none.
    messy.assignees = {""};
    messy.milestone = "";
    messy.estimate = -1.5e-07;
    messy.description = "\n\n  Text  \n\n";
    // Steps are trimmed, the empty step is dropped and the two-line step is joined with a space.
    // "3. numbered" survives because the export puts its own number in front.
    messy.stepsToReproduce = {" first ", "", "two\nlines", "3. numbered"};
    // A line opening with bold text becomes a section on import, so it ends up in notes as
    // "**Bold**" without the rest of its line.
    messy.notes = "Before\n**Bold** rest of line\nAfter";
    // The 18:00 time is lost to the date. The body's first line is trimmed, while the second keeps
    // its own two-space indent.
    messy.comments = {Comment{Uuid::random(), "qa", utc(2024, 1, 2, 18), " first \n  second\nthird"}};
    IssuesDocumentModel model = document({messy}, "# Preamble without a final line feed");
    // Project name and label definitions are not part of the export.
    model.project.name = "Lost";
    model.labels = {LabelDefinition{"a", std::nullopt, ""}};

    const IssuesDocumentModel back = roundTrip(model);
    ASSERT_EQ(back.issues.size(), 1u);
    const Issue& i = back.issues[0];
    EXPECT_EQ(back.exportSettings.preambleMarkdown, ""); // the heading shares the preamble's last line
    EXPECT_EQ(back.project.name, "");
    EXPECT_TRUE(back.labels.empty());

    EXPECT_EQ(i.number, 5);
    EXPECT_EQ(i.title, "Struck");
    EXPECT_EQ(i.status, IssueStatus::resolved);
    // 23:30 GMT on the 7th prints as the 7th and comes back as that day's midnight.
    EXPECT_EQ(i.reported, utc(2025, 3, 7));
    EXPECT_FALSE(i.resolutionKind || i.closedAt);
    EXPECT_TRUE(i.relations.empty());
    EXPECT_TRUE(i.remoteLinks.empty());
    EXPECT_EQ(i.labels, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(i.assignees.empty());
    EXPECT_FALSE(i.milestone.has_value());
    EXPECT_EQ(i.estimate, -1.5e-07);
    EXPECT_EQ(i.description, "  Text  ");
    EXPECT_EQ(i.stepsToReproduce, (std::vector<std::string>{"first", "two lines", "3. numbered"}));
    EXPECT_EQ(i.notes, "Before\n\n**Bold**\n\nAfter");
    ASSERT_EQ(i.comments.size(), 1u);
    EXPECT_EQ(i.comments[0].createdAt, utc(2024, 1, 2));
    EXPECT_EQ(i.comments[0].body, "first\n  second\nthird");
}

// A "---" line or a level-two heading inside a text ends that issue's body on import, so the text
// after it is lost.
TEST(MarkdownRoundTrip, RuleAndSectionLinesInATextEndTheIssue) {
    Issue a = issue(1, "A");
    a.description = "keep\n---\nlost";
    Issue b = issue(2, "B");
    b.notes = "keep\n## Heading\nlost";
    const IssuesDocumentModel back = roundTrip(document({a, b}));
    ASSERT_EQ(back.issues.size(), 2u);
    EXPECT_EQ(back.issues[0].description, "keep");
    EXPECT_EQ(back.issues[1].notes, "keep");
}
