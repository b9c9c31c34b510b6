// The main window on a real X server with a window manager, keyboard first:
// where focus moves when the menu bar is opened from the keyboard, and what the
// Edit menu offers then. Run by scripts/under-xvfb (label `xserver`).

#include "AppHarness.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/IssueDetailWidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using RuzezeRev::Uuid;
using Snagwell::ContentWindow;

namespace {

// The parsed UUID is dereferenced without a check, so the literal must parse.
const Uuid firstID = *Uuid::fromString("A1000000-0000-4000-8000-000000000001");

// The match is on the exact text, mnemonic ampersand included. Returns the first matching action's
// menu, or nullptr when no top-level action matches.
QMenu* menuTitled(QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

// Cut, Copy, Paste, Delete, Select All as 1 (enabled) or 0.
QString editFlags(QMenu* edit) {
    // Digits follow this title list, not the menu's order. A title with no action adds no digit,
    // so with Paste disabled the result is "11011".
    QString flags;
    for (const char* title : {"Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"})
        for (QAction* action : edit->actions())
            if (action->text() == QLatin1String(title)) flags += action->isEnabled() ? "1" : "0";
    return flags;
}

} // namespace

class DesktopKeyboardTests : public QObject {
    Q_OBJECT
private slots:
    // Fails the whole run unless the platform is xcb.
    void initTestCase() { QVERIFY2(QGuiApplication::platformName() == "xcb", "run under scripts/under-xvfb"); }
    void theEditMenuOpenedFromTheKeyboardActsOnTheField();
    void feedbackOpensReadyForTheSummaryAndKeysCloseTheWindows();
};

void DesktopKeyboardTests::theEditMenuOpenedFromTheKeyboardActsOnTheField() {
    AppHarness h;
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(h.copyFixture()));
    QVERIFY(window);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The cast is not checked, so the central widget must be a ContentWindow.
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    content->view().select(firstID);
    auto* notes = content->detail()->findChild<QPlainTextEdit*>("notesEditor");
    QVERIFY(notes);
    notes->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), notes);
    notes->moveCursor(QTextCursor::Start);
    // Selects from the start of the notes to the end of the first word, so the notes text must
    // begin with a word.
    notes->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    const QString word = notes->textCursor().selectedText();
    QVERIFY(!word.isEmpty());
    QTest::keyClick(notes, Qt::Key_C, Qt::ControlModifier);
    // Polls until the clipboard holds the copied word or the timeout runs out.
    QTRY_COMPARE(QApplication::clipboard()->text(), word);

    QMenu* edit = menuTitled(window->menuBar(), "&Edit");
    QVERIFY(edit);
    // Alt+E: the menu bar takes the focus while its menu is open.
    QTest::keyClick(notes, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(edit->isVisible());
    // All five items are expected to be enabled, with a selection in the field and text on the
    // clipboard.
    QCOMPARE(editFlags(edit), QString("11111"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!edit->isVisible());
    // The second Escape goes to whichever widget holds focus after the menu closes. Focus must
    // then come back to the notes editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), notes);

    // Then with the mouse.
    QMenuBar* bar = window->menuBar();
    QAction* editTitle = edit->menuAction();
    // Clicks the centre of the Edit title so the same menu opens by mouse, and the flags must
    // match the keyboard case.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(editTitle).center());
    QTRY_VERIFY(edit->isVisible());
    QCOMPARE(editFlags(edit), QString("11111"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!edit->isVisible());
}

void DesktopKeyboardTests::feedbackOpensReadyForTheSummaryAndKeysCloseTheWindows() {
    AppHarness h;
    QWidget* feedback = h.app.windows().open("feedback");
    QVERIFY(feedback);
    QVERIFY(QTest::qWaitForWindowActive(feedback));
    auto* summary = feedback->findChild<QLineEdit*>("summary");
    QVERIFY(summary);
    // The summary field must take focus on its own when the window opens.
    QTRY_COMPARE(QApplication::focusWidget(), summary);
    QTest::keyClicks(QApplication::focusWidget(), "Crash on save");
    QCOMPARE(summary->text(), QString("Crash on save"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    // Ctrl+W must close the window, after which the registry no longer returns it.
    QTRY_VERIFY(!h.app.windows().window("feedback"));

    QWidget* help = h.app.windows().open("help");
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QWidget* focused = QApplication::focusWidget();
    // Falls back to the help window itself when no widget has focus.
    QTest::keyClick(focused ? focused : help, Qt::Key_Escape);
    QTRY_VERIFY(!h.app.windows().window("help"));
}

QTEST_MAIN(DesktopKeyboardTests)
#include "DesktopKeyboardTests.moc"
