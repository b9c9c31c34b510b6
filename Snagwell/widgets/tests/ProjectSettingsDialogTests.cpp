// The project settings sheet driven as a user would: opened from a document
// window of the real application, with scripted dialogs and file panels.

#include "AppHarness.h"
#include "ProjectSettingsDialog.h"
#include "SnagwellWidgets/ContentWindow.h"

#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/PathText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>

using RuzezeRev::GitHubIntegration;
using RuzezeRev::IssuesDocumentModel;
using Snagwell::ClaudeSkill;
using Snagwell::ContentWindow;
using Snagwell::GlimmetBookmarks;

namespace {

// Returns an empty string when the file cannot be opened, so a comparison with the skill text
// fails.
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The text every installed or saved skill file must match byte for byte.
QString skillText() { return Platform::fromUtf8(ClaudeSkill::documentText()); }

// The application with the fixture open in a window.
struct Harness : AppHarness {
    // Both stay null until openFixture succeeds, and the methods below dereference them, so tests
    // call them only after QVERIFY(h.openFixture()).
    Platform::DocumentWindow* window = nullptr;
    ContentWindow* content = nullptr;

    // False when the fixture cannot be copied, the window does not open or is not exposed, or its
    // central widget is not a ContentWindow.
    bool openFixture() {
        const QString path = copyFixture("project-settings.issues");
        if (path.isEmpty()) return false;
        window = app.documents().openDocument(Platform::toPath(path));
        if (!window || !QTest::qWaitForWindowExposed(window)) return false;
        content = dynamic_cast<ContentWindow*>(window->centralWidget());
        return content != nullptr;
    }
    const IssuesDocumentModel& model() const { return content->view().model(); }
    // The sheet once it is on screen, or null.
    Snagwell::ProjectSettingsDialog* sheet() const {
        // A sheet that exists but is hidden counts as absent, so tests can poll for it closing.
        auto* dialog = window->findChild<Snagwell::ProjectSettingsDialog*>("projectSettings");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    // Searches only the menus under the menu bar, by object name; null if none matches.
    QAction* menuCommand(const QString& name) const {
        for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->objectName() == name) return action;
        return nullptr;
    }
};

// A missing child aborts the whole run with qFatal instead of failing one test.
template <typename T>
T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(name);
    if (!found) qFatal("no child %s", name);
    return found;
}

// Uses the engine's enum value as the item index, so the menu's order must match the enum's order;
// the install test checks the titles Claude Code, Cursor, Windsurf.
QAction* installItem(Snagwell::ProjectSettingsDialog* sheet, ClaudeSkill::AIEngine engine) {
    QMenu* menu = child<QPushButton>(sheet, "installMenuButton")->menu();
    return menu->actions().at(static_cast<int>(engine));
}

} // namespace

class ProjectSettingsDialogTests : public QObject {
    Q_OBJECT

private slots:
    void editAndSaveWritesIntoTheDocument() {
        Harness h;
        QVERIFY(h.openFixture());
        const IssuesDocumentModel before = h.model();
        // Opens the sheet from the content's toolbar button; cancelAndEscapeWriteNothing uses the
        // menu command instead.
        child<QToolButton>(h.content, "projectSettingsButton")->click();
        Snagwell::ProjectSettingsDialog* sheet = nullptr;
        // The double parentheses mark an assignment inside the condition; it polls until the sheet
        // is visible.
        QTRY_VERIFY((sheet = h.sheet()));
        QCOMPARE(sheet->windowTitle(), QString("Project Settings"));
        QVERIFY(sheet->width() >= 460 && sheet->height() >= 560);
        auto* name = child<QLineEdit>(sheet, "nameField");
        auto* summary = child<QTextEdit>(sheet, "summaryField");
        QCOMPARE(name->text(), QString("Snagwell Desktop"));
        QCOMPARE(summary->toPlainText(), QString("The desktop tracker itself."));

        name->selectAll();
        // The saved name becomes "Renamed", with its surrounding spaces and tab trimmed, while the
        // summary below keeps its spaces and newline as typed.
        QTest::keyClicks(name, "  Renamed\t");
        summary->selectAll();
        QTest::keyClicks(summary, " Two lines ");
        QTest::keyClick(summary, Qt::Key_Return);
        QTest::keyClicks(summary, "of summary ");
        // Recorded so the check after saving can show that exactly one undo step was added.
        const int stepsBefore = h.window->undoStack().count();
        child<QPushButton>(sheet, "saveButton")->click();
        // The test waits both for the sheet to hide and for the view's flag to clear.
        QTRY_VERIFY(!h.sheet());
        QTRY_VERIFY(!h.content->view().state().isShowingProjectSettings);

        const IssuesDocumentModel& after = h.model();
        QCOMPARE(after.project.name, std::string("Renamed"));
        QCOMPARE(after.project.summary, std::string(" Two lines \nof summary "));
        QVERIFY(h.window->isWindowModified());
        QCOMPARE(h.window->undoStack().count(), stepsBefore + 1);
        // The hidden GitHub texts come back normalised; nothing else changes.
        GitHubIntegration github;
        github.owner = "corvane";
        github.repository = "snagwell";
        github.defaultLabels = {"ui", "a", "b"};
        github.defaultAssignees = {"mira"};
        QVERIFY(after.integrations.github == github);
        QVERIFY(after.integrations.azureDevOps == before.integrations.azureDevOps);
        QVERIFY(after.project.id == before.project.id);
        QVERIFY(after.issues == before.issues);
        QVERIFY(after.exportSettings == before.exportSettings);

        // One undo step restores the model exactly.
        h.window->undoStack().undo();
        QVERIFY(h.model() == before);
    }

    void cancelAndEscapeWriteNothing() {
        Harness h;
        QVERIFY(h.openFixture());
        const IssuesDocumentModel before = h.model();
        QAction* command = h.menuCommand("projectSettingsCommand");
        QVERIFY(command && command->isEnabled());
        command->trigger();
        Snagwell::ProjectSettingsDialog* sheet = nullptr;
        QTRY_VERIFY((sheet = h.sheet()));
        auto* name = child<QLineEdit>(sheet, "nameField");
        name->selectAll();
        QTest::keyClicks(name, "Changed");
        // Cancel is pressed with a changed name still in the field.
        child<QPushButton>(sheet, "cancelButton")->click();
        QTRY_VERIFY(!h.content->view().state().isShowingProjectSettings);
        QVERIFY(h.model() == before);
        QVERIFY(!h.window->isWindowModified());

        // The next opening seeds afresh; Escape closes it the same way.
        QTRY_VERIFY(!h.sheet());
        // The window is made key again, since the command's enablement follows the key window.
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window));
        QTRY_VERIFY(command->isEnabled());
        command->trigger();
        QTRY_VERIFY((sheet = h.sheet()));
        // The field is seeded from the model again, not from the text that was cancelled.
        QCOMPARE(child<QLineEdit>(sheet, "nameField")->text(), QString("Snagwell Desktop"));
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!h.content->view().state().isShowingProjectSettings);
        QVERIFY(h.model() == before);
        QVERIFY(h.dialogs.requests().empty());
    }

    void installsAndSavesTheSkill() {
        Harness h;
        QVERIFY(h.openFixture());
        const IssuesDocumentModel before = h.model();
        child<QToolButton>(h.content, "projectSettingsButton")->click();
        Snagwell::ProjectSettingsDialog* sheet = nullptr;
        QTRY_VERIFY((sheet = h.sheet()));
        QStringList titles;
        for (QAction* item : child<QPushButton>(sheet, "installMenuButton")->menu()->actions()) titles << item->text();
        QCOMPARE(titles, (QStringList{"Claude Code", "Cursor", "Windsurf"}));

        // A dismissed chooser is silent.
        h.panels.answerFolder(QString());
        installItem(sheet, ClaudeSkill::AIEngine::cursor)->trigger();
        QCOMPARE(h.panels.panelsShown(), 1);
        QVERIFY(h.dialogs.requests().empty());

        const QString project = h.folder.path() + "/project";
        QVERIFY(QDir().mkpath(project));
        h.panels.answerFolder(project);
        // A Cursor install writes to .cursor/rules/issues.mdc under the chosen folder, and reports
        // the path in one dialog.
        installItem(sheet, ClaudeSkill::AIEngine::cursor)->trigger();
        QCOMPARE(h.dialogs.requests().size(), std::size_t(1));
        const Platform::DialogRequest& installed = h.dialogs.requests().back();
        const QString written = project + "/.cursor/rules/issues.mdc";
        QCOMPARE(QString::fromStdString(installed.title), QString("Skill Installed"));
        QCOMPARE(QString::fromStdString(installed.message), "Written to " + written);
        QCOMPARE(readAll(written), skillText());
        // Installing leaves the sheet open.
        QVERIFY(h.sheet() == sheet); // the sheet stays open

        // A file where a folder must go: the error is reported.
        const QString blocked = h.folder.path() + "/blocked";
        QVERIFY(QDir().mkpath(blocked));
        // An empty file named .claude takes the name the Claude Code install needs for a folder.
        QFile obstacle(blocked + "/.claude");
        QVERIFY(obstacle.open(QIODevice::WriteOnly));
        obstacle.close();
        h.panels.answerFolder(blocked);
        installItem(sheet, ClaudeSkill::AIEngine::claudeCode)->trigger();
        // Two requests: the earlier success, then this failure.
        QCOMPARE(h.dialogs.requests().size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(h.dialogs.requests().back().title), QString("Install Failed"));
        // Only a non-empty error text is checked, not its wording.
        QVERIFY(!h.dialogs.requests().back().message.empty());

        // "Save Skill File…" writes the same bytes and reports nothing.
        const QString saved = h.folder.path() + "/elsewhere/issues.md";
        QVERIFY(QDir().mkpath(h.folder.path() + "/elsewhere"));
        h.panels.answerSave(saved);
        child<QPushButton>(sheet, "saveSkillButton")->click();
        QCOMPARE(readAll(saved), skillText());
        QVERIFY(h.panels.lastSaveRequest());
        // Unlike the Markdown export, this proposed name includes its extension.
        QCOMPARE(h.panels.lastSaveRequest()->defaultName, QString("issues.md"));
        QCOMPARE(h.panels.lastSaveRequest()->type.identifier, std::string("public.plain-text"));
        QVERIFY(!sheet->view().isExportingSkill);
        // Saving added no dialog.
        QCOMPARE(h.dialogs.requests().size(), std::size_t(2));

        // None of it touched the document.
        QVERIFY(h.model() == before);
        QVERIFY(!h.window->isWindowModified());
        // Closes the sheet.
        sheet->reject();
    }
};

QTEST_MAIN(ProjectSettingsDialogTests)
#include "ProjectSettingsDialogTests.moc"
