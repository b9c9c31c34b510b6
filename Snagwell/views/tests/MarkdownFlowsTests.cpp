// The main window's Markdown export and import, as plain logic: the payload,
// the import's confirmation and every way the import can fail.

#include "SnagwellViews/ContentView.h"
#include "WidgetStore/WidgetDocumentCopy.h"

#include "RuzezeRev/IssuesJSONCoder.h"
#include "RuzezeRev/IssuesMarkdownSerializer.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using RuzezeRev::Issue;
using RuzezeRev::IssuesDocumentModel;
using Snagwell::ContentView;
using Snagwell::GlimmetBookmarks;
using Snagwell::IssuesDocument;
using Store = Platform::LocalDocumentStore<IssuesDocument>;

const char* const legacyLog = "# Tracker notes\n"
                              "\n"
                              "## Open\n"
                              "\n"
                              "### #014 — Imported crash\n"
                              "\n"
                              "- **Type:** Bug\n"
                              "\n"
                              "### #015 — Imported task\n";

// The document has a project name and one issue with a fresh uuid and number 3, so it is never
// empty. Importing over it therefore always asks first, and undo has something distinct to
// restore.
IssuesDocument sampleDocument() {
    IssuesDocument document;
    document.model.project.name = "Tracker";
    Issue issue;
    issue.uuid = RuzezeRev::Uuid::random();
    issue.number = 3;
    issue.title = "Kept before the import";
    document.model.issues = {issue};
    return document;
}

class MarkdownFlowsTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings suite is opened in a folder inside the temporary root, so the widget data
        // written after an import stays in the test's folder. The path is captured by value
        // because the lambda is called long after SetUp returns.
        services.store.openSuite = [folder = root / "suites"] {
            return Platform::SettingsSuite::openInFolder(folder, GlimmetBookmarks::suiteName);
        };
    }

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = root / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Passing a file path makes the view treat the document as saved, which is one of the two
    // conditions that force the import confirmation.
    std::unique_ptr<ContentView> makeView(Store& store) {
        return std::make_unique<ContentView>(store.binding(), root / "Tracker.issues", services);
    }

    TestSupport::TempFolder root{"markdown-flows"};
    ContentView::Services services;
};

TEST_F(MarkdownFlowsTest, ThePayloadExistsOnlyWhileExportingAndFollowsTheModel) {
    Store store(sampleDocument());
    auto view = makeView(store);
    // No payload exists until exporting is switched on.
    EXPECT_FALSE(view->exportPayload());

    view->setExportingMarkdown(true);
    ASSERT_TRUE(view->exportPayload());
    EXPECT_EQ(view->exportPayload()->text, RuzezeRev::IssuesMarkdownSerializer::exportMarkdown(store.value().model));

    // A change while the panel is up (a reload, say) is in the next payload.
    Issue added = store.value().model.issues.front();
    // A fresh uuid makes this a separate issue from the kept one. Its title turning up in the next
    // payload shows that the payload is built from the current model each time, not captured when
    // exporting began.
    added.uuid = RuzezeRev::Uuid::random();
    added.title = "Arrived while the panel was up";
    view->saveIssue(added);
    EXPECT_NE(view->exportPayload()->text.find("Arrived while the panel was up"), std::string::npos);

    // exportFailed shows its message under the fixed title "Export Failed", and turning exporting
    // off afterwards still removes the payload.
    view->exportFailed("The file couldn\u2019t be saved.");
    EXPECT_EQ(view->state().errorAlert, (ContentView::ErrorAlert{"Export Failed", "The file couldn\u2019t be saved."}));
    view->setExportingMarkdown(false);
    EXPECT_FALSE(view->exportPayload());
}

TEST_F(MarkdownFlowsTest, TheImportPanelOffersMarkdownThenPlainText) {
    // The order is checked as well as the contents: Markdown comes first and plain text second.
    const auto& types = ContentView::importContentTypes();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], Snagwell::markdownType());
    EXPECT_EQ(types[1], Platform::ContentType::plainText());
}

TEST_F(MarkdownFlowsTest, ReplaceContentsSwapsTheWholeDocumentAsOneUndoStep) {
    Store store(sampleDocument());
    auto view = makeView(store);
    const IssuesDocument before = store.value();
    view->select(before.model.issues.front().uuid);
    EXPECT_FALSE(view->importConfirmation());

    // For a saved, non-empty document, choosing a file only records the path and raises the
    // confirmation; nothing is written yet.
    view->importFileChosen(write("log.md", legacyLog));
    auto confirmation = view->importConfirmation();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->style, Platform::DialogRequest::Style::confirmation);
    EXPECT_EQ(confirmation->title, "Replace this document with the imported markdown?");
    EXPECT_EQ(confirmation->message,
              "Every issue and setting in this document is discarded and replaced by the markdown file.");
    ASSERT_EQ(confirmation->buttons.size(), 2u);
    EXPECT_EQ(confirmation->buttons[0].title, "Replace Contents");
    EXPECT_EQ(confirmation->buttons[0].role, Platform::DialogButton::Role::destructive);
    EXPECT_EQ(confirmation->buttons[1].title, "Cancel");
    EXPECT_EQ(confirmation->buttons[1].role, Platform::DialogButton::Role::cancel);

    // Button 0 is "Replace Contents"; running its action performs the import, and the following
    // checks see the result.
    confirmation->buttons[0].action();
    const IssuesDocumentModel& imported = store.value().model;
    EXPECT_FALSE(view->state().pendingImportPath);
    EXPECT_FALSE(view->state().selection);
    EXPECT_FALSE(view->state().errorAlert);
    // The imported model gets a new project id and an empty name, which is why the displayed title
    // falls back to "Issues".
    EXPECT_NE(imported.project.id, before.model.project.id);
    EXPECT_EQ(imported.project.name, "");
    EXPECT_EQ(view->displayTitle(), "Issues");
    EXPECT_EQ(imported.exportSettings.preambleMarkdown, "# Tracker notes\n\n");
    ASSERT_EQ(view->sections().open.size(), 2u);
    EXPECT_EQ(view->sections().open[0].title, "Imported crash");
    EXPECT_EQ(imported.issues[1].number, 15);
    // The imported document does not match the reload baseline, so it counts as an edit rather
    // than a fresh load.
    EXPECT_FALSE(view->isAtReloadBaseline());
    // An ordinary change: the widget sees the imported document.
    EXPECT_EQ(GlimmetBookmarks::documentData((root / "Tracker.issues").native(), services.store),
              std::optional(Snagwell::WidgetDocumentCopy::encode(imported)));

    // The whole replacement is one write, so a single undo brings back the exact earlier document,
    // including its issue list shown in the sections.
    EXPECT_EQ(store.writeCount(), 1u);
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(store.value(), before);
    EXPECT_EQ(view->sections().open.front().title, "Kept before the import");

    // Without a pending file there is nothing to import.
    view->performImport();
    // This call comes after the import already consumed the pending path, so nothing changes.
    EXPECT_EQ(store.value(), before);
}

// The cases show that the import skips the question only for an untitled, fully empty document. A
// project name, a single label or an issue is enough to ask, and a document that has a file always
// asks, even when it is empty.
TEST_F(MarkdownFlowsTest, OnlyAnUntitledDocumentThatHoldsNothingIsReplacedWithoutAsking) {
    IssuesDocument named = IssuesDocument{IssuesDocumentModel::makeEmpty()};
    named.model.project.name = "Tracker";
    IssuesDocument labelled = IssuesDocument{IssuesDocumentModel::makeEmpty()};
    labelled.model.labels.push_back({});
    const struct Case {
        const char* what;
        IssuesDocument document;
        bool untitled;
        bool asks;
    } cases[] = {
        {"a new untitled document", IssuesDocument{IssuesDocumentModel::makeEmpty()}, true, false},
        {"an untitled document with an issue", sampleDocument(), true, true},
        {"an untitled document with a project name", named, true, true},
        {"an untitled document with a label", labelled, true, true},
        {"an empty document with a file", IssuesDocument{IssuesDocumentModel::makeEmpty()}, false, true},
    };
    const std::filesystem::path log = write("log.md", legacyLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store(c.document);
        // A missing path (nullopt) is what makes the document untitled.
        ContentView view(store.binding(), c.untitled ? std::nullopt : std::optional(root / "Tracker.issues"), services);
        view.importFileChosen(log);
        EXPECT_EQ(view.importConfirmation().has_value(), c.asks);
        // Cases that ask write nothing until confirmed; the silent case writes exactly once and
        // shows the imported issues straight away.
        EXPECT_EQ(store.writeCount(), c.asks ? 0u : 1u);
        if (c.asks) continue;
        EXPECT_FALSE(view.state().pendingImportPath);
        EXPECT_FALSE(view.state().errorAlert);
        ASSERT_EQ(view.sections().open.size(), 2u);
        EXPECT_EQ(view.sections().open[0].title, "Imported crash");
    }
}

TEST_F(MarkdownFlowsTest, CancelDropsThePendingFileAndChangesNothing) {
    Store store(sampleDocument());
    const IssuesDocument before = store.value();
    auto view = makeView(store);
    view->importFileChosen(write("log.md", legacyLog));
    auto confirmation = view->importConfirmation();
    ASSERT_TRUE(confirmation);
    confirmation->buttons[1].action();
    EXPECT_FALSE(view->state().pendingImportPath);
    EXPECT_FALSE(view->importConfirmation());
    // The confirmation's button outlives the pending file harmlessly.
    confirmation->buttons[0].action();
    // Cancel already cleared the pending path, so the leftover "Replace Contents" action finds
    // nothing to import and the write count stays at zero.
    EXPECT_EQ(store.writeCount(), 0u);
    EXPECT_EQ(store.value(), before);
}

TEST_F(MarkdownFlowsTest, AFailedImportShowsItsErrorAndLeavesDocumentAndSelectionAlone) {
    // This is a folder with a Markdown-style name, so it looks like a candidate by name but cannot
    // be read as a file.
    const std::filesystem::path folder = root / "notes.md";
    std::filesystem::create_directory(folder);
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::string message;
    };
    // "gone.md" is never written, so it stands for a file that vanished between being chosen and
    // being read.
    const std::vector<Case> cases = {
        {"not UTF-8 (Latin-1)", write("latin1.md", "## Open\n\n### #1 \xC9t\xE9\n"),
         "The file couldn\u2019t be opened because the text encoding of its contents can\u2019t be determined."},
        {"no section heading", write("plain.md", "# Notes\n\n### #1 Only third-level headings\n"),
         "The markdown file does not contain an \"## Open\" section and cannot be imported."},
        {"gone since it was chosen", root / "gone.md",
         "The file \u201Cgone.md\u201D couldn\u2019t be opened because there is no such file."},
        {"a folder", folder, "The file \u201Cnotes.md\u201D couldn\u2019t be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store(sampleDocument());
        const IssuesDocument before = store.value();
        auto view = makeView(store);
        view->select(before.model.issues.front().uuid);
        view->importFileChosen(c.file);
        // performImport is called directly because the sample document would otherwise wait for
        // confirmation. Each failure must clear the pending path but keep the selection and the
        // document.
        view->performImport();
        EXPECT_EQ(view->state().errorAlert, (ContentView::ErrorAlert{"Import Failed", c.message}));
        EXPECT_FALSE(view->state().pendingImportPath);
        EXPECT_EQ(view->state().selection, std::optional(before.model.issues.front().uuid));
        EXPECT_EQ(store.writeCount(), 0u);
        EXPECT_EQ(store.value(), before);
    }
}

} // namespace
