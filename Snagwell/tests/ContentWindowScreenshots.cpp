// Pictures of the main window for review: a fixture document with an issue
// selected, the editor sheet, the delete confirmation and a new document, in
// the light and the dark palette. Written to SNAGWELL_SCREENSHOT_DIR.

#include "ContentWindow.h"
#include "SidebarListModel.h"
#include "SnagwellApp.h"

#include "Platform/BundleResources.h"
#include "Platform/DocumentWindow.h"
#include "Platform/FocusedValues.h"
#include "Platform/MessageBoxPresenter.h"
#include "Platform/PathText.h"
#include "Platform/ScriptedFilePanels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QListView>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A reloader that does nothing, handed to the application so opening documents reloads no
// timelines.
struct NoReloader final : Platform::TimelineReloader {
    void reloadAllTimelines() override {}
};

// The desktop's message box, photographed and then dismissed with its cancel button.
struct PhotographingPresenter final : Platform::DialogPresenter {
    // The last message box grabbed; null until the timer has found an active modal widget.
    QPixmap photo;
    int choose(QWidget* parent, const Platform::DialogRequest& request) override {
        // The photograph is scheduled first, then the real message box is shown; 150 ms later the
        // timer grabs whatever modal widget is active at that moment.
        QTimer::singleShot(150, [this] {
            // With no modal widget active by then nothing is grabbed and photo stays null, which
            // the later QTRY_VERIFY in shots reports as a failure.
            if (QWidget* box = QApplication::activeModalWidget()) {
                photo = box->grab();
                // Rejecting works as the cancel button would, closing the box so that choose can
                // return its answer.
                if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
            }
        });
        return Platform::MessageBoxPresenter().choose(parent, request);
    }
};

QPalette darkPalette() {
    // Starts from a default QPalette and sets each role the pictures show to a dark colour, with
    // the disabled text roles dimmed.
    QPalette p;
    const QColor window(0x24, 0x24, 0x27), base(0x1C, 0x1C, 0x1F), text(0xEE, 0xEE, 0xF0), dim(0x80, 0x80, 0x86);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x37));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dim);
    p.setColor(QPalette::Mid, QColor(0x3A, 0x3A, 0x3E));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1A));
    p.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4C));
    p.setColor(QPalette::Disabled, QPalette::Text, dim);
    p.setColor(QPalette::Disabled, QPalette::WindowText, dim);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dim);
    return p;
}

QPalette lightPalette() {
    // Starts from the current style's standard palette, so it follows the style initTestCase set;
    // only window, base and highlight change.
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xF6, 0xF5, 0xF4));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    return p;
}

// A modal dialog drawn over its window, as the desktop shows a sheet.
QPixmap over(QWidget* window, const QPixmap& dialog) {
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.fillRect(shot.rect(), QColor(0, 0, 0, 70));
    // Centred across and a third of the way down the height left over, never nearer than 40 pixels
    // to the top; a 720-high window and a 500-high dialog give (720 - 500) / 3 = 73.
    const QPoint at((shot.width() - dialog.width()) / 2, std::max(40, (shot.height() - dialog.height()) / 3));
    painter.drawPixmap(at, dialog);
    // The frame a window manager would draw around the sheet.
    painter.setPen(QColor(0, 0, 0, 110));
    const QSize size = dialog.deviceIndependentSize().toSize();
    // The rectangle takes the device-independent size, the size drawPixmap draws at, and is
    // widened by one pixel at the top-left so the line lies just outside the left and top edges.
    painter.drawRect(QRect(at, size).adjusted(-1, -1, 0, 0));
    return shot;
}

void save(const QPixmap& shot, const QString& name) {
    // mkpath creates the folder and any parents; QVERIFY records a failure and returns from save
    // only, so the caller carries on.
    QDir().mkpath(QStringLiteral(SNAGWELL_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(SNAGWELL_SCREENSHOT_DIR) + "/" + name + ".png"));
}

} // namespace

class ContentWindowScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        // The icon that the program sets at start, which its alerts show.
        Platform::initResources();
        QApplication::setWindowIcon(QIcon(":/bundle/snagwell.svg"));
    }
    void shots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void shots();
};

void ContentWindowScreenshots::shots() {
    QFETCH(bool, dark);
    // Each run sets the whole application's palette, so every window opened afterwards takes it.
    QApplication::setPalette(dark ? darkPalette() : lightPalette());
    const QString scheme = dark ? "dark" : "light";

    QTemporaryDir folder;
    PhotographingPresenter dialogs;
    Platform::ScriptedFilePanels panels;
    Platform::FocusedValues focus;
    NoReloader reloader;
    Snagwell::GlimmetBookmarks::Services store = Snagwell::GlimmetBookmarks::Services::standard();
    store.openSuite = [path = Platform::toPath(folder.path() + "/suites")] {
        return Platform::SettingsSuite::openInFolder(path, Snagwell::GlimmetBookmarks::suiteName);
    };
    Snagwell::SnagwellApp app({dialogs, panels, focus, reloader, store});

    const QString path = folder.path() + "/Tracker.issues";
    // The fixture is copied into the temporary folder and opened from there, so nothing done to
    // the document reaches the fixture itself.
    QVERIFY(QFile::copy(QStringLiteral(SNAGWELL_TEST_DATA "/main-window.issues"), path));
    Platform::DocumentWindow* window = app.documents().openDocument(path);
    QVERIFY(window);
    window->resize(1120, 720);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The central widget is taken as the ContentWindow so that its view can be driven directly,
    // without clicks.
    auto* content = dynamic_cast<Snagwell::ContentWindow*>(window->centralWidget());
    // Selects the issue with this id, which the fixture document is expected to hold.
    content->view().select(RuzezeRev::Uuid::fromString("A1000000-0000-4000-8000-000000000001"));
    QTest::qWait(50);
    save(window->grab(), "main-" + scheme + "-selected");

    content->view().editSelectedIssue();
    QDialog* editor = nullptr;
    // Polls until the editor sheet, found by object name, exists and is visible.
    QTRY_VERIFY((editor = window->findChild<QDialog*>("issueEditor")) && editor->isVisible());
    QTest::qWait(50);
    save(over(window, editor->grab()), "main-" + scheme + "-editor");
    editor->reject();
    // Waiting for the draft to clear makes sure the editor has closed before the delete
    // confirmation begins.
    QTRY_VERIFY(!content->view().state().draft);

    // Turning the flag on makes the view ask through dialogs, the photographing presenter; photo
    // fills once its timer has grabbed and rejected the box, and the flag then clears.
    content->view().setConfirmingDelete(true);
    QTRY_VERIFY(!dialogs.photo.isNull());
    QTRY_VERIFY(!content->view().state().isConfirmingDelete);
    // The message box is composed over the window like a sheet, because it was grabbed alone.
    save(over(window, dialogs.photo), "main-" + scheme + "-delete");

    // A new, unsaved document gets the same size as the fixture window so that the pictures
    // compare.
    Platform::DocumentWindow* fresh = app.documents().newDocument();
    fresh->resize(1120, 720);
    QVERIFY(QTest::qWaitForWindowExposed(fresh));
    QTest::qWait(50);
    save(fresh->grab(), "main-" + scheme + "-new");

    // closeWithoutAsking closes every document window with no save prompt, including the unsaved
    // new one.
    for (Platform::DocumentWindow* each : app.documents().windows()) each->closeWithoutAsking();
    // Handling posted deferred deletions now destroys any window scheduled for deletion before app
    // and folder leave scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(ContentWindowScreenshots)
#include "ContentWindowScreenshots.moc"
