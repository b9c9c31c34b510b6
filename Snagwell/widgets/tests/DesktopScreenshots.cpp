// Pictures of the main window on a real X server with a window manager, for
// review: the Edit menu opened with Alt+E over a word selected in the notes
// editor, and the detail pane just after another issue was chosen in the list
// while the previous one was scrolled down. The whole screen is taken, as the
// user sees it. Written to SNAGWELL_SCREENSHOT_DIR.

#include "AppHarness.h"
#include "ScreenshotPalettes.h"
#include "Screenshots.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/IssueDetailWidget.h"
#include "SnagwellWidgets/SidebarListModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

using RuzezeRev::Uuid;
using Snagwell::ContentWindow;

namespace {

const Uuid firstID = *Uuid::fromString("A1000000-0000-4000-8000-000000000001");
const Uuid secondID = *Uuid::fromString("A1000000-0000-4000-8000-000000000002");

// The screen around the window, frame and menus included.
QPixmap screenAround(QWidget* window) {
    const QRect frame = window->frameGeometry().adjusted(-8, -8, 8, 8);
    return QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

} // namespace

class DesktopScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run under scripts/under-xvfb");
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(ScreenshotPalettes::light());
    }
    void shots();
};

void DesktopScreenshots::shots() {
    AppHarness h;
    Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(h.copyFixture()));
    QVERIFY(window);
    // Low enough that both issues of the first picture scroll.
    window->resize(1120, 520);
    window->move(60, 60);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* content = dynamic_cast<ContentWindow*>(window->centralWidget());
    QListView* list = content->issueList();
    auto* rows = static_cast<Snagwell::SidebarListModel*>(list->model());
    auto click = [&](const Uuid& uuid) {
        const QModelIndex index = rows->index(rows->rowOf(uuid), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    };

    // The detail pane scrolled to its end, then another issue chosen: it shows from its top.
    click(firstID);
    QTRY_COMPARE(content->view().state().selection, std::optional(firstID));
    QScrollBar* bar = content->detail()->findChild<QScrollArea*>()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    click(secondID);
    QTRY_COMPARE(content->view().state().selection, std::optional(secondID));
    QTest::qWait(200);
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    const QPixmap selected = screenAround(window);
    Screenshots::expectPicture(selected, QSize(1120, 520), QSize(1200, 620));
    Screenshots::save(selected, "desktop-detail-after-new-selection");

    window->resize(1120, 720);
    QTest::qWait(200);

    // Alt+E over a word selected in the notes editor, just copied.
    click(firstID);
    QTRY_COMPARE(content->view().state().selection, std::optional(firstID));
    auto* notes = content->detail()->findChild<QPlainTextEdit*>("notesEditor");
    QVERIFY(notes);
    notes->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), notes);
    notes->moveCursor(QTextCursor::Start);
    notes->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    QTest::keyClick(notes, Qt::Key_C, Qt::ControlModifier);
    QMenu* edit = nullptr;
    for (QAction* action : window->menuBar()->actions())
        if (action->text() == "&Edit") edit = action->menu();
    QVERIFY(edit);
    QTest::keyClick(notes, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(edit->isVisible());
    QTest::qWait(200);
    const QPixmap menu = screenAround(window);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    Screenshots::expectPicture(menu, QSize(1120, 720), QSize(1200, 820));
    Screenshots::save(menu, "desktop-edit-menu-from-keyboard");
}

QTEST_MAIN(DesktopScreenshots)
#include "DesktopScreenshots.moc"
