// Pictures of the About, Help and Feedback windows and of the project settings
// sheet for review, in the light and the dark palette, opened through the
// application as the menu items open them. Written to SNAGWELL_SCREENSHOT_DIR.

#include "ContentWindow.h"
#include "ScreenshotPalettes.h"
#include "SnagwellApp.h"

#include "Platform/DocumentWindow.h"
#include "Platform/FocusedValues.h"
#include "Platform/PathText.h"
#include "Platform/ScriptedDialogPresenter.h"
#include "Platform/ScriptedFilePanels.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A reloader that does nothing, handed to the application so opening windows reloads no timelines.
struct NoReloader final : Platform::TimelineReloader {
    void reloadAllTimelines() override {}
};

// A modal sheet drawn over its window, as the desktop shows it.
QPixmap over(QWidget* window, const QPixmap& sheet) {
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    // A translucent black wash dims the window behind the sheet.
    painter.fillRect(shot.rect(), QColor(0, 0, 0, 70));
    // Centred across, and a third of the way down the height left over, but never nearer than 30
    // pixels to the top; a 720-high window and a 420-high sheet give (720 - 420) / 3 = 100.
    const QPoint at((shot.width() - sheet.width()) / 2, std::max(30, (shot.height() - sheet.height()) / 3));
    painter.drawPixmap(at, sheet);
    return shot;
}

void save(const QPixmap& shot, const QString& name) {
    // mkpath creates the folder and any parents; QVERIFY records a failure and returns from save
    // only, so the caller carries on.
    QDir().mkpath(QStringLiteral(SNAGWELL_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(SNAGWELL_SCREENSHOT_DIR) + "/" + name + ".png"));
}

} // namespace

class CompanionWindowScreenshots : public QObject {
    Q_OBJECT
private slots:
    // Fusion is set once for both rows, so the pictures do not depend on the desktop's own style.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
    // Two rows run shots once in each palette.
    void shots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void shots();
};

void CompanionWindowScreenshots::shots() {
    QFETCH(bool, dark);
    QApplication::setPalette(dark ? ScreenshotPalettes::dark() : ScreenshotPalettes::light());
    const QString scheme = dark ? "dark" : "light";

    // Holds the settings suite and the copied document; removed when shots returns.
    QTemporaryDir folder;
    Platform::ScriptedDialogPresenter dialogs;
    Platform::ScriptedFilePanels panels;
    Platform::FocusedValues focus;
    NoReloader reloader;
    Snagwell::GlimmetBookmarks::Services store = Snagwell::GlimmetBookmarks::Services::standard();
    // The store opens its settings suite in the temporary folder's suites subfolder instead of
    // where Services::standard() would open it.
    store.openSuite = [path = Platform::toPath(folder.path() + "/suites")] {
        return Platform::SettingsSuite::openInFolder(path, Snagwell::GlimmetBookmarks::suiteName);
    };
    Snagwell::SnagwellApp app({dialogs, panels, focus, reloader, store});

    for (const char* id : {"about", "help"}) {
        QWidget* window = app.windows().open(id);
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        // The short wait lets the window finish painting before it is grabbed.
        QTest::qWait(50);
        save(window->grab(), QString(id) + "-" + scheme);
    }
    // The end of the help text: the code block and the rule.
    auto* helpText = app.windows().window("help")->findChild<QScrollArea*>("helpView");
    QVERIFY(helpText);
    helpText->verticalScrollBar()->setValue(helpText->verticalScrollBar()->maximum());
    QTest::qWait(50);
    save(app.windows().window("help")->grab(), "help-" + scheme + "-end");

    QWidget* feedback = app.windows().open("feedback");
    QVERIFY(feedback && QTest::qWaitForWindowExposed(feedback));
    // The summary is typed key by key as a user would; the details are set in one call.
    QTest::keyClicks(feedback->findChild<QLineEdit*>("summary"), "Export to CSV");
    feedback->findChild<QPlainTextEdit*>("details")
        ->setPlainText("It would help to hand the open issues to a spreadsheet.\n\nA plain comma-separated file is enough.");
    QTest::qWait(50);
    save(feedback->grab(), "feedback-" + scheme);
    // The companion windows close before the document opens, so they are not left behind it.
    app.windows().closeAll();

    const QString path = folder.path() + "/Tracker.issues";
    // QFile::copy fails, and so the test, when the fixture is missing or the target already
    // exists.
    QVERIFY(QFile::copy(QStringLiteral(SNAGWELL_TEST_DATA "/main-window.issues"), path));
    Platform::DocumentWindow* window = app.documents().openDocument(path);
    QVERIFY(window);
    window->resize(1120, 720);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->findChild<QToolButton*>("projectSettingsButton")->click();
    QDialog* sheet = nullptr;
    // Polls until the sheet exists and is visible, since the click may show it later through the
    // event loop.
    QTRY_VERIFY((sheet = window->findChild<QDialog*>("projectSettings")) && sheet->isVisible());
    QTest::qWait(50);
    save(sheet->grab(), "settings-" + scheme);
    // The sheet is saved twice: alone, and over its dimmed window.
    save(over(window, sheet->grab()), "settings-" + scheme + "-over-window");
    sheet->reject();

    for (Platform::DocumentWindow* each : app.documents().windows()) each->closeWithoutAsking();
    // Handling posted deferred deletions now destroys any window scheduled for deletion before app
    // and folder leave scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(CompanionWindowScreenshots)
#include "CompanionWindowScreenshots.moc"
