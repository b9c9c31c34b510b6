/*
 * Unit tests for the issue detail pane, its icon tables and its display limits. Free helpers build
 * a dated issue, collect row labels and find a row by label. Host wires a pane to a one-issue
 * model so that each commit is recorded, written back into the model and shown again, as the main
 * window does. The tests cover metadata rows, draft seeding and committing, resolve and reopen,
 * which sections appear, relation and link rows, link filtering, and how huge texts and long lists
 * are cut.
 */
#include "SnagwellViews/DisplayText.h"
#include "SnagwellViews/IssueDetailView.h"
#include "SnagwellViews/IssueIcons.h"

#include "RuzezeRev/IssueDate.h"

#include <gtest/gtest.h>

using namespace Snagwell;
using namespace RuzezeRev;
using Platform::NamedColor;
using Section = IssueDetailView::Section;

namespace {

// Turns a yyyy-mm-dd literal into an Instant. The result of dateFrom is dereferenced without a
// check, so callers pass only days it accepts.
Instant at(const char* day) { return *IssueDate::dateFrom(day); }

// Builds an issue with a fresh uuid and every date set to 1 March 2024. Other fields keep their
// defaults, which the row tests expect to read as a task of medium priority.
Issue makeIssue(std::int64_t number = 7, std::string title = "Crash on save") {
    Issue issue;
    issue.uuid = Uuid::random();
    issue.number = number;
    issue.title = std::move(title);
    issue.reported = at("2024-03-01");
    issue.createdAt = issue.updatedAt = at("2024-03-01");
    return issue;
}

// Keeps row order, so comparing the result checks both which rows appear and their sequence.
std::vector<std::string> labelsOf(const std::vector<MetadataRow>& rows) {
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.label);
    return labels;
}

// Returns the first row with that label, or nullptr when none matches. The pointer points into
// rows, so that vector must outlive it.
const MetadataRow* rowNamed(const std::vector<MetadataRow>& rows, std::string_view label) {
    for (const auto& row : rows)
        if (row.label == label) return &row;
    return nullptr;
}

// A host that records the pane's commits and, like the main window, shows each one at once.
struct Host {
    IssuesDocumentModel model;
    // Every issue the pane hands back, in commit order.
    std::vector<Issue> updates;
    // Held by pointer because the commit callback reads pane, which only exists once the
    // constructor has built it.
    std::unique_ptr<IssueDetailView> pane;

    // The callback captures this, so a Host must stay where it was built. The callback stores the
    // commit, replaces the model's only issue and feeds it back through show, so the pane sees its
    // own change return as it would in the app.
    explicit Host(Issue issue) {
        model.issues.push_back(issue);
        pane = std::make_unique<IssueDetailView>(issue, model, [this](const Issue& updated) {
            updates.push_back(updated);
            model.issues[0] = updated;
            pane->show(updated, model);
        });
    }
};

} // namespace

// Pins each enum case to its symbol name and tint, so changing an icon means changing this table
// too.
TEST(IssueIcons, EveryCaseHasItsSymbolAndTint) {
    EXPECT_EQ(IssueIcons::type(IssueType::bug), (IssueIcon{"ladybug.fill", NamedColor::pink}));
    EXPECT_EQ(IssueIcons::type(IssueType::feature), (IssueIcon{"sparkles", NamedColor::purple}));
    EXPECT_EQ(IssueIcons::type(IssueType::task), (IssueIcon{"checklist", NamedColor::blue}));
    EXPECT_EQ(IssueIcons::type(IssueType::question), (IssueIcon{"questionmark.circle.fill", NamedColor::teal}));
    EXPECT_EQ(IssueIcons::priority(IssuePriority::low), (IssueIcon{"arrow.down.circle.fill", NamedColor::secondary}));
    EXPECT_EQ(IssueIcons::priority(IssuePriority::medium), (IssueIcon{"equal.circle.fill", NamedColor::yellow}));
    EXPECT_EQ(IssueIcons::priority(IssuePriority::high),
              (IssueIcon{"exclamationmark.triangle.fill", NamedColor::orange}));
    EXPECT_EQ(IssueIcons::priority(IssuePriority::critical),
              (IssueIcon{"exclamationmark.octagon.fill", NamedColor::red}));
    EXPECT_EQ(IssueIcons::status(IssueStatus::open), (IssueIcon{"circle", NamedColor::secondary}));
    EXPECT_EQ(IssueIcons::status(IssueStatus::inProgress), (IssueIcon{"clock", NamedColor::blue}));
    EXPECT_EQ(IssueIcons::status(IssueStatus::blocked), (IssueIcon{"hand.raised.fill", NamedColor::orange}));
    EXPECT_EQ(IssueIcons::status(IssueStatus::resolved), (IssueIcon{"checkmark.circle.fill", NamedColor::green}));
}

// A minimal issue yields exactly Type, Priority, Status and Reported. The accessibility label
// joins the label and the value with ": ".
TEST(MetadataRows, MinimalIssueShowsFourRows) {
    const auto rows = IssueDetailView::metadataRows(makeIssue());
    EXPECT_EQ(labelsOf(rows), (std::vector<std::string>{"Type", "Priority", "Status", "Reported"}));
    EXPECT_EQ(rows[0], (MetadataRow{"Type", "Task", "checklist", NamedColor::blue}));
    EXPECT_EQ(rows[3], (MetadataRow{"Reported", "2024-03-01", "calendar", NamedColor::secondary}));
    EXPECT_EQ(rows[1].accessibilityLabel(), "Priority: Medium");
}

// Optional rows appear once their field is set, even when the value is whitespace, holds empty
// elements or is zero.
TEST(MetadataRows, FullIssueShowsEveryRowInOrder) {
    Issue issue = makeIssue();
    issue.status = IssueStatus::open;
    issue.resolutionKind = ResolutionKind::wontFix; // kept on an open issue: still shown
    issue.reportedBy = " ";
    issue.area = "Editor";
    issue.labels = {"ui", "", "crash"};
    issue.assignees = {"ana", "bo"};
    issue.milestone = "1.0";
    issue.estimate = 0.0;
    const auto rows = IssueDetailView::metadataRows(issue);
    EXPECT_EQ(labelsOf(rows),
              (std::vector<std::string>{"Type", "Priority", "Status", "Resolution", "Reported", "Reported by", "Area",
                                        "Labels", "Assignees", "Milestone", "Estimate"}));
    EXPECT_EQ(*rowNamed(rows, "Resolution"),
              (MetadataRow{"Resolution", "Won't Fix", "checkmark.seal", NamedColor::green}));
    EXPECT_EQ(rowNamed(rows, "Reported by")->value, " ");
    // The empty label is kept in the joined text rather than skipped.
    EXPECT_EQ(rowNamed(rows, "Labels")->value, "ui, , crash");
    EXPECT_EQ(rowNamed(rows, "Assignees")->value, "ana, bo");
    // An estimate of 0.0 still gets a row; zero does not count as absent.
    EXPECT_EQ(rowNamed(rows, "Estimate")->value, "0");
    EXPECT_EQ(rowNamed(rows, "Estimate")->symbol, "gauge.with.needle");
}

// An empty milestone string counts as absent. The custom formatter receives the raw double: 2.5 *
// 10 = 25, so it returns "<25>". The default formatter prints "2.5", and a huge value switches to
// exponent form.
TEST(MetadataRows, EmptyMilestoneIsLeftOutAndEstimateUsesTheGivenFormatter) {
    Issue issue = makeIssue();
    issue.milestone = "";
    issue.estimate = 2.5;
    const auto rows = IssueDetailView::metadataRows(
        issue, [](double v) { return "<" + std::to_string(static_cast<int>(v * 10)) + ">"; });
    EXPECT_EQ(rowNamed(rows, "Milestone"), nullptr);
    EXPECT_EQ(rowNamed(rows, "Estimate")->value, "<25>");
    EXPECT_EQ(rowNamed(IssueDetailView::metadataRows(issue), "Estimate")->value, "2.5");
    issue.estimate = 1e300;
    EXPECT_EQ(rowNamed(IssueDetailView::metadataRows(issue), "Estimate")->value, "1e+300");
}

TEST(MetadataRows, ReportedIsTheGmtDay) {
    Issue issue = makeIssue();
    // 20:30 in New York on 1 March is already 2 March at Greenwich.
    issue.reported = at("2024-03-02") + std::chrono::hours(1) + std::chrono::minutes(30);
    // at("2024-03-02") plus 1 h 30 is 01:30 GMT on 2 March, so the row must show that day whatever
    // the local zone is.
    EXPECT_EQ(rowNamed(IssueDetailView::metadataRows(issue), "Reported")->value, "2024-03-02");
}

// The constructor seeds both drafts from the issue. Seeding again and then reporting the unchanged
// text back must not count as an edit, so no commit reaches the host.
TEST(IssueDetailView, OpeningSeedsDraftsWithoutCommitting) {
    Issue issue = makeIssue();
    issue.notes = "abc";
    issue.resolution = "done";
    Host host(issue);
    EXPECT_EQ(host.pane->notesDraft(), "abc");
    EXPECT_EQ(host.pane->resolutionDraft(), "done");
    host.pane->seedDrafts();
    host.pane->commitNotes("abc"); // what an editor reports after being seeded
    EXPECT_TRUE(host.updates.empty());
}

// A commit sends the whole issue, with only the edited field and updatedAt changed. updatedAt
// moves strictly past the original 1 March stamp.
TEST(IssueDetailView, EachChangeIsOneCommitOfTheWholeIssue) {
    Issue issue = makeIssue();
    issue.notes = "abc";
    issue.resolution = "r";
    Host host(issue);
    host.pane->commitNotes("abcd");
    ASSERT_EQ(host.updates.size(), 1u);
    Issue expected = issue;
    expected.notes = "abcd";
    expected.updatedAt = host.updates[0].updatedAt;
    EXPECT_EQ(host.updates[0], expected);
    EXPECT_GT(host.updates[0].updatedAt, issue.updatedAt);

    // Going back to "abc" is still a change, because the pane now compares against the "abcd" the
    // host fed back. GE allows both commits to land in the same clock tick.
    host.pane->commitNotes("abc");
    ASSERT_EQ(host.updates.size(), 2u);
    EXPECT_EQ(host.updates[1].notes, "abc");
    EXPECT_GE(host.updates[1].updatedAt, host.updates[0].updatedAt);

    // Committing the resolution keeps the notes from the earlier commit, so each commit builds on
    // the latest issue shown.
    host.pane->commitResolution("rx");
    ASSERT_EQ(host.updates.size(), 3u);
    EXPECT_EQ(host.updates[2].resolution, "rx");
    EXPECT_EQ(host.updates[2].notes, "abc");
}

// Text that differs only in how the accented letter is encoded must compare equal, so no commit is
// sent.
TEST(IssueDetailView, CanonicallyEqualTextIsNoChange) {
    Issue issue = makeIssue();
    issue.notes = "caf\u00e9";
    Host host(issue);
    host.pane->commitNotes("cafe\u0301");
    EXPECT_TRUE(host.updates.empty());
}

// Showing a different issue replaces both drafts and the title without calling back.
TEST(IssueDetailView, AnotherIssueReseedsBothDraftsWithoutCommitting) {
    Issue first = makeIssue(1, "one");
    first.notes = "first notes";
    Issue second = makeIssue(2, "two");
    second.notes = "second notes";
    second.resolution = "second resolution";
    Host host(first);
    IssuesDocumentModel model;
    model.issues = {first, second};
    host.pane->show(second, model);
    EXPECT_EQ(host.pane->notesDraft(), "second notes");
    EXPECT_EQ(host.pane->resolutionDraft(), "second resolution");
    // Numbers are zero-padded to three digits: 2 reads "#002".
    EXPECT_EQ(host.pane->navigationTitle(), "#002");
    EXPECT_TRUE(host.updates.empty());
}

// show returns true when it had to reseed a draft from data changed elsewhere, and false when the
// changed field is not one the drafts hold.
TEST(IssueDetailView, NotesChangedElsewhereAreNotOverwrittenByTheNextKeystroke) {
    Issue issue = makeIssue();
    issue.notes = "old";
    issue.resolution = "kept";
    Host host(issue);
    host.pane->commitNotes("old!"); // the pane's own commit comes back through the host
    ASSERT_EQ(host.updates.size(), 1u);
    EXPECT_EQ(host.pane->notesDraft(), "old!");

    // The editor sheet saves newer notes while the issue stays selected.
    Issue fromSheet = host.model.issues[0];
    fromSheet.notes = "newer from the sheet";
    host.model.issues[0] = fromSheet;
    EXPECT_TRUE(host.pane->show(fromSheet, host.model));
    EXPECT_EQ(host.pane->notesDraft(), "newer from the sheet");
    EXPECT_EQ(host.pane->resolutionDraft(), "kept");
    EXPECT_EQ(host.updates.size(), 1u); // catching up commits nothing

    host.pane->commitNotes("newer from the sheet.");
    ASSERT_EQ(host.updates.size(), 2u);
    EXPECT_EQ(host.updates[1].notes, "newer from the sheet.");

    // Another field changed elsewhere leaves the drafts alone.
    Issue retitled = host.model.issues[0];
    retitled.title = "Renamed";
    EXPECT_FALSE(host.pane->show(retitled, host.model));
    EXPECT_EQ(host.pane->notesDraft(), "newer from the sheet.");
}

// Resolving sets the status, the kind and closedAt (no earlier than the call and no later than
// updatedAt) while keeping both texts. The quick action then becomes reopen.
TEST(IssueDetailView, ResolveAndReopen) {
    Issue issue = makeIssue();
    issue.status = IssueStatus::inProgress;
    issue.resolution = "why";
    issue.notes = "n";
    Host host(issue);
    EXPECT_EQ(host.pane->quickAction(), IssueDetailView::QuickAction::resolveAs);
    const Instant before = now();
    host.pane->resolve(ResolutionKind::wontFix);
    ASSERT_EQ(host.updates.size(), 1u);
    const Issue& resolved = host.updates[0];
    EXPECT_EQ(resolved.status, IssueStatus::resolved);
    EXPECT_EQ(resolved.resolutionKind, ResolutionKind::wontFix);
    ASSERT_TRUE(resolved.closedAt);
    EXPECT_GE(*resolved.closedAt, before);
    EXPECT_GE(resolved.updatedAt, *resolved.closedAt);
    EXPECT_EQ(resolved.resolution, "why");
    EXPECT_EQ(resolved.notes, "n");
    EXPECT_EQ(host.pane->quickAction(), IssueDetailView::QuickAction::reopen);
    EXPECT_NE(rowNamed(host.pane->metadataRows(), "Resolution"), nullptr);

    // Reopening clears the kind and closedAt but keeps the resolution text. The Resolution row
    // disappears because it follows the kind, which an open issue with a kind still shows.
    host.pane->reopen();
    ASSERT_EQ(host.updates.size(), 2u);
    const Issue& reopened = host.updates[1];
    EXPECT_EQ(reopened.status, IssueStatus::open);
    EXPECT_FALSE(reopened.resolutionKind);
    EXPECT_FALSE(reopened.closedAt);
    EXPECT_EQ(reopened.resolution, "why");
    EXPECT_EQ(host.pane->resolutionDraft(), "why");
    EXPECT_EQ(rowNamed(host.pane->metadataRows(), "Resolution"), nullptr);
}

// A blocked issue counts as not yet resolved, so the pane offers resolveAs. An empty model and a
// no-op callback are enough to build the pane.
TEST(IssueDetailView, BlockedIssueOffersResolveAs) {
    Issue issue = makeIssue();
    issue.status = IssueStatus::blocked;
    EXPECT_EQ(IssueDetailView(issue, {}, [](const Issue&) {}).quickAction(), IssueDetailView::QuickAction::resolveAs);
}

// An empty callback makes the pane read-only. Notes show as plain text, the resolution section
// appears only once its text is non-empty, and resolve, reopen and commits do nothing.
TEST(IssueDetailView, ReadOnlyPaneShowsTextsAndCommitsNothing) {
    Issue issue = makeIssue();
    issue.notes = "investigated";
    IssueDetailView pane(issue, {}, {});
    EXPECT_FALSE(pane.isEditable());
    EXPECT_EQ(pane.sections(), (std::vector<Section>{Section::header, Section::notes}));
    EXPECT_EQ(IssueDetailView::sectionTitle(Section::notes), "Notes / Investigation");
    issue.resolution = "fixed it";
    pane.show(issue, {});
    EXPECT_EQ(pane.sections(), (std::vector<Section>{Section::header, Section::notes, Section::resolution}));
    EXPECT_EQ(IssueDetailView::sectionTitle(Section::resolution), "Resolution");
    pane.resolve(ResolutionKind::fixed);
    pane.reopen();
    pane.commitNotes("x"); // nothing to call, nothing to crash
}

// With a callback, both editors always appear, even for empty texts. Other sections appear when
// their content is non-empty, including a whitespace description and a default RemoteLink, in the
// fixed order below.
TEST(IssueDetailView, SectionsFollowTheIssuesContent) {
    Issue issue = makeIssue();
    IssueDetailView bare(issue, {}, [](const Issue&) {});
    EXPECT_EQ(bare.sections(),
              (std::vector<Section>{Section::header, Section::notesEditor, Section::resolutionEditor}));

    issue.description = " ";
    issue.stepsToReproduce = {"Open the app", "Click Save"};
    issue.environment = "Debian 12";
    issue.comments = {Comment{Uuid::random(), "", at("2024-04-05"), "**bold**"}};
    issue.relations = {Relation{RelationKind::blocks, Uuid::random()}};
    issue.remoteLinks = {RemoteLink{}};
    IssueDetailView full(issue, {}, [](const Issue&) {});
    EXPECT_EQ(full.sections(),
              (std::vector<Section>{Section::header, Section::description, Section::steps, Section::environment,
                                    Section::notesEditor, Section::resolutionEditor, Section::comments,
                                    Section::relations, Section::remoteLinks}));
    const auto steps = full.stepRows();
    ASSERT_EQ(steps.size(), 2u);
    // Steps are numbered from 1 with a trailing dot.
    EXPECT_EQ(steps[0].number, "1.");
    EXPECT_EQ(steps[1].number, "2.");
    EXPECT_EQ(steps[1].text, "Click Save");
    const auto comments = full.commentBlocks();
    ASSERT_EQ(comments.size(), 1u);
    // An empty author reads "Unknown", and comment bodies are parsed as inline markdown.
    EXPECT_EQ(comments[0].author, "Unknown");
    EXPECT_EQ(comments[0].date, "2024-04-05");
    EXPECT_TRUE(comments[0].body.at(0).strong);
}

// An empty title reads "Untitled". Numbers below 1000 are padded to three digits, and larger ones
// are printed as they are.
TEST(IssueDetailView, TitlesAndNumbers) {
    EXPECT_EQ(IssueDetailView(makeIssue(5, ""), {}, {}).titleText(), "Untitled");
    EXPECT_EQ(IssueDetailView(makeIssue(5, ""), {}, {}).navigationTitle(), "#005");
    EXPECT_EQ(IssueDetailView(makeIssue(1234), {}, {}).navigationTitle(), "#1234");
}

// A relation is described by its target's padded number and title, looked up by uuid in the model,
// and an unknown uuid reads "Missing issue". Kinds use spaced title case, and the accessibility
// label is "kind: description".
TEST(IssueDetailView, RelationDescriptions) {
    Issue target = makeIssue(12, "");
    Issue named = makeIssue(3, "Login fails");
    Issue issue = makeIssue();
    const Uuid missing = Uuid::random();
    issue.relations = {{RelationKind::blockedBy, target.uuid},
                       {RelationKind::duplicateOf, missing},
                       {RelationKind::child, named.uuid}};
    IssuesDocumentModel model;
    model.issues = {issue, target, named};
    IssueDetailView pane(issue, model, {});
    EXPECT_EQ(pane.relationDescription(issue.relations[0]), "#012 Untitled");
    EXPECT_EQ(pane.relationDescription(issue.relations[1]), "Missing issue");
    const auto rows = pane.relationRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].kind, "Child");
    EXPECT_EQ(rows[2].accessibilityLabel(), "Child: #003 Login fails");
    EXPECT_EQ(rows[0].kind, "Blocked By");
}

// Every link gets a row with the provider name and key. A url is kept only when isOpenableLink
// accepts it, so a link without a url and one with a refused scheme both end up with none.
TEST(IssueDetailView, RemoteLinksOpenOnlyWebAndMailLinks) {
    Issue issue = makeIssue();
    issue.remoteLinks = {
        RemoteLink{RemoteProvider::github(), "42", Url::fromString("https://example.com/o/r/issues/42")},
        RemoteLink{RemoteProvider::other("Jura"), "JR-1", std::nullopt},
        RemoteLink{RemoteProvider::azureDevOps(), "7", Url::fromString("file:///etc/passwd")},
    };
    const auto rows = IssueDetailView(issue, {}, {}).remoteLinkRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "GitHub 42");
    EXPECT_EQ(rows[0].url, "https://example.com/o/r/issues/42");
    EXPECT_EQ(rows[1].text, "Jura JR-1");
    EXPECT_FALSE(rows[1].url);
    EXPECT_EQ(rows[2].text, "Azure DevOps 7");
    EXPECT_FALSE(rows[2].url);
}

// Scheme matching ignores case. http and https need a host without spaces, and mailto needs an
// address. Any other scheme, a relative path or an empty string is refused.
TEST(IssueDetailView, OpenableLinks) {
    for (const char* url : {"https://example.com", "HTTP://example.com/a?b=c", "mailto:someone@example.com"})
        EXPECT_TRUE(IssueDetailView::isOpenableLink(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ssh://host", "relative/path",
                            "https:", "https://", "mailto:", "https://exa mple.com", "smb://share", ""})
        EXPECT_FALSE(IssueDetailView::isOpenableLink(url)) << url;
}

// A refused link keeps its text as a run with an empty link, so the plain text reads the same
// either way.
TEST(IssueDetailView, InlineMarkdownDropsLinksThatMayNotOpen) {
    const auto runs = IssueDetailView::inlineMarkdown("[safe](https://example.com) and [bad](file:///etc/passwd)");
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "safe");
    EXPECT_EQ(runs[0].link, "https://example.com");
    for (const auto& run : runs) {
        if (run.text.find("bad") != std::string::npos) {
            EXPECT_TRUE(run.link.empty());
        }
    }
    EXPECT_EQ(InlineMarkdown::plainText(runs), "safe and bad");
}

namespace {

// Reserves the full size first, because the tests build strings of millions of bytes.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The ellipsis is three bytes in UTF-8, which is why the size checks below subtract or add 3.
bool endsWithEllipsis(std::string_view text) { return text.ends_with("\u2026"); }

} // namespace

// Each shown text is cut to a limit counted in UTF-16 units, never inside a character, and ends
// with an ellipsis.
TEST(IssueDetailViewHugeTexts, TextsAreCutToWhatThePaneLaysOut) {
    Issue issue = makeIssue();
    // A letter and its accent are one character: no cut may fall between them.
    issue.description = repeated("e\xCC\x81", 1'000'000);
    issue.title = repeated("\xF0\x9F\x98\x80", 100'000); // two UTF-16 units each
    issue.stepsToReproduce = {repeated("step ", 10'000)};
    issue.comments.push_back(
        Comment{Uuid::random(), repeated("a", 10'000), at("2024-03-02"), repeated("**body** ", 10'000)});
    IssuesDocumentModel model;
    model.issues.push_back(issue);
    IssueDetailView view(issue, model, {});

    const std::vector<InlineRun> description = IssueDetailView::shownMarkdown(issue.description);
    const std::string shown = InlineMarkdown::plainText(description);
    EXPECT_TRUE(endsWithEllipsis(shown));
    // Each description piece is three bytes and two units, so paragraphLimit / 2 whole pieces
    // survive. Were the limit 1000, that would be 500 pieces, 1500 bytes, plus the 3-byte
    // ellipsis.
    EXPECT_EQ(shown.size() - 3, DisplayText::paragraphLimit / 2 * 3); // whole characters of two units each
    EXPECT_EQ(std::string_view(issue.description).substr(0, shown.size() - 3),
              std::string_view(shown).substr(0, shown.size() - 3));

    const std::string title = view.shownTitleText();
    EXPECT_TRUE(endsWithEllipsis(title));
    // Each title piece is four bytes and two units, so titleLimit / 2 pieces of 4 bytes remain.
    EXPECT_EQ(title.size() - 3, DisplayText::titleLimit / 2 * 4); // no surrogate pair split
    EXPECT_EQ(view.titleText(), issue.title);                     // the full title stays what the model holds

    EXPECT_TRUE(endsWithEllipsis(view.stepRows()[0].text));
    const IssueDetailView::CommentBlock comment = view.commentBlocks()[0];
    EXPECT_TRUE(endsWithEllipsis(comment.author));
    // The author is ASCII, so its byte count equals its unit count and can be checked against
    // lineLimit plus the ellipsis.
    EXPECT_LE(comment.author.size(), DisplayText::lineLimit + 3);
    // Only the shown start is parsed, and its styles survive the cut.
    EXPECT_TRUE(comment.body.front().strong);
    EXPECT_LE(InlineMarkdown::plainText(comment.body).size(), DisplayText::paragraphLimit + 3);

    // Short texts are shown whole.
    EXPECT_EQ(IssueDetailView::shownMarkdown("A *short* text"), IssueDetailView::inlineMarkdown("A *short* text"));
    EXPECT_EQ(IssueDetailView(makeIssue(1, "Short"), model, {}).shownTitleText(), "Short");
}

// Each list gets rowLimit + 1234 entries. The pane builds only the first rowLimit rows, numbered
// up to rowLimit, and hiddenRows reports the 1234 left over.
TEST(IssueDetailViewHugeTexts, LongListsShowTheirFirstRowsAndCountTheRest) {
    Issue issue = makeIssue();
    const std::size_t count = DisplayText::rowLimit + 1234;
    for (std::size_t i = 0; i < count; ++i) {
        issue.stepsToReproduce.push_back("Step " + std::to_string(i + 1));
        issue.comments.push_back(Comment{Uuid::random(), "ana", at("2024-03-02"), "Again."});
        issue.relations.push_back(Relation{RelationKind::relatedTo, Uuid::random()});
        issue.remoteLinks.push_back(
            RemoteLink{RemoteProvider::github(), std::to_string(i), std::nullopt, std::nullopt, std::nullopt});
    }
    IssuesDocumentModel model;
    model.issues.push_back(issue);
    IssueDetailView view(issue, model, {});
    EXPECT_EQ(view.stepRows().size(), DisplayText::rowLimit);
    EXPECT_EQ(view.stepRows().back().number, std::to_string(DisplayText::rowLimit) + ".");
    EXPECT_EQ(view.commentBlocks().size(), DisplayText::rowLimit);
    EXPECT_EQ(view.relationRows().size(), DisplayText::rowLimit);
    EXPECT_EQ(view.remoteLinkRows().size(), DisplayText::rowLimit);
    for (Section section : {Section::steps, Section::comments, Section::relations, Section::remoteLinks})
        EXPECT_EQ(view.hiddenRows(section), 1234u);
    // A section without rows, or a list under the limit, reports no hidden rows.
    EXPECT_EQ(view.hiddenRows(Section::description), 0u);
    EXPECT_EQ(IssueDetailView(makeIssue(), model, {}).hiddenRows(Section::comments), 0u);

    // The count of hidden rows is written with commas grouping the thousands.
    EXPECT_EQ(DisplayText::moreRowsText(1), "\u2026 and 1 more");
    EXPECT_EQ(DisplayText::moreRowsText(1234), "\u2026 and 1,234 more");
    EXPECT_EQ(DisplayText::moreRowsText(1234567), "\u2026 and 1,234,567 more");
}
