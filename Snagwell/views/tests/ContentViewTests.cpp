/*
 * Tests the document window's logic against an in-memory LocalDocumentStore: drafts for new and
 * edited issues, saving, deleting, undo grouping, the sidebar's sections and row lookup, the title
 * and delete dialog texts, and reloading from disk. Each test builds a ContentView from the
 * store's binding, an optional file path and Services whose widget store opens its suite inside a
 * temporary folder, whose reloader counts calls and whose clock returns fixedNow. The store's
 * write and undo counts show how many changes reached the document, and stored() reads back the
 * widget copy kept for a path. WidgetSnapshotWriter is also tested on its own, as is the equality
 * of DocumentCommandActions.
 */
#include "SnagwellViews/ContentView.h"
#include "SnagwellViews/DocumentCommandActions.h"
#include "SnagwellViews/WidgetSnapshotWriter.h"
#include "WidgetStore/WidgetDocumentCopy.h"

#include "RuzezeRev/IssuesJSONCoder.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include <fstream>

namespace {

using RuzezeRev::Issue;
using RuzezeRev::IssuesDocumentModel;
using RuzezeRev::IssueStatus;
using RuzezeRev::Uuid;
using Snagwell::ContentView;
using Snagwell::GlimmetBookmarks;
using Snagwell::IssuesDocument;
using Snagwell::SidebarSection;

// Counts timeline reloads, so a test can tell whether a change was published to the widget.
struct CountingReloader final : Platform::TimelineReloader {
    int calls = 0;
    void reloadAllTimelines() override { ++calls; }
};

// The view's clock returns this instant and makeIssue stamps it, so drafts and built issues
// compare equal on every time stamp.
const RuzezeRev::Instant fixedNow = RuzezeRev::Instant(std::chrono::seconds(1'700'000'000));

// Each call draws a new random uuid; a copy of the result keeps it, which the tests use to build
// issues that share a uuid.
Issue makeIssue(std::int64_t number, std::string title, IssueStatus status = IssueStatus::open) {
    Issue issue;
    issue.uuid = Uuid::random();
    issue.number = number;
    issue.title = std::move(title);
    issue.status = status;
    issue.reported = issue.createdAt = issue.updatedAt = fixedNow;
    return issue;
}

// A document holding exactly these issues, in this order, with every other field left at its
// default.
IssuesDocument documentWith(std::vector<Issue> issues) {
    IssuesDocument document;
    document.model.issues = std::move(issues);
    return document;
}

class ContentViewTest : public testing::Test {
protected:
    // The standard widget store, except that suites open inside the test's temporary folder.
    void SetUp() override {
        services.store = GlimmetBookmarks::Services::standard();
        services.store.openSuite = [folder = root / "suites"] {
            return Platform::SettingsSuite::openInFolder(folder, GlimmetBookmarks::suiteName);
        };
        services.reloader = &reloader;
        services.clock = [] { return fixedNow; };
    }

    // Without a file the document is untitled; later tests rely on that to show it is never
    // published and cannot be reloaded.
    std::unique_ptr<ContentView> makeView(Platform::LocalDocumentStore<IssuesDocument>& store,
                                          std::optional<std::filesystem::path> file = std::nullopt) {
        return std::make_unique<ContentView>(store.binding(), std::move(file), services);
    }
    // The widget copy kept for a file, looked up by the path's native string; none when nothing
    // was stored for it.
    std::optional<std::string> stored(const std::filesystem::path& file) {
        return GlimmetBookmarks::documentData(file.native(), services.store);
    }
    // The rows' titles in order, so that a section can be compared with one vector.
    static std::vector<std::string> titles(const std::vector<Snagwell::IssueRowView>& rows) {
        std::vector<std::string> result;
        for (const auto& row : rows) result.push_back(row.title);
        return result;
    }

    TestSupport::TempFolder root{"content-view"};
    CountingReloader reloader;
    ContentView::Services services;
};

// addIssue only fills state().draft with defaults stamped at fixedNow; the document's write count
// stays 0.
TEST_F(ContentViewTest, AddIssueProposesTheNextNumberWithoutChangingTheDocument) {
    Platform::LocalDocumentStore<IssuesDocument> empty(documentWith({}));
    auto view = makeView(empty);
    view->addIssue();
    ASSERT_TRUE(view->state().draft);
    const Issue& draft = *view->state().draft;
    EXPECT_EQ(draft.number, 1);
    EXPECT_EQ(draft.title, "");
    EXPECT_EQ(draft.type, RuzezeRev::IssueType::task);
    EXPECT_EQ(draft.priority, RuzezeRev::IssuePriority::medium);
    EXPECT_EQ(draft.status, IssueStatus::open);
    EXPECT_FALSE(draft.resolutionKind || draft.milestone || draft.estimate || draft.closedAt);
    EXPECT_EQ(draft.reported, fixedNow);
    EXPECT_EQ(draft.createdAt, fixedNow);
    EXPECT_EQ(draft.updatedAt, fixedNow);
    EXPECT_EQ(empty.writeCount(), 0u);

    // With numbers 3 and 9 the proposal is 10, so the resolved issue's 9 counts too.
    Platform::LocalDocumentStore<IssuesDocument> numbered(
        documentWith({makeIssue(3, "a"), makeIssue(9, "b", IssueStatus::resolved)}));
    auto other = makeView(numbered);
    other->addIssue();
    EXPECT_EQ(other->state().draft->number, 10);
    // A cancelled draft leaves no trace and reserves no number.
    other->clearDraft();
    EXPECT_FALSE(other->state().draft);
    other->addIssue();
    EXPECT_EQ(other->state().draft->number, 10);
    // Neither the draft nor its cancellation wrote to the document.
    EXPECT_EQ(numbered.writeCount(), 0u);
}

// first and twin share one uuid, with other between them.
TEST_F(ContentViewTest, SaveReplacesTheFirstIssueWithTheUuidOrAppendsAndSelects) {
    Issue first = makeIssue(1, "first");
    Issue twin = first;
    twin.title = "twin";
    Issue other = makeIssue(2, "other");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({first, other, twin}));
    auto view = makeView(store);

    Issue edited = first;
    edited.title = "edited";
    // Only index 0 changes: the twin at index 2 keeps its title, the save selects the uuid and
    // costs exactly one write.
    view->saveIssue(edited);
    ASSERT_EQ(store.value().model.issues.size(), 3u);
    EXPECT_EQ(store.value().model.issues[0].title, "edited");
    EXPECT_EQ(store.value().model.issues[2].title, "twin");
    EXPECT_EQ(view->state().selection, first.uuid);
    EXPECT_EQ(store.writeCount(), 1u);

    // A draft whose issue left the document (deleted while the sheet was open) comes back at the end.
    view->deleteIssue(other);
    Issue returning = other;
    returning.title = "back";
    view->saveIssue(returning);
    ASSERT_EQ(store.value().model.issues.size(), 3u);
    EXPECT_EQ(store.value().model.issues.back().title, "back");
    EXPECT_EQ(view->state().selection, other.uuid);
}

// shared and copy share one uuid; kept sits between them.
TEST_F(ContentViewTest, DeleteRemovesEveryIssueWithTheUuidAndUndoPutsThemBack) {
    Issue shared = makeIssue(1, "one");
    Issue copy = shared;
    copy.title = "copy";
    Issue kept = makeIssue(2, "kept");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({shared, kept, copy}));
    auto view = makeView(store);

    // kept is selected first, so the delete of shared can show that another issue's selection
    // survives; both issues carrying shared's uuid go.
    view->select(kept.uuid);
    view->deleteIssue(shared);
    ASSERT_EQ(store.value().model.issues.size(), 1u);
    EXPECT_EQ(store.value().model.issues[0].title, "kept");
    EXPECT_EQ(view->state().selection, kept.uuid) << "a selection of another issue stays";

    // One undo brings both back at their former places, so the delete was a single undo step.
    ASSERT_TRUE(store.undo());
    std::vector<std::string> restored;
    for (const auto& issue : store.value().model.issues) restored.push_back(issue.title);
    EXPECT_EQ(restored, (std::vector<std::string>{"one", "kept", "copy"}));

    // Deleting the selected issue clears the selection, and selectedIssue() then returns nullptr.
    view->select(kept.uuid);
    view->deleteIssue(kept);
    EXPECT_FALSE(view->state().selection);
    EXPECT_EQ(view->selectedIssue(), nullptr);

    // Deleting an issue that is already gone writes nothing.
    const auto writes = store.writeCount();
    view->deleteIssue(kept);
    EXPECT_EQ(store.writeCount(), writes);
}

TEST_F(ContentViewTest, TypingInOneFieldIsOneUndoStepHoldingOnlyThatIssue) {
    Issue issue = makeIssue(1, "typing");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({issue, makeIssue(2, "other")}));
    auto view = makeView(store);

    // Three saves of the notes on one issue, each with a later updatedAt: three writes, but one
    // undo step.
    constexpr auto typing = ContentView::UndoGrouping::typing;
    Issue typed = issue;
    for (const char* text : {"a", "ab", "abc"}) {
        typed.notes = text;
        typed.updatedAt += std::chrono::seconds(1);
        view->saveIssue(typed, typing);
    }
    EXPECT_EQ(store.writeCount(), 3u);
    EXPECT_EQ(store.undoCount(), 1u);

    // The undo count goes from 1 to 2 with the resolution and to 3 with the title.
    typed.resolution = "done";
    view->saveIssue(typed, typing);
    typed.title = "retitled";
    view->saveIssue(typed, typing);
    EXPECT_EQ(store.undoCount(), 3u) << "another field, then a non-typing edit, are steps of their own";

    // The editor sheet's save of the notes alone does not join the typing before it.
    typed.notes = "from the sheet";
    // The sheet's save is step 4, and the typing that follows it opens step 5 instead of joining
    // it.
    view->saveIssue(typed);
    typed.notes = "from the sheet!";
    view->saveIssue(typed, typing);
    EXPECT_EQ(store.undoCount(), 5u);

    // Five undos take the first issue back to its value before any save; the second issue was
    // never part of a step.
    for (int step = 0; step < 5; ++step) store.undo();
    EXPECT_EQ(store.value().model.issues[0], issue);
}

TEST_F(ContentViewTest, EditSelectedIssueCopiesTheSelectionOrOpensNothing) {
    Issue issue = makeIssue(4, "pick me");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({issue}));
    auto view = makeView(store);
    // Nothing is selected yet, so no draft opens.
    view->editSelectedIssue();
    EXPECT_FALSE(view->state().draft);
    view->select(issue.uuid);
    view->editSelectedIssue();
    ASSERT_TRUE(view->state().draft);
    EXPECT_EQ(*view->state().draft, issue);
    view->clearDraft();
    // A selection whose uuid is not in the document opens no draft either.
    view->select(Uuid::random());
    view->editSelectedIssue();
    EXPECT_FALSE(view->state().draft);
}

TEST_F(ContentViewTest, ADocumentWithAFileIsPublishedAfterEachChangeAndAnUntitledOneNever) {
    const std::filesystem::path file = root / "My Project" / "Tracker.issues";
    Issue issue = makeIssue(1, "published");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({issue}));
    auto view = makeView(store, file);
    EXPECT_FALSE(stored(file)) << "the starting value is not published";
    EXPECT_EQ(reloader.calls, 0);

    // The notes carry non-ASCII text and a line feed; after the save the stored copy equals
    // WidgetDocumentCopy::encode of the new model, and the publication makes one reload.
    Issue edited = issue;
    edited.notes = "ünïcode notes\n";
    view->saveIssue(edited);
    ASSERT_TRUE(stored(file));
    EXPECT_EQ(*stored(file), Snagwell::WidgetDocumentCopy::encode(store.value().model));
    EXPECT_EQ(reloader.calls, 1);
    // An undo publishes too: the copy follows the undone model, and the reload count goes to 2.
    store.undo();
    EXPECT_EQ(*stored(file), Snagwell::WidgetDocumentCopy::encode(store.value().model));
    EXPECT_EQ(reloader.calls, 2);

    // Saving an unchanged issue leaves the model as it was: nothing new to publish.
    view->saveIssue(store.value().model.issues[0]);
    EXPECT_EQ(reloader.calls, 2);

    // An untitled view neither stores a copy nor reloads, whether it saves or deletes; the empty
    // path holds nothing.
    Platform::LocalDocumentStore<IssuesDocument> untitledStore(documentWith({issue}));
    auto untitled = makeView(untitledStore);
    untitled->saveIssue(edited);
    untitled->deleteIssue(edited);
    EXPECT_EQ(reloader.calls, 2);
    EXPECT_FALSE(GlimmetBookmarks::documentData("", services.store));
}

TEST_F(ContentViewTest, AHandedOverSnapshotReachesTheStoreThroughTheWriterNewestFirst) {
    const std::filesystem::path file = root / "Handed.issues";
    int batches = 0;
    std::vector<std::string> handed;
    // The writer keeps copies of listed documents only.
    services.store.openSuite()->setData(
        GlimmetBookmarks::listKey, *GlimmetBookmarks::encodeList({{file.native(), "Handed", ""},
                                                                  {(root / "Other.issues").native(), "Other", ""}}));
    {
        // The writer's callback counts batches; storeSnapshot records every handover before
        // passing it on, so the test sees what the view handed over and when.
        Snagwell::WidgetSnapshotWriter writer(services.store, [&] { ++batches; });
        services.storeSnapshot = [&](std::string path, std::string bytes) {
            handed.push_back(bytes);
            writer.store(std::move(path), std::move(bytes));
        };
        Issue issue = makeIssue(1, "handed over");
        Platform::LocalDocumentStore<IssuesDocument> store(documentWith({issue}));
        auto view = makeView(store, file);
        // Three typing saves hand over three snapshots, the last equal to the encoding of the
        // final model.
        for (const char* notes : {"a", "ab", "abc"}) {
            issue.notes = notes;
            view->saveIssue(issue, ContentView::UndoGrouping::typing);
        }
        ASSERT_EQ(handed.size(), 3u);
        EXPECT_EQ(handed.back(), Snagwell::WidgetDocumentCopy::encode(store.value().model));
        EXPECT_EQ(reloader.calls, 0) << "the writer asks for the reload once the bytes are stored";
        // After flush the store holds the newest bytes; from one to three batches pass the check,
        // because handovers of one path that arrive before the writer's turn may be written as one
        // batch.
        writer.flush();
        EXPECT_EQ(stored(file), handed.back());
        EXPECT_GE(batches, 1);
        EXPECT_LE(batches, 3);

        // Another path waits in its own slot; the destructor writes what is still pending.
        writer.store((root / "Other.issues").native(), "other bytes");
        // A second handover for the same path replaces "last bytes"' predecessor in that path's
        // pending slot.
        writer.store(file.native(), "last bytes");
        // One that left the list (or never was in it) is not stored again.
        writer.store((root / "Dropped.issues").native(), "dropped bytes");
    }
    // Leaving the scope ran the writer's destructor, which wrote both pending paths.
    EXPECT_EQ(stored(file), std::optional<std::string>("last bytes"));
    EXPECT_EQ(stored(root / "Other.issues"), std::optional<std::string>("other bytes"));
    EXPECT_FALSE(stored(root / "Dropped.issues"));
}

// Memory that runs out on the writer's thread drops that batch; the program goes on, flush()
// returns, and the next batch is written.
TEST_F(ContentViewTest, AnAllocationFailureOnTheWritersThreadDropsOnlyThatBatch) {
    const std::filesystem::path file = root / "Failing.issues";
    services.store.openSuite()->setData(GlimmetBookmarks::listKey,
                                        *GlimmetBookmarks::encodeList({{file.native(), "Failing", ""}}));
    // The first openSuite throws bad_alloc and every later call opens the real suite; the counter
    // is atomic because openSuite runs on the writer's thread.
    GlimmetBookmarks::Services failing = services.store;
    std::atomic<int> opened = 0;
    failing.openSuite = [&opened, open = services.store.openSuite]() -> std::optional<Platform::SettingsSuite> {
        if (opened++ == 0) throw std::bad_alloc();
        return open();
    };
    int batches = 0;
    Snagwell::WidgetSnapshotWriter writer(failing, [&] { ++batches; });
    // The first batch is dropped: nothing is stored, and the callback, which runs only after a
    // written batch, is not called.
    writer.store(file.native(), "first bytes");
    writer.flush();
    EXPECT_FALSE(stored(file));
    EXPECT_EQ(batches, 0);
    // The writer's thread is still working, so the next batch is written and counted.
    writer.store(file.native(), "second bytes");
    writer.flush();
    EXPECT_EQ(stored(file), std::optional<std::string>("second bytes"));
    EXPECT_EQ(batches, 1);
}

TEST_F(ContentViewTest, ADocumentThatCannotBeEncodedIsNotPublished) {
    const std::filesystem::path file = root / "nan.issues";
    Issue issue = makeIssue(1, "estimate");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({issue}));
    auto view = makeView(store, file);
    // A NaN estimate cannot be encoded for the widget, so after the save no copy is stored and no
    // reload is made.
    issue.estimate = std::numeric_limits<double>::quiet_NaN();
    view->saveIssue(issue);
    EXPECT_FALSE(stored(file));
    EXPECT_EQ(reloader.calls, 0);
}

TEST_F(ContentViewTest, SectionsFollowStatusInDocumentOrderAndReportWhatChanged) {
    Issue a = makeIssue(1, "a"), b = makeIssue(2, "b", IssueStatus::resolved),
          c = makeIssue(3, "c", IssueStatus::blocked);
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({a, b, c}));
    auto view = makeView(store);
    std::vector<Snagwell::SectionChange> changes;
    // Collects every SectionChange the view reports, one per change of the document.
    view->setOnDocumentChange([&](const Snagwell::SectionChange& change) { changes.push_back(change); });
    // The open section holds the open and the blocked issue in document order; the resolved one
    // has its own section.
    EXPECT_EQ(titles(view->sections().open), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(titles(view->sections().resolved), (std::vector<std::string>{"b"}));

    // A change of the notes alone reports no rebuild and no row, because the row does not draw the
    // notes.
    Issue noted = c;
    noted.notes = "only notes";
    view->saveIssue(noted);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].rebuilt);
    EXPECT_TRUE(changes[0].changedRows.empty()) << "notes are not drawn in the row";

    // A new title redraws only row 1 of the open section, where c sits after a.
    Issue retitled = noted;
    retitled.title = "c2";
    view->saveIssue(retitled);
    EXPECT_FALSE(changes[1].rebuilt);
    EXPECT_EQ(changes[1].changedRows, (std::vector<Snagwell::SectionChange::Row>{{SidebarSection::open, 1}}));
    EXPECT_EQ(view->sections().open[1].title, "c2");

    // A change of status moves the issue between sections, so the sections are rebuilt; a comes
    // before b there because rows keep document order.
    Issue resolved = a;
    resolved.status = IssueStatus::resolved;
    view->saveIssue(resolved);
    EXPECT_TRUE(changes[2].rebuilt);
    EXPECT_EQ(titles(view->sections().open), (std::vector<std::string>{"c2"}));
    EXPECT_EQ(titles(view->sections().resolved), (std::vector<std::string>{"a", "b"}));

    // The undone move rebuilds the sections as well.
    store.undo();
    EXPECT_TRUE(changes[3].rebuilt);
    EXPECT_EQ(titles(view->sections().open), (std::vector<std::string>{"a", "c2"}));
    // Undoing an edit in place redraws just its row, as the edit did.
    store.undo();
    EXPECT_FALSE(changes[4].rebuilt);
    EXPECT_EQ(changes[4].changedRows, (std::vector<Snagwell::SectionChange::Row>{{SidebarSection::open, 1}}));
    EXPECT_EQ(view->sections().open[1].title, "c");
}

TEST_F(ContentViewTest, FindsIssuesAndTheirRowsAfterEveryKindOfChange) {
    Issue a = makeIssue(1, "a"), b = makeIssue(2, "b", IssueStatus::resolved), c = makeIssue(3, "c");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({a, b, c}));
    auto view = makeView(store);
    using Row = Snagwell::SectionChange::Row;
    // rowOf gives the section and the index within it, and none for a uuid that is not in the
    // document.
    EXPECT_EQ(view->rowOf(c.uuid), (Row{SidebarSection::open, 1}));
    EXPECT_EQ(view->rowOf(b.uuid), (Row{SidebarSection::resolved, 0}));
    EXPECT_FALSE(view->rowOf(Uuid::random()));

    // The same rows in each section, but the issues sit elsewhere in the document.
    store.binding().set(documentWith({b, c, a}));
    EXPECT_EQ(titles(view->sections().open), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(view->rowOf(a.uuid), (Row{SidebarSection::open, 1}));
    // The typing save lands at a's new index 2, and issueWithID points into the store's own
    // vector.
    Issue typed = a;
    typed.notes = "typed";
    view->saveIssue(typed, ContentView::UndoGrouping::typing);
    EXPECT_EQ(store.value().model.issues[2].notes, "typed");
    EXPECT_EQ(view->issueWithID(a.uuid), &store.value().model.issues[2]);

    // Deleted, added, deleted again and brought back by undo.
    view->deleteIssue(c);
    EXPECT_FALSE(view->issueWithID(c.uuid));
    EXPECT_EQ(view->rowOf(a.uuid), (Row{SidebarSection::open, 0}));
    // d is appended after a, so it becomes row 1 of the open section.
    const Issue d = makeIssue(4, "d");
    view->saveIssue(d);
    EXPECT_EQ(view->rowOf(d.uuid), (Row{SidebarSection::open, 1}));
    // The two undos remove d and bring c back at index 1, its place before the delete.
    store.undo();
    store.undo();
    EXPECT_EQ(view->issueWithID(c.uuid), &store.value().model.issues[1]);
    EXPECT_FALSE(view->issueWithID(d.uuid));
    EXPECT_EQ(titles(view->sections().open), (std::vector<std::string>{"c", "a"}));
}

TEST_F(ContentViewTest, DisplayTitleTrimsBlanksButKeepsLineBreaks) {
    struct Case {
        std::string name, expected;
    };
    // Blanks at both ends go, including the tab and U+3000; a name that is empty or all blanks
    // shows "Issues"; a line feed stays, even alone.
    for (const Case& test : std::vector<Case>{{"", "Issues"},
                                              {" \t\u3000 ", "Issues"},
                                              {"  Snagwell\t", "Snagwell"},
                                              {"Tracker\n", "Tracker\n"},
                                              {"\n", "\n"}}) {
        IssuesDocument document;
        document.model.project.name = test.name;
        Platform::LocalDocumentStore<IssuesDocument> store(document);
        EXPECT_EQ(makeView(store)->displayTitle(), test.expected) << test.name;
    }
}

TEST_F(ContentViewTest, DeleteConfirmationNamesTheIssueAndItsButtonDeletes) {
    Issue seven = makeIssue(7, "seven");
    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({seven}));
    auto view = makeView(store);
    // The title uses the row's number format: 7 becomes "#007", while 1234 keeps its four digits.
    const Platform::DialogRequest request = view->deleteConfirmation(seven);
    EXPECT_EQ(request.title, "Delete #007?");
    EXPECT_EQ(request.message, "This removes the issue from the document. This cannot be undone from here.");
    ASSERT_EQ(request.buttons.size(), 2u);
    EXPECT_EQ(request.buttons[0].title, "Delete Issue");
    EXPECT_EQ(request.buttons[0].role, Platform::DialogButton::Role::destructive);
    EXPECT_EQ(request.buttons[1].title, "Cancel");
    EXPECT_EQ(request.buttons[1].role, Platform::DialogButton::Role::cancel);
    // Cancel carries no action; the destructive button's action deletes the issue from the store.
    EXPECT_FALSE(request.buttons[1].action);
    request.buttons[0].action();
    EXPECT_TRUE(store.value().model.issues.empty());
    EXPECT_EQ(ContentView::deleteTitle(makeIssue(1234, "")), "Delete #1234?");
}

// Equality looks only at documentID: a different exportMarkdown closure still compares equal, a
// new documentID does not.
TEST(DocumentCommandActionsTest, TwoAreEqualWhenTheyActOnOneDocument) {
    Snagwell::DocumentCommandActions actions{Uuid::random(), [] {}, [] {}, [] {}};
    Snagwell::DocumentCommandActions other = actions;
    other.exportMarkdown = [] {};
    EXPECT_EQ(other, actions);
    other.documentID = Uuid::random();
    EXPECT_NE(other, actions);
}

TEST_F(ContentViewTest, ReloadReplacesTheModelWithTheFileOrLeavesItOnFailure) {
    const std::filesystem::path file = root / "reload.issues";
    IssuesDocumentModel onDisk = IssuesDocumentModel::makeEmpty();
    onDisk.issues.push_back(makeIssue(5, "from disk"));
    // The file is written directly with the document coder, so reloading must read exactly this
    // model.
    std::ofstream(file, std::ios::binary) << RuzezeRev::IssuesJSONCoder::encode(onDisk);

    Platform::LocalDocumentStore<IssuesDocument> store(documentWith({makeIssue(1, "in memory")}));
    auto view = makeView(store, file);
    // The reload replaces the in-memory model with the file's and leaves the view at its reload
    // baseline.
    view->reloadFromDisk();
    EXPECT_EQ(store.value().model, onDisk);
    EXPECT_TRUE(view->isAtReloadBaseline());

    // A file that no longer parses leaves the model as the last reload left it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "{ not json";
    view->reloadFromDisk();
    EXPECT_EQ(store.value().model, onDisk);

    // An untitled view cannot reload, and a reload request writes nothing.
    Platform::LocalDocumentStore<IssuesDocument> untitled(documentWith({}));
    auto noFile = makeView(untitled);
    EXPECT_FALSE(noFile->canReload());
    noFile->reloadFromDisk();
    EXPECT_EQ(untitled.writeCount(), 0u);
}

} // namespace
