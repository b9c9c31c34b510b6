// The main document window driven as a user would: through the real document
// machinery and SnagwellApp's scenes, with scripted dialogs and file panels.

#include "AppHarness.h"
#include "SidebarTexts.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/IssueDetailWidget.h"
#include "SnagwellWidgets/SidebarListModel.h"
#include "StyledTextLabel.h"
#include "WidgetStore/WidgetDocumentCopy.h"

#include "PlatformQt/CommandOutcome.h"
#include "PlatformQt/Palette.h"
#include "PlatformQt/PathText.h"
#include "RuzezeRev/IssuesJSONCoder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using RuzezeRev::Issue;
using RuzezeRev::IssueStatus;
using RuzezeRev::Uuid;
using Snagwell::ContentWindow;
using Snagwell::DocumentCommandActions;
using Snagwell::GlimmetBookmarks;
using Snagwell::SidebarListModel;

namespace {

// fromString returns an optional, and these fixture uuids are dereferenced at start-up; the tests
// rely on both literals parsing.
const Uuid firstID = *Uuid::fromString("A1000000-0000-4000-8000-000000000001");
const Uuid fourthID = *Uuid::fromString("A1000000-0000-4000-8000-000000000004");

using Harness = AppHarness;

// The static_cast relies on ContentWindow giving its list a SidebarListModel.
SidebarListModel* sidebarOf(ContentWindow* content) {
    return static_cast<SidebarListModel*>(content->issueList()->model());
}

// The row is scrolled into view so that its visual rect lies inside the viewport, and then clicked
// with the mouse, so the selection goes through the list view as a user's would. A failed QVERIFY
// here returns only from this helper.
void clickRow(ContentWindow* content, const Uuid& uuid) {
    QListView* list = content->issueList();
    const int row = sidebarOf(content)->rowOf(uuid);
    QVERIFY(row >= 0);
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// A missing child is reported by name, so a null dereference that follows in a test points to the
// widget that was not found.
template <class T>
T* child(QWidget* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no child named %s", name);
    return found;
}

// Polls, within qWaitFor's default timeout, for a visible "issueEditor" dialog under the window;
// the last visible one found wins, and null is returned on timeout.
QDialog* waitForEditor(ContentWindow* content) {
    QDialog* shown = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QDialog* editor : content->window()->findChildren<QDialog*>("issueEditor"))
            if (editor->isVisible()) shown = editor;
        return shown != nullptr;
    });
    return shown;
}

// Row 0 is the "Open" header, then come the open rows (or one empty-text row), then the "Resolved"
// header. With 4 open issues the header is at row 1 + 4 = 5; with none it is at 1 + max(1, 0) = 2.
// Only rows past the header are resolved, and a rowOf of -1 gives false.
bool isInResolved(ContentWindow* content, const Uuid& uuid) {
    SidebarListModel* model = sidebarOf(content);
    const int resolvedHeader = 1 + std::max<int>(1, static_cast<int>(content->view().sections().open.size()));
    return model->rowOf(uuid) > resolvedHeader;
}

} // namespace

class ContentWindowTests : public QObject {
    Q_OBJECT
private slots:
    void aUserWorksThroughADocumentAndSavesIt();
    void aNewDocumentShowsEmptySectionsAndRegistersOnlyOnceSaved();
    void menuCommandsAndSingleWindows();
    void notesChangedElsewhereAreNeverWrittenBackByThePane();
    void anOpenSheetKeepsItsWindowFromClosing_data();
    void anOpenSheetKeepsItsWindowFromClosing();
    void undoKeysInTheDetailEditorsActOnTheDocument_data();
    void undoKeysInTheDetailEditorsActOnTheDocument();
    void editMenuActsOnTheFocusedField();
    void aThemeChangeLeavesAnOpenedDocumentUnchanged();
};

void ContentWindowTests::aUserWorksThroughADocumentAndSavesIt() {
    Harness h;
    const QString path = h.copyFixture();
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(path));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ContentWindow* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    QVERIFY(content);

    // Opening registers the file for the widget, first in the recent list.
    const auto entries = GlimmetBookmarks::load(h.store);
    QVERIFY(!entries.empty());
    QCOMPARE(QString::fromStdString(entries.front().id), path);

    QCOMPARE(child<QLabel>(content, "navigationTitle")->text(), QString("Snagwell Desktop"));
    // The sidebar reads top to bottom: header, open rows in document order, header, resolved rows.
    QCOMPARE(sidebarTexts(content),
             QStringList({"Open", "#001 Crash when saving a document whose title is empty",
                          "#002 Export issues as Markdown", "#003 Vendor the icon set with its licence",
                          "#004 Should label names ignore letter case?", "Resolved",
                          "#007 Sidebar loses its selection after a reload", "#012 Synchronise with remote trackers"}));
    auto* detailColumn = child<QStackedWidget>(content, "detailColumn");
    // A freshly opened document has no selection, so the detail column shows its empty state.
    QCOMPARE(detailColumn->currentWidget()->objectName(), QString("emptyState"));
    QCOMPARE(child<QLabel>(content, "emptyStateTitle")->text(), QString("No Issue Selected"));

    // Select the first issue: its detail shows.
    clickRow(content, firstID);
    QCOMPARE(content->view().state().selection, std::optional<Uuid>(firstID));
    QCOMPARE(detailColumn->currentWidget()->objectName(), QString("detailPage"));
    QCOMPARE(child<Snagwell::StyledTextLabel>(content->detail(), "issueTitleLabel")->text(),
             QString("Crash when saving a document whose title is empty"));

    // Resolve it as "Won't Fix": it moves to Resolved and stays selected.
    auto* resolveAs = child<QToolButton>(content->detail(), "resolveAsButton");
    QVERIFY(resolveAs && resolveAs->menu());
    QAction* wontFix = nullptr;
    for (QAction* action : resolveAs->menu()->actions())
        if (action->text() == QString::fromUtf8("Won't Fix")) wontFix = action;
    QVERIFY(wontFix);
    // The menu action is triggered directly, so no popup needs to be driven.
    wontFix->trigger();
    QVERIFY(isInResolved(content, firstID));
    const Issue* resolved = content->view().model().issueWithID(firstID);
    QCOMPARE(resolved->status, IssueStatus::resolved);
    QCOMPARE(resolved->resolutionKind, std::optional(RuzezeRev::ResolutionKind::wontFix));
    QVERIFY(resolved->closedAt);
    // The list selection follows the issue to its new row under "Resolved".
    QCOMPARE(content->issueList()->selectionModel()->selectedRows().value(0).row(), sidebarOf(content)->rowOf(firstID));

    // Reopen it: back among the open issues, in document order.
    auto* reopen = child<QAbstractButton>(content->detail(), "reopenButton");
    QVERIFY(reopen);
    reopen->click();
    QVERIFY(!isInResolved(content, firstID));
    // Row 1 is the first row under the "Open" header, where #001 goes back in document order.
    QCOMPARE(sidebarOf(content)->rowOf(firstID), 1);
    QVERIFY(!content->view().model().issueWithID(firstID)->resolutionKind);

    // Typing in the notes editor commits each keystroke; the typing is one undo step.
    QWidget* notes = child<QWidget>(content->detail(), "notesEditor");
    QVERIFY(notes);
    notes->setFocus();
    // The undo count taken before typing is compared after, to show that all the keystrokes merge
    // into one step.
    const int stepsBefore = window->undoStack().count();
    // Ctrl+End puts the cursor at the end of the whole text before typing.
    QTest::keyClick(notes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes, " Fixed by a guard.");
    QCOMPARE(QString::fromStdString(content->view().model().issueWithID(firstID)->notes),
             QString("The writer trips over the empty string. Fixed by a guard."));
    QCOMPARE(window->undoStack().count(), stepsBefore + 1);
    QVERIFY(window->isWindowModified());

    // Add an issue through the editor sheet.
    child<QToolButton>(content, "sidebarAddIssueButton")->click();
    QDialog* editor = waitForEditor(content);
    QVERIFY(editor);
    QTest::keyClicks(child<QPlainTextEdit>(editor, "titleField"), "Written by the test");
    child<QAbstractButton>(editor, "saveButton")->click();
    QTRY_VERIFY(!content->view().state().draft);
    const auto& issues = content->view().model().issues;
    // The fixture holds six issues; the new one is appended and numbered one past the highest,
    // #012, so it is 13.
    QCOMPARE(issues.size(), std::size_t(7));
    QCOMPARE(QString::fromStdString(issues.back().title), QString("Written by the test"));
    QCOMPARE(issues.back().number, std::int64_t(13));
    QCOMPARE(content->view().state().selection, std::optional<Uuid>(issues.back().uuid));
    const Uuid addedID = issues.back().uuid;

    // Add another and cancel it: nothing changes.
    child<QToolButton>(content, "detailAddIssueButton")->click();
    editor = waitForEditor(content);
    QVERIFY(editor);
    QTest::keyClicks(child<QPlainTextEdit>(editor, "titleField"), "Never saved");
    // Cancelling discards the draft: the count stays at 7 and the selection stays on the issue
    // added before.
    child<QAbstractButton>(editor, "cancelButton")->click();
    QTRY_VERIFY(!content->view().state().draft);
    QCOMPARE(content->view().model().issues.size(), std::size_t(7));
    QCOMPARE(content->view().state().selection, std::optional<Uuid>(addedID));

    // Delete #004 after its confirmation: the selection goes and the empty state returns.
    clickRow(content, fourthID);
    // The answer is queued before the click because the confirmation is presented as a result of
    // the click.
    h.dialogs.answer("Delete Issue");
    child<QToolButton>(content, "deleteButton")->click();
    // The wait ends only once the confirmation was both asked and finished.
    QTRY_VERIFY(!content->view().state().isConfirmingDelete && !h.dialogs.requests().empty());
    const Platform::DialogRequest& asked = h.dialogs.requests().back();
    QCOMPARE(QString::fromStdString(asked.title), QString("Delete #004?"));
    QCOMPARE(QString::fromStdString(asked.message),
             QString("This removes the issue from the document. This cannot be undone from here."));
    QVERIFY(!content->view().model().issueWithID(fourthID));
    QVERIFY(!content->view().state().selection);
    QCOMPARE(detailColumn->currentWidget()->objectName(), QString("emptyState"));
    QVERIFY(content->issueList()->selectionModel()->selectedRows().isEmpty());

    // The widget saw every change, unsaved ones included.
    h.app.flushWidgetSnapshots();
    QTRY_VERIFY(h.reloader.calls > 0);
    // The stored copy equals the encoding of the model in memory, although the document has not
    // been saved.
    QCOMPARE(GlimmetBookmarks::documentData(path.toStdString(), h.store),
             std::optional(Snagwell::WidgetDocumentCopy::encode(content->view().model())));

    // Save and read the file back: exactly the model in memory, in canonical form.
    Platform::CommandOutcome saveOutcome;
    h.app.documents().save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    // Decoding the file and encoding it again must give the same bytes, so the file is already in
    // canonical form.
    const RuzezeRev::IssuesDocumentModel saved = RuzezeRev::IssuesJSONCoder::decode(bytes);
    // The file keeps instants at its own precision, so the bytes are what to compare.
    QCOMPARE(RuzezeRev::IssuesJSONCoder::encode(content->view().model()), bytes);
    QCOMPARE(RuzezeRev::IssuesJSONCoder::encode(saved), bytes);
    // Six issues: seven after the addition, less the deleted #004.
    QCOMPARE(saved.issues.size(), std::size_t(6));
    QCOMPARE(saved.issues[0].status, IssueStatus::open);
    QCOMPARE(saved.issues[0].notes, std::string("The writer trips over the empty string. Fixed by a guard."));
    QCOMPARE(saved.issues.back().title, std::string("Written by the test"));
    QVERIFY(!window->isWindowModified());
}

void ContentWindowTests::aNewDocumentShowsEmptySectionsAndRegistersOnlyOnceSaved() {
    Harness h;
    Platform::DocumentWindow* window = h.app.documents().newDocument();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    QVERIFY(content);
    QCOMPARE(sidebarTexts(content), QStringList({"Open", "No open issues", "Resolved", "No resolved issues"}));
    QCOMPARE(child<QLabel>(content, "navigationTitle")->text(), QString("Issues"));
    // With no file behind the document, Reload is disabled.
    QVERIFY(!child<QToolButton>(content, "reloadButton")->isEnabled());
    QCOMPARE(child<QStackedWidget>(content, "detailColumn")->currentWidget()->objectName(), QString("emptyState"));

    // An untitled document is neither registered nor published.
    child<QToolButton>(content, "sidebarAddIssueButton")->click();
    QDialog* editor = waitForEditor(content);
    QVERIFY(editor);
    QTest::keyClicks(child<QPlainTextEdit>(editor, "titleField"), "First of many");
    child<QAbstractButton>(editor, "saveButton")->click();
    QTRY_VERIFY(!content->view().state().draft);
    QCOMPARE(content->view().model().issues.front().number, std::int64_t(1));
    h.app.flushWidgetSnapshots();
    // Queued events are run so that a pending reload would have shown up in the call count checked
    // below.
    QCoreApplication::processEvents();
    QVERIFY(GlimmetBookmarks::load(h.store).empty());
    QCOMPARE(h.reloader.calls, 0);

    // The first save gives the window a file: it registers, and the content, told the file, keeps the selection.
    const Uuid selected = *content->view().state().selection;
    const QString path = h.folder.path() + "/Fresh.issues";
    // The save panel is scripted to answer with this path.
    h.panels.answerSave(path);
    Platform::CommandOutcome saveOutcome;
    h.app.documents().save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    // Saving keeps the same content widget in the window instead of building a new one.
    QCOMPARE(window->centralWidget(), content);
    QCOMPARE(content->view().filePath(), std::optional(Platform::toPath(path)));
    QVERIFY(child<QToolButton>(content, "reloadButton")->isEnabled());
    QCOMPARE(content->view().state().selection, std::optional<Uuid>(selected));
    QCOMPARE(child<QStackedWidget>(content, "detailColumn")->currentWidget()->objectName(), QString("detailPage"));
    const auto entries = GlimmetBookmarks::load(h.store);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(entries.front().id), path);
    // The display name is the file's base name, without ".issues".
    QCOMPARE(QString::fromStdString(entries.front().displayName), QString("Fresh"));
}

void ContentWindowTests::menuCommandsAndSingleWindows() {
    Harness h;
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(h.copyFixture()));
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());

    // The command is looked up by object name across every menu, whichever menu it sits in.
    QAction* found = nullptr;
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (action->objectName() == "exportMarkdownCommand") found = action;
    QVERIFY(found);
    QVERIFY(found->isEnabled());
    QCOMPARE(found->text(), QString::fromUtf8("Export as Markdown\u2026"));
    // Each command opens its panel; cancelled, the panel leaves no flag set to block the window.
    found->trigger();
    QCOMPARE(h.panels.panelsShown(), 1);
    QVERIFY(h.panels.lastSaveRequest());
    QVERIFY(!content->view().state().isExportingMarkdown);
    auto* markdownButton = child<QToolButton>(content, "markdownMenuButton");
    // After the button menu's actions are triggered the count stands at 3, the last of them an
    // open panel, and neither import nor export is left flagged.
    for (QAction* action : markdownButton->menu()->actions()) action->trigger();
    QCOMPARE(h.panels.panelsShown(), 3);
    QVERIFY(h.panels.lastOpenRequest());
    QVERIFY(!content->view().state().isImportingMarkdown && !content->view().state().isExportingMarkdown);
    child<QToolButton>(content, "projectSettingsButton")->click();
    QDialog* settings = window->findChild<QDialog*>("projectSettings");
    QVERIFY(settings && settings->isVisible());
    QVERIFY(content->view().state().isShowingProjectSettings);
    // Asking again while it is open opens no second sheet.
    auto documentCommands = h.focus.current<DocumentCommandActions>(DocumentCommandActions::focusKey);
    QVERIFY(documentCommands);
    documentCommands->showProjectSettings();
    QCOMPARE(window->findChildren<QDialog*>("projectSettings").size(), 1);
    settings->reject();
    QVERIFY(!content->view().state().isShowingProjectSettings);

    // About, Help and Feedback each open once, at their sizes, from the Help menu.
    QMap<QString, QAction*> commands;
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions()) commands.insert(action->objectName(), action);
    QVERIFY(commands.contains("aboutCommand") && commands.contains("helpCommand") &&
            commands.contains("feedbackCommand"));
    QCOMPARE(commands["aboutCommand"]->text(), QString("About Snagwell"));
    QCOMPARE(commands["aboutCommand"]->menuRole(), QAction::AboutRole);
    QCOMPARE(commands["feedbackCommand"]->text(), QString::fromUtf8("Send Feedback\u2026"));
    commands["aboutCommand"]->trigger();
    // About is triggered twice; the count below proves that the second trigger opens no second
    // window.
    commands["aboutCommand"]->trigger();
    commands["helpCommand"]->trigger();
    commands["feedbackCommand"]->trigger();
    int abouts = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "about" && top->isVisible()) ++abouts;
    QCOMPARE(abouts, 1);
    // The single windows are looked up by name in the app's window registry.
    QWidget* about = h.app.windows().window("about");
    QWidget* help = h.app.windows().window("help");
    QWidget* feedback = h.app.windows().window("feedback");
    QVERIFY(about && help && feedback);
    QCOMPARE(about->windowTitle(), QString("About Snagwell"));
    QCOMPARE(help->windowTitle(), QString("Snagwell Help"));
    QCOMPARE(feedback->windowTitle(), QString("Send Feedback"));
    QCOMPARE(about->size(), QSize(480, 520));
    QCOMPARE(about->minimumWidth(), 480);
    QCOMPARE(about->maximumWidth(), 480);
    QCOMPARE(help->size(), QSize(720, 720));
    QCOMPARE(feedback->size(), QSize(500, 480));
    QCOMPARE(feedback->maximumWidth(), 500);
    QVERIFY(about->findChild<QWidget*>("aboutView") && help->findChild<QWidget*>("helpView") &&
            feedback->findChild<QWidget*>("feedbackView"));

    // With only a single window active, the document commands are disabled.
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QTRY_VERIFY(!found->isEnabled());

    // A command kept past its window's close does nothing.
    window->closeWithoutAsking();
    // Deferred deletes are run so that the closed window is destroyed before the held command is
    // tried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int shown = h.panels.panelsShown();
    documentCommands->exportMarkdown();
    QCOMPARE(h.panels.panelsShown(), shown);
}

void ContentWindowTests::notesChangedElsewhereAreNeverWrittenBackByThePane() {
    Harness h;
    const QString path = h.copyFixture();
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(path));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    clickRow(content, firstID);
    auto* notes = child<QPlainTextEdit>(content->detail(), "notesEditor");
    QVERIFY(notes);
    // Reads the notes from the model at each call, so every check sees the document's current
    // text.
    auto notesInDocument = [&] { return QString::fromStdString(content->view().model().issueWithID(firstID)->notes); };
    auto typeAtEnd = [&](const QString& text) {
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, text);
    };
    typeAtEnd(" One.");
    QCOMPARE(notesInDocument(), QString("The writer trips over the empty string. One."));

    // The editor sheet rewrites the notes while the issue stays selected.
    child<QToolButton>(content, "editButton")->click();
    QDialog* editor = waitForEditor(content);
    QVERIFY(editor);
    auto* sheetNotes = child<QPlainTextEdit>(editor, "notesEditor");
    sheetNotes->selectAll();
    QTest::keyClicks(sheetNotes, "Rewritten in the sheet");
    child<QAbstractButton>(editor, "saveButton")->click();
    QTRY_VERIFY(!content->view().state().draft);
    // The pane shows the sheet's text, and the next keystroke builds on that text, not on what the
    // editor held before.
    QCOMPARE(notes->toPlainText(), QString("Rewritten in the sheet"));
    typeAtEnd("!");
    QCOMPARE(notesInDocument(), QString("Rewritten in the sheet!"));

    // Undo of the document reaches the pane too.
    window->undoStack().undo();
    QCOMPARE(notesInDocument(), QString("Rewritten in the sheet"));
    QCOMPARE(notes->toPlainText(), QString("Rewritten in the sheet"));

    // A reload brings other notes from the file; the next keystroke builds on them.
    RuzezeRev::IssuesDocumentModel onDisk = content->view().model();
    onDisk.issues[0].notes = "Written by another program";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(RuzezeRev::IssuesJSONCoder::encode(onDisk)));
    file.close();
    child<QToolButton>(content, "reloadButton")->click();
    // QTRY is used because the reload may reach the pane only later.
    QTRY_COMPARE(notes->toPlainText(), QString("Written by another program"));
    typeAtEnd(".");
    QCOMPARE(notesInDocument(), QString("Written by another program."));
}

// Each row names the button that opens a sheet, the sheet's object name, and a field in it to type
// into.
void ContentWindowTests::anOpenSheetKeepsItsWindowFromClosing_data() {
    QTest::addColumn<QString>("openButton");
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QString>("fieldName");
    QTest::newRow("issue editor") << "sidebarAddIssueButton"
                                  << "issueEditor"
                                  << "titleField";
    QTest::newRow("project settings") << "projectSettingsButton"
                                      << "projectSettings"
                                      << "nameField";
}

void ContentWindowTests::anOpenSheetKeepsItsWindowFromClosing() {
    QFETCH(QString, openButton);
    QFETCH(QString, sheetName);
    QFETCH(QString, fieldName);
    Harness h;
    Platform::DocumentController& documents = h.app.documents();
    const QString path = h.copyFixture();
    Platform::DocumentWindow* window = documents.openDocument(Platform::toPath(path));
    // A second window is opened so that Quit has another document window to be issued from.
    Platform::DocumentWindow* other =
        documents.openDocument(Platform::toPath(h.copyFixture("main-window.issues", "Other.issues")));
    QVERIFY(window && other);
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    child<QToolButton>(content, openButton.toLatin1().constData())->click();
    QDialog* sheet = nullptr;
    QTRY_VERIFY((sheet = window->findChild<QDialog*>(sheetName)) && sheet->isVisible());
    QWidget* field = sheet->findChild<QWidget*>(fieldName);
    QVERIFY(field);
    field->setFocus();
    // A distinctive string that is searched for in the saved file at the end.
    QTest::keyClicks(field, "Zq9");
    QVERIFY(!window->isWindowModified()); // the edit lives only in the sheet so far

    // Quit (from the other window's menu), Close and the close box all leave the window and its sheet be.
    Platform::CommandOutcome quitOutcome;
    // Quit fails while the sheet is open: the window is not closed.
    documents.quit(quitOutcome);
    QVERIFY(quitOutcome.failed());
    Platform::CommandOutcome closeOutcome;
    documents.closeDocument(*window, closeOutcome);
    QVERIFY(closeOutcome.failed());
    // close() returns false because the close is refused.
    QVERIFY(!window->close());
    // Deferred deletes are run so that a window scheduled for deletion would be gone before the
    // window list is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(documents.windows(), QList<Platform::DocumentWindow*>({window, other}));
    QVERIFY(sheet->isVisible());
    // No save prompt was shown: the open sheet stops the close before any question is asked.
    QVERIFY(h.dialogs.requests().empty());

    // Saved, the sheet's edit is in the document, and closing asks about it as about any change.
    child<QAbstractButton>(sheet, "saveButton")->click();
    // After Save the sheet may be deleted or only hidden; either counts as closed.
    QTRY_VERIFY(!window->findChild<QDialog*>(sheetName) || !window->findChild<QDialog*>(sheetName)->isVisible());
    QVERIFY(window->isWindowModified());
    Platform::CommandOutcome closeOutcome2;
    documents.closeDocument(*window, closeOutcome2);
    QVERIFY(closeOutcome2.failed()); // no answer queued: Cancel
    // One request so far: the save prompt of this close.
    QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
    h.dialogs.answer("Save");
    Platform::CommandOutcome closeOutcome3;
    documents.closeDocument(*window, closeOutcome3);
    QVERIFY(closeOutcome3.succeeded());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Zq9"));
}

void ContentWindowTests::undoKeysInTheDetailEditorsActOnTheDocument_data() {
    QTest::addColumn<QString>("editorName");
    QTest::newRow("notes") << "notesEditor";
    QTest::newRow("resolution") << "resolutionEditor";
}

void ContentWindowTests::undoKeysInTheDetailEditorsActOnTheDocument() {
    QFETCH(QString, editorName);
    Harness h;
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(h.copyFixture()));
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    clickRow(content, firstID);
    auto* editor = child<QPlainTextEdit>(content->detail(), editorName.toLatin1().constData());
    QVERIFY(editor);
    // The editor's own undo is off, so Ctrl+Z reaches the document's undo stack instead.
    QVERIFY(!editor->isUndoRedoEnabled());
    auto inDocument = [&] {
        const Issue* issue = content->view().model().issueWithID(firstID);
        return QString::fromStdString(editorName == "notesEditor" ? issue->notes : issue->resolution);
    };
    const QString original = inDocument();
    QUndoStack& stack = window->undoStack();

    // "Fixed" then "Later": the second word goes in after the first is undone, so the stack holds one step.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, " Fixed");
    QCOMPARE(inDocument(), original + " Fixed");
    QCOMPARE(stack.count(), 1);

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(inDocument(), original);
    QCOMPARE(editor->toPlainText(), original);
    // The cursor is put back at the end of the restored text, not at the start.
    QCOMPARE(editor->textCursor().position(), original.size());
    // The undo was the document's own step: nothing new was recorded, and it can be redone.
    QCOMPARE(stack.count(), 1);
    // Index 0 with count 1: the step is undone but kept, ready to redo.
    QCOMPARE(stack.index(), 0);
    // Undoing back to the saved state clears the modified mark.
    QVERIFY(!window->isWindowModified());

    // Ctrl+Shift+Z redoes the step.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(inDocument(), original + " Fixed");
    QCOMPARE(editor->toPlainText(), original + " Fixed");
    QCOMPARE(stack.index(), 1);

    // Edit > Undo walks the same history.
    h.app.documents().menus().standard().undo->trigger();
    QCOMPARE(editor->toPlainText(), original);
    // Typing after an undo drops the redo step, so the stack still holds a single step.
    QTest::keyClicks(editor, " Later");
    QCOMPARE(inDocument(), original + " Later");
    QCOMPARE(stack.count(), 1);
    QVERIFY(!stack.canRedo());

    // With nothing left to undo, the key changes nothing.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(inDocument(), original);
    QCOMPARE(editor->toPlainText(), original);
    QCOMPARE(stack.index(), 0);
}

void ContentWindowTests::editMenuActsOnTheFocusedField() {
    Harness h;
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(h.copyFixture()));
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    clickRow(content, firstID);

    QMenu* edit = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->text() == "&Edit") edit = menu->menu();
    QVERIFY(edit);
    QStringList titles;
    QMap<QString, QAction*> byTitle;
    for (QAction* action : edit->actions()) {
        titles << (action->isSeparator() ? QString("|") : action->text());
        byTitle.insert(action->text(), action);
    }
    // mid(2) skips the menu's first two entries, which this test does not check; "|" stands for a
    // separator.
    QCOMPARE(titles.mid(2), QStringList({"|", "Cu&t", "&Copy", "&Paste", "&Delete", "|", "Select &All", "|",
                                         QString::fromUtf8("Project Settings\u2026")}));
    QAction* cut = byTitle["Cu&t"];
    QAction* copy = byTitle["&Copy"];
    QAction* paste = byTitle["&Paste"];
    QAction* remove = byTitle["&Delete"];
    QAction* selectAll = byTitle["Select &All"];
    QCOMPARE(cut->shortcut(), QKeySequence(QKeySequence::Cut));
    QCOMPARE(selectAll->shortcut(), QKeySequence(QKeySequence::SelectAll));
    // One digit per action in the order Cut, Copy, Paste, Delete, Select All; "00101", for
    // example, means only Paste and Select All are enabled.
    auto enabled = [&] {
        QString flags;
        for (QAction* action : {cut, copy, paste, remove, selectAll}) flags += action->isEnabled() ? "1" : "0";
        return flags;
    };
    auto notesInDocument = [&] { return QString::fromStdString(content->view().model().issueWithID(firstID)->notes); };
    const QString original = notesInDocument();
    QApplication::clipboard()->setText("from elsewhere");

    // Outside a text field nothing acts.
    content->issueList()->setFocus();
    QCOMPARE(enabled(), QString("00000"));

    // In the notes editor: Paste and Select All at once, the rest once text is selected.
    auto* notes = child<QPlainTextEdit>(content->detail(), "notesEditor");
    notes->setFocus();
    notes->moveCursor(QTextCursor::End);
    QCOMPARE(enabled(), QString("00101"));
    selectAll->trigger();
    // selectedText writes paragraph breaks as U+2029, so this comparison holds only while the
    // fixture's notes are a single paragraph.
    QCOMPARE(notes->textCursor().selectedText(), original);
    QCOMPARE(enabled(), QString("11111"));
    cut->trigger();
    QCOMPARE(notesInDocument(), QString());
    QCOMPARE(QApplication::clipboard()->text(), original);
    // After the cut the editor is empty: nothing is selected and there is nothing to select, but
    // the clipboard still has text to paste.
    QCOMPARE(enabled(), QString("00100"));
    paste->trigger();
    QCOMPARE(notesInDocument(), original);

    // Delete removes only the selection: here the first word.
    notes->moveCursor(QTextCursor::Start);
    notes->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    const QString firstWord = notes->textCursor().selectedText();
    QVERIFY(!firstWord.isEmpty());
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), firstWord);
    remove->trigger();
    // Only the first word goes; the space after it stays at the front of the notes.
    QCOMPARE(notesInDocument(), original.mid(firstWord.size()));
    // The menu action leaves the focus in the notes editor.
    QCOMPARE(QApplication::focusWidget(), notes);

    // Nothing on the clipboard: nothing to paste.
    QApplication::clipboard()->clear();
    // With the clipboard empty and no selection left, only Select All stays enabled.
    QCOMPARE(enabled(), QString("00001"));
    content->issueList()->setFocus();
    QCOMPARE(enabled(), QString("00000"));
}

// A desktop theme (qt6ct, KDE, the portal's dark preference) may hand over a new
// palette, style or font after the window opened: the document stays unchanged,
// with nothing to undo and nothing to revert to.
void ContentWindowTests::aThemeChangeLeavesAnOpenedDocumentUnchanged() {
    Harness h;
    const QString path = h.copyFixture();
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(path));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    clickRow(content, firstID); // the notes and resolution editors are shown
    QAction* revert = h.app.documents().menus().standard().revert;
    QVERIFY(!revert->isEnabled());

    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    // The scope guard puts the app's palette and font back when the test returns, early returns
    // from failed checks included; the style is not put back.
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    });
    QApplication::setPalette(Platform::Palette::dark());
    // A theme's new style instance, as a platform theme hands over when its settings change.
    QApplication::setStyle(QStyleFactory::create(QApplication::style()->name()));
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() + 2);
    QApplication::setFont(larger);
    // Events are run so that the palette, style and font changes reach the widgets before the
    // checks.
    QCoreApplication::processEvents();
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->undoStack().count(), 0);
    QVERIFY(!revert->isEnabled());

    // An edit is something to revert.
    auto* notes = child<QPlainTextEdit>(content->detail(), "notesEditor");
    notes->setFocus();
    // A single keystroke is enough to modify the document and enable Revert.
    QTest::keyClicks(notes, "x");
    QVERIFY(window->isWindowModified());
    QVERIFY(revert->isEnabled());
}

QTEST_MAIN(ContentWindowTests)
#include "ContentWindowTests.moc"
