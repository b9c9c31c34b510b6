// Pictures of the main window for review: a fixture document with an issue
// selected, the editor sheet, the delete confirmation, the alerts of a failed
// import and a failed open, the Edit menu and a new document, in the light and
// the dark palette. Written to SNAGWELL_SCREENSHOT_DIR.

#include "AppHarness.h"
#include "ScreenshotPalettes.h"
#include "Screenshots.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/IssueDetailWidget.h"
#include "SnagwellWidgets/SidebarListModel.h"

#include "PlatformQt/BundleResources.h"
#include "PlatformQt/MessageBoxPresenter.h"
#include "PlatformQt/PathText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>

namespace {

// The desktop's message box, photographed and then answered with the next queued
// button title, or dismissed with its cancel button when none is queued.
struct PhotographingPresenter final : Platform::DialogPresenter {
    // Null until a modal box has been grabbed, and null again after forget(), so the shots wait
    // with QTRY_VERIFY until this becomes non-null.
    QPixmap photo;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString message; // as the box breaks it into lines
    std::deque<QString> answers;
    // The photo is scheduled before the box opens so that the timer fires once the desktop box is
    // already up and modal; MessageBoxPresenter then shows the box itself and reports the answer
    // through `finished`.
    void open(QWidget* parent, const Platform::DialogRequest& request, const QObject* receiver,
              Finished finished) override {
        photographSoon();
        Platform::MessageBoxPresenter().open(parent, request, receiver, std::move(finished));
    }
    void photographSoon() {
        // The 150 ms delay gives the box time to appear and lay itself out; if no modal widget is
        // active when the timer fires, nothing is photographed or answered.
        QTimer::singleShot(150, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            photo = box->grab();
            auto* messageBox = qobject_cast<QMessageBox*>(box);
            if (messageBox) {
                icon = messageBox->icon();
                // The informative text is read from the message box's child label, found by its
                // object name; `message` stays as it was if that label is missing.
                if (auto* label = box->findChild<QLabel*>("qt_msgbox_informativelabel")) message = label->text();
            }
            // Answers are used first in, first out, one per box; an empty queue gives an empty
            // answer, which matches no button.
            const QString answer = answers.empty() ? QString() : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (messageBox)
                for (QAbstractButton* button : messageBox->buttons())
                    if (!answer.isEmpty() && button->text() == answer) {
                        button->click();
                        return;
                    }
            // This is reached when no answer was queued or no button carries the queued title;
            // rejecting the dialog dismisses it as Cancel would.
            if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
        });
    }
    // Called between alerts so that the next QTRY waits for a fresh photo and icon, not for those
    // of the box before.
    void forget() {
        photo = QPixmap();
        icon = QMessageBox::NoIcon;
        message.clear();
    }
};

// Window pictures must come out exactly this size: it is passed to expectPicture as both the
// smallest and the largest.
const QSize windowSize(1120, 720);
// The bounds within which every alert photo must fall.
const QSize smallestAlert(240, 90);
const QSize largestAlert(720, 420);

using Screenshots::over;
using Screenshots::save;

} // namespace

class ContentWindowScreenshots : public QObject {
    Q_OBJECT
private slots:
    // Fusion is used so that the pictures do not depend on the host's default style.
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        // The icon that the program sets at start: its windows carry it, its alerts do not.
        Platform::initResources();
        QApplication::setWindowIcon(QIcon(":/bundle/snagwell.svg"));
    }
    // Each row runs shots() once, under the light or the dark palette.
    void shots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void shots();
};

void ContentWindowScreenshots::shots() {
    QFETCH(bool, dark);
    // The palette is set before the harness creates any window, so every widget starts in it.
    QApplication::setPalette(dark ? ScreenshotPalettes::dark() : ScreenshotPalettes::light());
    const QString scheme = dark ? "dark" : "light";

    // The harness routes the app's alerts through the photographing presenter, so the shots below
    // can grab them and answer them.
    BasicAppHarness<PhotographingPresenter> h;
    PhotographingPresenter& dialogs = h.dialogs;
    const QString path = h.copyFixture();
    QVERIFY(!path.isEmpty());
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(path));
    QVERIFY(window);
    window->resize(windowSize);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* content = dynamic_cast<Snagwell::ContentWindow*>(window->centralWidget());
    // The fixture's first issue is selected through the view, not by a click, so the picture does
    // not depend on list geometry.
    content->view().select(RuzezeRev::Uuid::fromString("A1000000-0000-4000-8000-000000000001"));
    // The short waits let the detail pane and the layout settle before each grab.
    QTest::qWait(50);
    const QPixmap selected = window->grab();
    Screenshots::expectPicture(selected, windowSize, windowSize);
    save(selected, "main-" + scheme + "-selected");

    // At the narrowest the window allows, the grid's values wrap between words.
    window->resize(window->minimumSizeHint().width(), windowSize.height());
    QTest::qWait(50);
    const QPixmap narrow = window->grab();
    save(narrow, "main-" + scheme + "-narrow");
    // Full size is restored before the editor sheet opens, so the composite lies over a window of
    // the usual size.
    window->resize(windowSize);
    QTest::qWait(50);

    // The sheet may appear later, so QTRY polls until a visible child dialog named "issueEditor"
    // exists.
    content->editSelectedIssue();
    QDialog* editor = nullptr;
    QTRY_VERIFY((editor = window->findChild<QDialog*>("issueEditor")) && editor->isVisible());
    QTest::qWait(50);
    const QPixmap sheet = editor->grab();
    Screenshots::expectPicture(sheet, QSize(360, 300), windowSize);
    save(over(window, sheet), "main-" + scheme + "-editor");
    editor->reject();
    // Rejecting the sheet clears the draft, and waiting for that means the next alert starts with
    // no sheet open.
    QTRY_VERIFY(!content->view().state().draft);

    // The alerts carry the desktop's standard icons: a warning before deleting, an error for a failure.
    content->confirmDelete();
    QTRY_VERIFY(!dialogs.photo.isNull());
    QTRY_VERIFY(!content->view().state().isConfirmingDelete);
    QCOMPARE(dialogs.icon, QMessageBox::Warning);
    Screenshots::expectPicture(dialogs.photo, smallestAlert, largestAlert);
    save(over(window, dialogs.photo), "main-" + scheme + "-delete");

    dialogs.forget();
    // The open panel is scripted to pick a file without sections; the queued "Replace Contents"
    // answers the first box that comes up, and the failure alert after it finds the queue empty
    // and is dismissed.
    h.panels.answerOpen(SNAGWELL_TEST_DATA "/no-sections.md");
    dialogs.answers.push_back("Replace Contents");
    content->importMarkdown();
    QTRY_COMPARE(dialogs.icon, QMessageBox::Critical);
    QTRY_VERIFY(!content->view().state().errorAlert);
    // The informative text must quote the missing heading and be broken across lines; on failure
    // the text itself is printed.
    QVERIFY2(dialogs.message.contains("\"## Open\"") && dialogs.message.contains('\n'), qPrintable(dialogs.message));
    Screenshots::expectPicture(dialogs.photo, smallestAlert, largestAlert);
    save(over(window, dialogs.photo), "main-" + scheme + "-import-failed");

    dialogs.forget();
    // A truncated JSON document under a long file name, so the open-failed alert shows how a long
    // name wraps; openDocument returns no window for it.
    QFile broken(h.folder.path() + "/Release Notes for the Spring Planning Meeting.issues");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"schemaVersion\": 1, \"issues\": [");
    broken.close();
    QVERIFY(!h.app.documents().openDocument(Platform::toPath(broken.fileName())));
    QTRY_COMPARE(dialogs.icon, QMessageBox::Critical);
    Screenshots::expectPicture(dialogs.photo, smallestAlert, largestAlert);
    save(over(window, dialogs.photo), "main-" + scheme + "-open-failed");

    // The Edit menu over a word selected in the notes editor.
    auto* notes = content->detail()->findChild<QPlainTextEdit*>("notesEditor");
    QVERIFY(notes);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    notes->setFocus();
    notes->moveCursor(QTextCursor::Start);
    notes->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    // With text on the clipboard, Paste is enabled in the picture.
    QApplication::clipboard()->setText("copied");
    QAction* editTitle = nullptr;
    // The Edit menu is found by its title, mnemonic ampersand included.
    for (QAction* action : window->menuBar()->actions())
        if (action->text() == "&Edit") editTitle = action;
    QVERIFY(editTitle && editTitle->menu());
    QMenu* edit = editTitle->menu();
    // The bottom-left corner of the Edit title, in window coordinates: the menu pops up there and
    // its grab is painted there.
    const QPoint below = window->menuBar()->mapTo(window, window->menuBar()->actionGeometry(editTitle).bottomLeft());
    edit->popup(window->mapToGlobal(below));
    QTest::qWait(50);
    // A popup menu is a window of its own and so is missing from window->grab(); it is grabbed
    // alone, hidden, and painted over the window picture.
    const QPixmap menu = edit->grab();
    edit->hide();
    Screenshots::expectPicture(menu, QSize(120, 150), QSize(420, 420));
    QPixmap withMenu = window->grab();
    QPainter painter(&withMenu);
    painter.drawPixmap(below, menu);
    painter.end();
    save(withMenu, "main-" + scheme + "-edit-menu");

    // A new, untitled document opens in its own window, which is pictured at the usual size.
    Platform::DocumentWindow* fresh = h.app.documents().newDocument();
    fresh->resize(windowSize);
    QVERIFY(QTest::qWaitForWindowExposed(fresh));
    QTest::qWait(50);
    const QPixmap untitled = fresh->grab();
    Screenshots::expectPicture(untitled, windowSize, windowSize);
    save(untitled, "main-" + scheme + "-new");
}

QTEST_MAIN(ContentWindowScreenshots)
#include "ContentWindowScreenshots.moc"
