// The Markdown export and import driven through the real document window,
// its menus and the document machinery, with scripted panels and dialogs.

#include "AppHarness.h"
#include "SidebarTexts.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/SidebarListModel.h"
#include "WidgetStore/WidgetDocumentCopy.h"

#include "RuzezeRev/IssuesJSONCoder.h"
#include "RuzezeRev/IssuesMarkdownSerializer.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using Snagwell::ContentWindow;
using Snagwell::GlimmetBookmarks;
using Snagwell::SidebarListModel;

namespace {

// Extends AppHarness so each test can open a fresh copy of the fixture and make its window the
// active one, because the Markdown commands act on whichever document window is key.
struct Harness : AppHarness {
    // Returns null when the document cannot be opened, and only activates a window that did open;
    // whether activation succeeded is not checked here.
    Platform::DocumentWindow* openTracker() {
        Platform::DocumentWindow* window = app.documents().openDocument(Platform::toPath(copyFixture()));
        if (window) activate(window);
        return window;
    }
    // Static so it also works on windows the harness did not open, such as an untitled document or
    // the about window; true only if the window became active before QTest's wait ran out.
    static bool activate(QWidget* window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
};

// Yields null when the central widget is not a ContentWindow, because dynamic_cast does.
ContentWindow* contentOf(Platform::DocumentWindow* window) {
    return dynamic_cast<ContentWindow*>(window->centralWidget());
}

// Walks every QMenu owned by the window, so menu bar commands are found by object name; null when
// no action has that name, and callers that trigger the result at once assume it exists.
QAction* menuCommand(QWidget* window, const char* name) {
    for (QMenu* menu : window->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

// The bottom bar's "Markdown" menu item with that name.
void chooseFromMarkdownMenu(ContentWindow* content, const char* name) {
    // QVERIFY in a void helper only returns from this helper when it fails, so the calling test
    // goes on; the trigger below is then skipped, and the test's later checks fail instead.
    auto* button = content->findChild<QToolButton*>("markdownMenuButton");
    QVERIFY(button && button->menu());
    // The item is looked up by its object name among the menu's child objects, not by its visible
    // text.
    QAction* item = button->menu()->findChild<QAction*>(QLatin1String(name));
    QVERIFY(item);
    item->trigger();
}

// Assumes the navigation title label exists; if it does not, this dereferences null.
QString title(ContentWindow* content) { return content->findChild<QLabel*>("navigationTitle")->text(); }

// A missing or unreadable file gives an empty array, so a comparison with expected bytes fails
// instead of crashing.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The expected file contents are built by the serializer from the window's current model, so the
// export checks compare against that model and not against a stored file.
QByteArray exported(ContentWindow* content) {
    return QByteArray::fromStdString(RuzezeRev::IssuesMarkdownSerializer::exportMarkdown(content->view().model()));
}

// A window is idle once its view state shows no export, no import and no pending import path;
// tests poll this because these flows finish only after the event loop has run.
bool idle(ContentWindow* content) {
    const auto& state = content->view().state();
    return !state.isExportingMarkdown && !state.isImportingMarkdown && !state.pendingImportPath;
}

// The fixture's sidebar rows in order, each section header followed by its issues; used to check
// that undo or cancel brings back the exact original listing.
const QStringList trackerSidebar = {"Open",
                                    "#001 Crash when saving a document whose title is empty",
                                    "#002 Export issues as Markdown",
                                    "#003 Vendor the icon set with its licence",
                                    "#004 Should label names ignore letter case?",
                                    "Resolved",
                                    "#007 Sidebar loses its selection after a reload",
                                    "#012 Synchronise with remote trackers"};

} // namespace

// Each slot builds its own Harness, so no documents, scripted answers or recorded dialogs carry
// over from one test to the next.
class MarkdownFlowsWindowTests : public QObject {
    Q_OBJECT
private slots:
    void exportWritesTheDocumentsMarkdown();
    void importReplacesTheWholeDocumentAndUndoRestoresIt();
    void cancellingChangesNothing();
    void failedImportsShowTheirMessage();
    void aNewUntitledDocumentIsReplacedWithoutAsking();
    void menuCommandsActOnTheKeyDocumentWindowOnly();
};

void MarkdownFlowsWindowTests::exportWritesTheDocumentsMarkdown() {
    Harness h;
    Platform::DocumentWindow* window = h.openTracker();
    QVERIFY(window);
    ContentWindow* content = contentOf(window);

    // From the File menu: the panel proposes the project name; the file holds the export's bytes.
    const QString target = h.folder.path() + "/Snagwell Desktop.md";
    // Queues the path the scripted save panel returns for the next export.
    h.panels.answerSave(target);
    QAction* exportCommand = menuCommand(window, "exportMarkdownCommand");
    QVERIFY(exportCommand && exportCommand->isEnabled());
    exportCommand->trigger();
    // Polled, since the file is written after the command has returned.
    QTRY_VERIFY(idle(content));
    QVERIFY(h.panels.lastSaveRequest());
    // The proposed name has no extension; its text matches the fixture's project name, which the
    // window title also shows after undo in the import test.
    QCOMPARE(h.panels.lastSaveRequest()->defaultName, QString("Snagwell Desktop"));
    QCOMPARE(h.panels.lastSaveRequest()->type, Snagwell::markdownType());
    QCOMPARE(contentsOf(target), exported(content));
    // No dialog is recorded for a successful export.
    QVERIFY(h.dialogs.requests().empty());
    QVERIFY(!window->isWindowModified());
    // The payload held for writing is released once the export ends.
    QVERIFY(!content->view().exportPayload());

    // A cancelled panel writes nothing and says nothing.
    chooseFromMarkdownMenu(content, "exportMarkdownAction");
    QTRY_VERIFY(idle(content));
    QCOMPARE(h.panels.panelsShown(), 2);
    QVERIFY(h.dialogs.requests().empty());

    // A location that cannot be written: "Export Failed" with the write error's description.
    const QString unwritable = h.folder.path() + "/no such folder/Out.md";
    h.panels.answerSave(unwritable);
    chooseFromMarkdownMenu(content, "exportMarkdownAction");
    QTRY_VERIFY(idle(content) && !h.dialogs.requests().empty());
    const Platform::DialogRequest& alert = h.dialogs.requests().back();
    QCOMPARE(QString::fromStdString(alert.title), QString("Export Failed"));
    QVERIFY(
        QString::fromStdString(alert.message).contains(QString::fromUtf8("\u201COut.md\u201D couldn\u2019t be saved")));
    QCOMPARE(alert.buttons.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(alert.buttons[0].title), QString("OK"));
    // The view's error state clears only after the scripted alert is answered, so this is polled.
    QTRY_VERIFY(!content->view().state().errorAlert);
    QVERIFY(!QFile::exists(unwritable));

    // An untitled document exports too, under "Issues".
    Platform::DocumentWindow* untitled = h.app.documents().newDocument();
    QVERIFY(Harness::activate(untitled));
    const QString fresh = h.folder.path() + "/Issues.md";
    h.panels.answerSave(fresh);
    // The command is looked up in the untitled window's own menus by the same object name.
    menuCommand(untitled, "exportMarkdownCommand")->trigger();
    QTRY_VERIFY(idle(contentOf(untitled)));
    QCOMPARE(h.panels.lastSaveRequest()->defaultName, QString("Issues"));
    QCOMPARE(contentsOf(fresh), exported(contentOf(untitled)));
}

void MarkdownFlowsWindowTests::importReplacesTheWholeDocumentAndUndoRestoresIt() {
    Harness h;
    Platform::DocumentWindow* window = h.openTracker();
    QVERIFY(window);
    ContentWindow* content = contentOf(window);
    // A copy of the model taken before the import; undo must restore it exactly.
    const RuzezeRev::IssuesDocumentModel before = content->view().model();
    // Selecting the first issue shows the detail page, so the test can see the import clear both
    // the selection and the page.
    content->view().select(before.issues.front().uuid);
    QCOMPARE(content->findChild<QStackedWidget*>("detailColumn")->currentWidget()->objectName(), QString("detailPage"));

    // The copy is named "Known problems.md", but the imported project stays nameless, as the title
    // check below shows.
    h.panels.answerOpen(h.copyFixture("legacy-log.md", "Known problems.md"));
    // Scripts the confirmation's answer by its button title.
    h.dialogs.answer("Replace Contents");
    chooseFromMarkdownMenu(content, "importMarkdownAction");
    QTRY_VERIFY(idle(content) && !h.dialogs.requests().empty());

    QVERIFY(h.panels.lastOpenRequest());
    // The open panel accepts Markdown first, then plain text.
    QCOMPARE(h.panels.lastOpenRequest()->allowedTypes,
             (std::vector<Platform::ContentType>{Snagwell::markdownType(), Platform::ContentType::plainText()}));
    const Platform::DialogRequest& asked = h.dialogs.requests().back();
    QCOMPARE(asked.style, Platform::DialogRequest::Style::confirmation);
    QCOMPARE(QString::fromStdString(asked.title), QString("Replace this document with the imported markdown?"));
    QCOMPARE(QString::fromStdString(asked.message),
             QString("Every issue and setting in this document is discarded and replaced by the markdown file."));

    // Everything comes from the log: issues, preamble and a new, nameless project.
    QCOMPARE(sidebarTexts(content),
             QStringList({"Open", "#021 Window forgets its size", "#022 Dark mode icons are too faint", "Resolved",
                          "#019 Markdown export drops the preamble"}));
    QCOMPARE(title(content), QString("Issues"));
    const RuzezeRev::IssuesDocumentModel& imported = content->view().model();
    // The import creates a project with a new id instead of keeping the old one.
    QVERIFY(imported.project.id != before.project.id);
    QCOMPARE(
        QString::fromStdString(imported.exportSettings.preambleMarkdown),
        QString("# Known problems of the desktop tracker\n\nKept by hand until the tracker could track itself.\n\n"));
    QVERIFY(!content->view().state().selection);
    QCOMPARE(content->findChild<QStackedWidget*>("detailColumn")->currentWidget()->objectName(), QString("emptyState"));
    // The replacement marks the window modified.
    QVERIFY(window->isWindowModified());
    QCOMPARE(h.dialogs.requests().size(), std::size_t(1)); // no alert
    // The widget's copy is the imported document (stored off the keystroke path, so soon rather than at once).
    QTRY_COMPARE(GlimmetBookmarks::documentData(window->filePath()->native(), h.store),
                 std::optional(Snagwell::WidgetDocumentCopy::encode(imported)));

    // One undo step brings the whole previous document back.
    QVERIFY(window->undoStack().canUndo());
    window->undoStack().undo();
    QCOMPARE(content->view().model(), before);
    QCOMPARE(sidebarTexts(content), trackerSidebar);
    QCOMPARE(title(content), QString("Snagwell Desktop"));
    // Undoing the only step returns the window to its unmodified state.
    QVERIFY(!window->isWindowModified());
}

void MarkdownFlowsWindowTests::cancellingChangesNothing() {
    Harness h;
    Platform::DocumentWindow* window = h.openTracker();
    QVERIFY(window);
    ContentWindow* content = contentOf(window);
    const RuzezeRev::IssuesDocumentModel before = content->view().model();
    // One copy of the log serves both attempts below.
    const QString log = h.copyFixture("legacy-log.md", "log.md");

    // A cancelled panel asks nothing.
    chooseFromMarkdownMenu(content, "importMarkdownAction");
    QTRY_VERIFY(idle(content));
    // Exactly one panel was shown, and nothing was asked after it.
    QCOMPARE(h.panels.panelsShown(), 1);
    QVERIFY(h.dialogs.requests().empty());

    // "Cancel", then closing the confirmation without a button (Escape): both leave all as it was.
    h.panels.answerOpen(log);
    // The second attempt queues no dialog answer, which stands for closing the confirmation
    // without a button.
    h.dialogs.answer("Cancel");
    menuCommand(window, "importMarkdownCommand")->trigger();
    // Requests pile up across attempts: 1 after the first, 2 after the second.
    QTRY_VERIFY(idle(content) && h.dialogs.requests().size() == 1);
    h.panels.answerOpen(log);
    menuCommand(window, "importMarkdownCommand")->trigger();
    QTRY_VERIFY(idle(content) && h.dialogs.requests().size() == 2);
    // Both records are confirmations, so neither attempt showed an alert.
    for (const Platform::DialogRequest& asked : h.dialogs.requests())
        QCOMPARE(asked.style, Platform::DialogRequest::Style::confirmation);
    QCOMPARE(content->view().model(), before);
    QCOMPARE(sidebarTexts(content), trackerSidebar);
    QVERIFY(!window->isWindowModified());
    // Nothing was pushed onto the undo stack.
    QVERIFY(!window->undoStack().canUndo());
}

void MarkdownFlowsWindowTests::failedImportsShowTheirMessage() {
    Harness h;
    Platform::DocumentWindow* window = h.openTracker();
    QVERIFY(window);
    ContentWindow* content = contentOf(window);
    const RuzezeRev::IssuesDocumentModel before = content->view().model();
    // A selection is made so each failure can be shown to keep it.
    content->view().select(before.issues.front().uuid);

    // Copied before the loop; the second case removes it while the confirmation is up.
    const QString gone = h.copyFixture("legacy-log.md", "Moved away.md");
    const struct {
        QString file;
        bool removeAfterChoosing;
        QString message;
    } cases[] = {
        {h.copyFixture("no-sections.md", "Notes.md"), false,
         QString("The markdown file does not contain an \"## Open\" section and cannot be imported.")},
        {gone, true,
         QString::fromUtf8(
             "The file \u201CMoved away.md\u201D couldn\u2019t be opened because there is no such file.")},
    };
    // Dialog records are cleared for every case, so each case records exactly a confirmation
    // followed by an alert, size 2.
    for (const auto& c : cases) {
        h.dialogs.clear();
        h.panels.answerOpen(c.file);
        h.dialogs.answer("Replace Contents");
        // The file goes while the confirmation is up.
        if (c.removeAfterChoosing) h.dialogs.whenAsked([&](const Platform::DialogRequest&) { QFile::remove(c.file); });
        chooseFromMarkdownMenu(content, "importMarkdownAction");
        // In the removal case this passes only if the confirmation was asked before the menu
        // item's trigger returned.
        QVERIFY(!QFile::exists(c.file) == c.removeAfterChoosing);
        QTRY_VERIFY(idle(content) && h.dialogs.requests().size() == 2);
        const Platform::DialogRequest& alert = h.dialogs.requests().back();
        QCOMPARE(alert.style, Platform::DialogRequest::Style::alert);
        QCOMPARE(QString::fromStdString(alert.title), QString("Import Failed"));
        QCOMPARE(QString::fromStdString(alert.message), c.message);
        QTRY_VERIFY(!content->view().state().errorAlert);
        // After a failed import, the model, the selection and the unmodified state all stay as
        // they were.
        QCOMPARE(content->view().model(), before);
        QCOMPARE(content->view().state().selection, std::optional(before.issues.front().uuid));
        QVERIFY(!window->isWindowModified());
    }
}

void MarkdownFlowsWindowTests::aNewUntitledDocumentIsReplacedWithoutAsking() {
    Harness h;
    Platform::DocumentWindow* untitled = h.app.documents().newDocument();
    // A brand new untitled document is replaced without any confirmation.
    QVERIFY(Harness::activate(untitled));
    ContentWindow* content = contentOf(untitled);

    // Nothing is asked, but a failure still shows its alert.
    h.panels.answerOpen(h.copyFixture("no-sections.md", "Notes.md"));
    chooseFromMarkdownMenu(content, "importMarkdownAction");
    // A single request, the alert, shows that nothing was asked before the failure.
    QTRY_VERIFY(idle(content) && h.dialogs.requests().size() == 1);
    QCOMPARE(h.dialogs.requests().back().style, Platform::DialogRequest::Style::alert);
    QCOMPARE(QString::fromStdString(h.dialogs.requests().back().title), QString("Import Failed"));
    QTRY_VERIFY(!content->view().state().errorAlert);
    QVERIFY(!untitled->isWindowModified());

    // Cleared so the next check proves that no dialog at all was requested.
    h.dialogs.clear();
    h.panels.answerOpen(h.copyFixture("legacy-log.md", "log.md"));
    chooseFromMarkdownMenu(content, "importMarkdownAction");
    // The log holds 3 issues: #021 and #022 as open, #019 as resolved; polled until the
    // replacement lands.
    QTRY_COMPARE(content->view().model().issues.size(), std::size_t(3));
    QVERIFY(h.dialogs.requests().empty());
    QVERIFY(untitled->isWindowModified());
}

void MarkdownFlowsWindowTests::menuCommandsActOnTheKeyDocumentWindowOnly() {
    Harness h;
    Platform::DocumentWindow* tracker = h.openTracker();
    QVERIFY(tracker);
    const RuzezeRev::IssuesDocumentModel trackerBefore = contentOf(tracker)->view().model();
    // The actions come from the tracker's menus, yet triggering one while another window is key
    // acts on that window.
    QAction* importCommand = menuCommand(tracker, "importMarkdownCommand");
    QAction* exportCommand = menuCommand(tracker, "exportMarkdownCommand");
    QAction* settingsCommand = menuCommand(tracker, "projectSettingsCommand");
    QVERIFY(importCommand && exportCommand && settingsCommand);
    QCOMPARE(importCommand->text(), QString::fromUtf8("Import Legacy Markdown\u2026"));
    QCOMPARE(settingsCommand->text(), QString::fromUtf8("Project Settings\u2026"));
    for (QAction* command : {importCommand, exportCommand, settingsCommand}) {
        QVERIFY(command->isEnabled());
        // None of the three commands has a keyboard shortcut.
        QVERIFY(command->shortcut().isEmpty());
    }

    // The second window is key: the import replaces its document, not the first one's.
    Platform::DocumentWindow* untitled = h.app.documents().newDocument();
    QVERIFY(Harness::activate(untitled));
    h.panels.answerOpen(h.copyFixture("legacy-log.md", "log.md"));
    // Triggered through the tracker's action while the untitled window is key; since that window
    // is new and untitled, no confirmation is needed.
    importCommand->trigger();
    QTRY_COMPARE(contentOf(untitled)->view().model().issues.size(), std::size_t(3));
    QCOMPARE(contentOf(tracker)->view().model(), trackerBefore);
    QVERIFY(!tracker->isWindowModified());

    // With a non-document window key, or no window at all, the items are disabled.
    h.app.windows().openWindow("about");
    QWidget* about = h.app.windows().window("about");
    QVERIFY(about && Harness::activate(about));
    // Polled, because enablement follows the change of key window.
    QTRY_VERIFY(!importCommand->isEnabled() && !exportCommand->isEnabled() && !settingsCommand->isEnabled());
    QVERIFY(Harness::activate(tracker));
    QTRY_VERIFY(importCommand->isEnabled() && exportCommand->isEnabled() && settingsCommand->isEnabled());
    // Closing every document without prompts, then the about window, leaves no window at all.
    for (Platform::DocumentWindow* window : h.app.documents().windows()) window->closeWithoutAsking();
    about->close();
    QTRY_VERIFY(!importCommand->isEnabled() && !exportCommand->isEnabled() && !settingsCommand->isEnabled());
}

QTEST_MAIN(MarkdownFlowsWindowTests)
#include "MarkdownFlowsWindowTests.moc"
