/*
 * Checks how LegacyMarkdownImporter::importDocument turns a markdown issue log into a new
 * IssuesDocumentModel, and which texts it rejects. The cases show two modes. When a line reads "##
 * Open" or the Known Issues heading, the text above it is kept as the preamble and only "### #N"
 * headings make issues. With other level-two headings only, section mode applies: each section
 * sets a type and unnumbered headings take a counter. Under each heading, field bullets,
 * bold-named sections, steps and comments are parsed. issueFromBody places a body under one
 * open-mode heading so that most tests can look at a single issue.
 */
#include "MarkdownFixtures.h"

#include "RuzezeRev/IssueDate.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/LegacyMarkdownImporter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace RuzezeRev;
using namespace MarkdownFixtures;

namespace {

IssuesDocumentModel importOf(std::string_view text) { return LegacyMarkdownImporter().importDocument(text); }

// The one issue of "## Open" followed by a heading and these body lines.
Issue issueFromBody(const std::string& body) {
    // The heading "### #1 T" under "## Open" puts the importer in open-section mode, so the body's
    // fields, sections and free text all land on one issue.
    const IssuesDocumentModel model = importOf("## Open\n### #1 T\n" + body);
    EXPECT_EQ(model.issues.size(), 1u);
    // Returns a default Issue when nothing was imported, so the caller's checks fail instead of
    // reading from an empty vector.
    return model.issues.empty() ? Issue{} : model.issues.front();
}

std::vector<std::int64_t> numbersOf(const IssuesDocumentModel& model) {
    std::vector<std::int64_t> numbers;
    for (const Issue& i : model.issues) numbers.push_back(i.number);
    return numbers;
}

std::vector<std::string> titlesOf(const IssuesDocumentModel& model) {
    std::vector<std::string> titles;
    for (const Issue& i : model.issues) titles.push_back(i.title);
    return titles;
}

} // namespace

TEST(MarkdownImport, TextWithoutSectionHeadingFails) {
    // None of these texts has a line starting with "## " after optional indentation. A single
    // hash, a missing space, an empty text and an issue heading alone all throw.
    for (std::string_view text : {"", "### #1 Crash\n- **Type:** Bug\n", "#Open\n", " # Open", "##Open"}) {
        try {
            importOf(text);
            ADD_FAILURE() << "imported: " << text;
        } catch (const IssuesError& error) {
            EXPECT_EQ(error, IssuesError::missingOpenSection());
            EXPECT_EQ(error.errorDescription(),
                      "The markdown file does not contain an \"## Open\" section and cannot be imported.");
        }
    }
}

TEST(MarkdownImport, OpenSectionModeKeepsThePreamble) {
    // Leading spaces and a tab before "## Open" still count. The preamble is everything before
    // that line, with its line feeds kept.
    const IssuesDocumentModel model = importOf(
        "# Log\n\nIntro\n \t## Open\n### #3 First\n- **Status:** Resolved\n\n---\n\n## Resolved\n\n### #9 Second\n");
    EXPECT_EQ(model.exportSettings.preambleMarkdown, "# Log\n\nIntro\n");
    EXPECT_EQ(numbersOf(model), (std::vector<std::int64_t>{3, 9}));
    // Status comes only from the bullet. #9 sits under "## Resolved" yet reads as open, and #3
    // under Open reads as resolved.
    EXPECT_EQ(model.issues[0].status, IssueStatus::resolved);
    EXPECT_EQ(model.issues[1].status, IssueStatus::open);
    // Everything the log cannot hold keeps a new document's values: schema 1, an empty project,
    // default integrations, and no labels, milestones or people.
    EXPECT_EQ(model.schemaVersion, 1);
    EXPECT_EQ(model.project.name, "");
    EXPECT_EQ(model.project.summary, "");
    EXPECT_EQ(model.integrations, IntegrationSettings{});
    EXPECT_TRUE(model.labels.empty() && model.milestones.empty() && model.people.empty());

    // With nothing above the heading the preamble is empty. A text with no "###" line gives no
    // issues.
    EXPECT_EQ(importOf("## Open").exportSettings.preambleMarkdown, "");
    EXPECT_TRUE(importOf("Head\n## Open").issues.empty());
    EXPECT_EQ(importOf("Head\n## Open").exportSettings.preambleMarkdown, "Head\n");
    // The preamble ends at whichever comes first of "## Open" and the Known Issues heading.
    EXPECT_EQ(importOf("A\n## Known Issues\nB\n## Open\n").exportSettings.preambleMarkdown, "A\n");
    EXPECT_EQ(importOf("A\n## Open\nB\n## Known Issues\n").exportSettings.preambleMarkdown, "A\n");
    // KELVIN SIGN is canonically the letter K.
    EXPECT_EQ(importOf("A\n## \xE2\x84\xAAnown Issues\n").exportSettings.preambleMarkdown, "A\n");
}

TEST(MarkdownImport, OpenSectionModeSkipsUnnumberedHeadingsAndIgnoresStrikeThrough) {
    const IssuesDocumentModel model =
        importOf("## Open\n### Unnumbered\n- **Status:** Blocked\n### #4 ~~Done~~ \xE2\x9C\x93\n### \n### #5 Next\n");
    EXPECT_EQ(numbersOf(model), (std::vector<std::int64_t>{4, 5}));
    EXPECT_EQ(model.issues[0].title, "Done");
    EXPECT_EQ(model.issues[0].status, IssueStatus::open);
    EXPECT_EQ(model.issues[0].type, IssueType::task);
    EXPECT_EQ(model.issues[1].status, IssueStatus::open);
}

// The counter rises by one per heading and jumps to a heading's own number when that is larger;
// unnumbered headings take the counter. For "#10 A, B, #3 C, #3 D, E" it reads 10, 11, 12, 13, 14,
// so C and D keep 3 and E gets 14. A number beyond int64 counts as no number, and once at int64
// max the counter stays there.
TEST(MarkdownImport, SectionModeNumbersWithTheCounter) {
    const std::vector<std::pair<std::string, std::vector<std::int64_t>>> cases = {
        {"## Log\n### A\n### B\n### #1 C\n### D\n", {1, 2, 1, 4}},
        {"## Log\n### #10 A\n### B\n### #3 C\n### #3 D\n### E\n", {10, 11, 3, 3, 14}},
        {"## Log\n### #9223372036854775808 Over\n### B\n", {1, 2}},
        {"## Log\n### #9223372036854775807 Max\n### B\n### C\n",
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::max()}},
        {"## Log\n### \n### #0 Zero\n", {1, 0}},
    };
    for (const auto& [text, numbers] : cases) EXPECT_EQ(numbersOf(importOf(text)), numbers) << text;
    // An empty heading still makes an issue, with an empty title.
    EXPECT_EQ(titlesOf(importOf("## Log\n### \n")), (std::vector<std::string>{""}));
}

TEST(MarkdownImport, SectionModeTypesAndResolvedTitles) {
    // "## open" in lower case is not the exact Open heading, so the text is read in section mode.
    // "### Above" comes before any section and is ignored, which leaves seven issues. Section
    // names are matched regardless of case and leading spaces.
    const IssuesDocumentModel model = importOf("### Above\n"
                                               "## open\n### Plain\n"
                                               "## Bugs\n### ~~Gone~~ Fixed in 2.0\n- **Status:** Blocked\n"
                                               "## ENHANCEMENTS\n### Wish\n"
                                               "## Feature requests\n### Wish 2\n- **Type:** Epic\n"
                                               "  ## Questions\n### Why\n"
                                               "## Tasks\n### Chore\n");
    ASSERT_EQ(model.issues.size(), 7u);
    EXPECT_EQ(model.exportSettings.preambleMarkdown, "");
    const std::vector<IssueType> types = {IssueType::task, IssueType::task,     IssueType::bug, IssueType::feature,
                                          IssueType::task, IssueType::question, IssueType::task};
    for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(model.issues[i].type, types[i]) << i;
    EXPECT_EQ(model.issues[2].title, "Gone");
    EXPECT_EQ(model.issues[2].status, IssueStatus::resolved); // the struck title wins over the bullet
    // A struck title sets resolved without setting a close time or a resolution kind.
    EXPECT_FALSE(model.issues[2].closedAt.has_value());
    EXPECT_FALSE(model.issues[2].resolutionKind.has_value());
    // No heading here carries a number, so all seven issues take the counter.
    EXPECT_EQ(numbersOf(model), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(MarkdownImport, CarriageReturnsStayAtLineEnds) {
    // Lines are split on "\n" only, so "## Open\r" is not the exact Open heading. Each "\r" stays
    // at the end of the value it closes.
    const IssuesDocumentModel model = importOf("Intro\r\n## Open\r\n### #1 Crash\r\n- **Area:** UI\r\n");
    EXPECT_EQ(model.exportSettings.preambleMarkdown, ""); // read in section mode
    ASSERT_EQ(model.issues.size(), 1u);
    EXPECT_EQ(model.issues[0].title, "Crash\r");
    EXPECT_EQ(model.issues[0].area, "UI\r");
}

TEST(MarkdownImport, WhatEndsABody) {
    // A body ends at a line of three or more dashes (surrounding spaces allowed), at a level-two
    // heading, or at a "###" heading in the first column. Two dashes, other rule styles, an
    // indented heading and deeper headings stay in the text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\n---\nafter", "a"},
        {"a\n  -----  \nafter", "a"},
        {"a\n--\nb", "a\n--\nb"},
        {"a\n***\nb", "a\n***\nb"},
        {"a\n- - -\nb", "a\n- - -\nb"},
        {"a\n ### #2 indented\nb", "a\n ### #2 indented\nb"},
        {"a\n## Next\nb", "a"},
        {"a\n### unnumbered\nb", "a"},
        {"a\n####  deeper\nb", "a\n####  deeper\nb"},
    };
    // Free lines of a body go to notes, so the notes show where the body stopped.
    for (const auto& [body, notes] : cases) EXPECT_EQ(issueFromBody(body + "\n").notes, notes) << body;
}

TEST(MarkdownImport, FieldBullets) {
    struct Case {
        std::string bullets;
        std::function<void(const Issue&)> check;
    };
    // Keys match regardless of case, and Severity and Component are other names for priority and
    // area. Values are trimmed at both ends, tab included. An unrecognized status, priority or
    // type gives the default, so a later Fixed turns Blocked back to open. An estimate or date
    // that does not parse keeps any earlier value, while an invalid day such as 2023-02-29 gives
    // today, and years 0 to 9999 are kept. Lines not in exact "- **Key:** value" form are kept as
    // notes text.
    const std::vector<Case> cases = {
        {"- **Status:** in progress", [](const Issue& i) { EXPECT_EQ(i.status, IssueStatus::inProgress); }},
        {"- **Status:** Blocked\n- **Status:** Fixed", [](const Issue& i) { EXPECT_EQ(i.status, IssueStatus::open); }},
        {"- **Severity:** High", [](const Issue& i) { EXPECT_EQ(i.priority, IssuePriority::high); }},
        {"- **PRIORITY:** \xC2\xA0"
         "critical\t",
         [](const Issue& i) { EXPECT_EQ(i.priority, IssuePriority::critical); }},
        {"- **Priority:** urgent", [](const Issue& i) { EXPECT_EQ(i.priority, IssuePriority::medium); }},
        {"- **Type:** question", [](const Issue& i) { EXPECT_EQ(i.type, IssueType::question); }},
        {"- **Type:** Epic", [](const Issue& i) { EXPECT_EQ(i.type, IssueType::task); }},
        {"- **Estimate:** 3", [](const Issue& i) { EXPECT_EQ(i.estimate, 3.0); }},
        {"- **Estimate:** 3 days", [](const Issue& i) { EXPECT_FALSE(i.estimate.has_value()); }},
        {"- **Estimate:** 2\n- **Estimate:** lots", [](const Issue& i) { EXPECT_EQ(i.estimate, 2.0); }},
        {"- **Milestone:** ", [](const Issue& i) { EXPECT_FALSE(i.milestone.has_value()); }},
        {"- **Milestone:**  1.0 ", [](const Issue& i) { EXPECT_EQ(i.milestone, "1.0"); }},
        {"- **Reported:** 2024-02-29", [](const Issue& i) { EXPECT_EQ(i.reported, utc(2024, 2, 29)); }},
        {"- **Reported:** 2024-02-29\n- **Reported:** soon",
         [](const Issue& i) { EXPECT_EQ(i.reported, utc(2024, 2, 29)); }},
        {"- **Reported:** 2023-02-29", [](const Issue& i) { EXPECT_EQ(i.reported, IssueDate::today()); }},
        // Days far from today are kept exactly, not replaced by today.
        {"- **Reported:** 0999-01-01", [](const Issue& i) { EXPECT_EQ(i.reported, utc(999, 1, 1)); }},
        {"- **Reported:** 0000-01-01", [](const Issue& i) { EXPECT_EQ(i.reported, utc(0, 1, 1)); }},
        {"- **Reported:** 9999-12-31", [](const Issue& i) { EXPECT_EQ(i.reported, utc(9999, 12, 31)); }},
        {"- **Reported by:**  ana ", [](const Issue& i) { EXPECT_EQ(i.reportedBy, "ana"); }},
        {"- **Component:** Sync", [](const Issue& i) { EXPECT_EQ(i.area, "Sync"); }},
        {"- **Area:** UI\n- **Component:** Sync", [](const Issue& i) { EXPECT_EQ(i.area, "Sync"); }},
        {"- **Labels:**  ui , ,crash,ui,",
         [](const Issue& i) {
             // Labels are split on commas and each one trimmed; empty ones are dropped and
             // duplicates kept in order.
             EXPECT_EQ(i.labels, (std::vector<std::string>{"ui", "crash", "ui"}));
         }},
        {"- **Assignees:** bo, \xC3\xA9mile",
         [](const Issue& i) {
             EXPECT_EQ(i.assignees, (std::vector<std::string>{"bo", "\xC3\xA9mile"}));
         }},
        {"- **GitHub:** org/repo#12\n- **github:** #13",
         [](const Issue& i) {
             // Each GitHub bullet adds one remote link with the raw text as identifier and no URL.
             ASSERT_EQ(i.remoteLinks.size(), 2u);
             EXPECT_TRUE(i.remoteLinks[0].provider.isGitHub());
             EXPECT_EQ(i.remoteLinks[0].identifier, "org/repo#12");
             EXPECT_FALSE(i.remoteLinks[0].url.has_value());
             EXPECT_EQ(i.remoteLinks[1].identifier, "#13");
         }},
        {"- **Owner:** x\n- **Status :** Blocked",
         [](const Issue& i) {
             // An unknown key, or a space before the colon, drops the bullet: it sets nothing and
             // is not kept in notes.
             EXPECT_EQ(i.status, IssueStatus::open);
             EXPECT_EQ(i.notes, "");
         }},
        {"- **Status** Blocked\n-  **Area:** x",
         [](const Issue& i) { EXPECT_EQ(i.notes, "- **Status** Blocked\n-  **Area:** x"); }},
        {"**Description**\n- **Status:** Blocked",
         [](const Issue& i) {
             // Inside a bold-named section a bullet line is plain section text, not a field.
             EXPECT_EQ(i.status, IssueStatus::open);
             EXPECT_EQ(i.description, "- **Status:** Blocked");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullets);
        // Each body gets a trailing line feed so that its last line is complete.
        c.check(issueFromBody(c.bullets + "\n"));
    }
}

TEST(MarkdownImport, StartValuesOfAnImportedIssue) {
    // The two readings bracket the import. Every issue gets one creation instant inside this
    // window, and updatedAt and all the other issues share it.
    const Instant before = now();
    const IssuesDocumentModel model = importOf("## Open\n### #1 A\n- **Status:** Resolved\n### #2 B\n");
    const Instant after = now();
    ASSERT_EQ(model.issues.size(), 2u);
    const Issue& a = model.issues[0];
    EXPECT_NE(a.uuid, model.issues[1].uuid);
    EXPECT_NE(a.uuid, Uuid{});
    EXPECT_GE(a.createdAt, before);
    EXPECT_LE(a.createdAt, after);
    EXPECT_EQ(a.createdAt, a.updatedAt);
    EXPECT_EQ(a.createdAt, model.issues[1].createdAt);
    // Without a Reported bullet the date is the start of the day the import ran.
    EXPECT_EQ(a.reported, IssueDate::startOfDay(a.createdAt));
    EXPECT_EQ(a.status, IssueStatus::resolved);
    // Resolved set from the bullet alone leaves closedAt and resolutionKind unset.
    EXPECT_FALSE(a.closedAt || a.resolutionKind || a.milestone || a.estimate);
    EXPECT_EQ(a.priority, IssuePriority::medium);
    EXPECT_TRUE(a.labels.empty() && a.comments.empty() && a.relations.empty() && a.remoteLinks.empty());
}

TEST(MarkdownImport, SectionsAndNotes) {
    // A line opening with a closed bold span starts a section, and the rest of that line is
    // dropped. Recognized names, matched regardless of case, fill fields, and a repeated one
    // replaces the earlier text, so the second Description wins. Notes are built in order from the
    // Notes section, the free text, then each unknown section as its name, a blank line and its
    // text. These parts are joined by blank lines. Outer blank lines are trimmed, but the first
    // line's indent stays.
    const Issue i = issueFromBody("\nFree text\n\nmore\n\n"
                                  "**Description**\n\nfirst\n"
                                  "**Notes**\n\n  indented note\n\n\n"
                                  "**Workaround** restart it\n\nRestart.\n"
                                  "**Empty**\n\n"
                                  "**description**\nsecond\n\n inner\n\n"
                                  "**Proposed fix**\nPatch\n"
                                  "**Environment**\nLinux\n");
    EXPECT_EQ(i.description, "second\n\n inner");
    EXPECT_EQ(i.resolution, "Patch");
    EXPECT_EQ(i.environment, "Linux");
    EXPECT_EQ(i.notes, "  indented note\n\nFree text\n\nmore\n\n**Workaround**\n\nRestart.\n\n**Empty**");

    EXPECT_EQ(issueFromBody("**Notes/Investigation**\nx\n").notes, "x");
    EXPECT_EQ(issueFromBody("**Notes / Investigation**\nx\n").notes, "x");
    EXPECT_EQ(issueFromBody("**Resolution**\n").resolution, "");
    // A space inside the bold markers stops the name from being recognized, and unclosed bold is
    // plain text.
    EXPECT_EQ(issueFromBody("** Description**\nx\n").notes, "** Description**\n\nx");
    EXPECT_EQ(issueFromBody("**Bold** start of a sentence\nrest\n").notes, "**Bold**\n\nrest");
    EXPECT_EQ(issueFromBody("**unclosed bold\n").notes, "**unclosed bold");
}

TEST(MarkdownImport, StepsTable) {
    // Each line follows a first step "Zero". A number and a dot open a new step with the rest
    // trimmed, so "1.5 kg" gives "5 kg of input". Other lines are trimmed and joined onto the
    // current step with one space. "10)", a leading dot, a letter before the number, an empty line
    // and a marker with no text open no step.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"1. Open the file", {"Zero", "Open the file"}},
        {"2.Save", {"Zero", "Save"}},
        {"1.5 kg of input", {"Zero", "5 kg of input"}},
        {"10) Quit", {"Zero 10) Quit"}},
        {"  continued  ", {"Zero continued"}},
        {"3.   ", {"Zero"}},
        {".5 dots", {"Zero .5 dots"}},
        {"\xD9\xA3. Arabic digit", {"Zero", "Arabic digit"}},
        {"\xC2\xBD. Half", {"Zero", "Half"}},
        {"x1. Not numbered", {"Zero x1. Not numbered"}},
        {"", {"Zero"}},
    };
    for (const auto& [line, steps] : cases)
        EXPECT_EQ(issueFromBody("**Steps to reproduce**\n0. Zero\n" + line + "\n").stepsToReproduce, steps) << line;

    // Text before the first numbered line is dropped, and blank lines between steps are ignored. A
    // second Steps section replaces the first.
    EXPECT_TRUE(issueFromBody("**Steps to reproduce**\nJust prose\n").stepsToReproduce.empty());
    EXPECT_EQ(
        issueFromBody("**Steps to reproduce**\nlost\n1. a\n\n2. b\n**Steps to reproduce**\n5. c\n").stepsToReproduce,
        (std::vector<std::string>{"c"}));
}

TEST(MarkdownImport, CommentsTable) {
    const Instant today = IssueDate::today();
    struct Case {
        std::string line;
        std::size_t count;
        std::string author;
        Instant date;
        std::string body;
    };
    // Each line follows a first comment, and a count of 1 means the line was joined to it. Only a
    // line starting "- **" in the first column opens a comment, and the author is kept untrimmed.
    // The date in parentheses is optional, and a missing or unreadable one gives today. The
    // trimmed rest after the closing parenthesis is the body, so " :  x" leaves ":  x".
    // Continuation lines lose exactly two leading spaces when they have them.
    const std::vector<Case> cases = {
        {"- **qa** (2024-01-02): Looks fixed", 2, "qa", utc(2024, 1, 2), "Looks fixed"},
        {"- **qa** (2300-01-01): far", 2, "qa", utc(2300, 1, 1), "far"},
        {"- **qa** (1600-02-29): old", 2, "qa", utc(1600, 2, 29), "old"},
        {"- **qa** (yesterday): ok", 2, "qa", today, "ok"},
        {"- **qa**: ok", 2, "qa", today, "ok"},
        {"  - **qa** (2024-01-02): ok", 1, "first", utc(2020, 5, 6), "one\n- **qa** (2024-01-02): ok"},
        {"- ** spaced ** ( 2024-01-02 ) :  x ", 2, " spaced ", utc(2024, 1, 2), ":  x"},
        {"- **qa** (2024-01-02 no close", 2, "qa", today, "(2024-01-02 no close"},
        {"- **unclosed", 1, "first", utc(2020, 5, 6), "one\n- **unclosed"},
        {"- ****", 2, "", today, ""},
        {"    deep", 1, "first", utc(2020, 5, 6), "one\n  deep"},
        {" one space", 1, "first", utc(2020, 5, 6), "one\n one space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Issue i = issueFromBody("**Comments**\n- **first** (2020-05-06): one\n" + c.line + "\n");
        ASSERT_EQ(i.comments.size(), c.count);
        const Comment& last = i.comments.back();
        EXPECT_EQ(last.author, c.author);
        EXPECT_EQ(last.createdAt, c.date);
        EXPECT_EQ(last.body, c.body);
    }
    // Text before the first comment is dropped. A "  " line becomes empty, "  y" loses its
    // two-space indent and trailing blank lines are cut, which gives "x\n\n\ny".
    const Issue i = issueFromBody("**Comments**\n\nbefore is dropped\n- **a**: x\n  \n\n  y\n\n");
    ASSERT_EQ(i.comments.size(), 1u);
    EXPECT_EQ(i.comments[0].body, "x\n\n\ny");
    EXPECT_NE(i.comments[0].id, Uuid{});
}
