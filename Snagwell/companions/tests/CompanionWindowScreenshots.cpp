// Pictures of the About, Help and Feedback windows and of the project settings
// sheet for review, in the light and the dark palette, opened through the
// application as the menu items open them. Written to SNAGWELL_SCREENSHOT_DIR.

#include "AppHarness.h"
#include "ScreenshotPalettes.h"
#include "Screenshots.h"
#include "SnagwellWidgets/ContentWindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

using Screenshots::over;

namespace {

const QSize smallestWindow(240, 160);
const QSize largestWindow(1600, 1200);
const QSize documentWindow(1120, 720);

// Checked to be worth a look (within the expected size, not blank), then saved.
void check(const QPixmap& shot, const QString& name, QSize smallest = smallestWindow, QSize largest = largestWindow) {
    Screenshots::expectPicture(shot, smallest, largest);
    Screenshots::save(shot, name);
}

} // namespace

class CompanionWindowScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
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

    AppHarness h;
    Snagwell::SnagwellApp& app = h.app;

    for (const char* id : {"about", "help"}) {
        QWidget* window = app.windows().open(id);
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QTest::qWait(50);
        check(window->grab(), QString(id) + "-" + scheme);
    }
    // The end of the help text: the code block and the rule.
    auto* helpText = app.windows().window("help")->findChild<QScrollArea*>("helpView");
    QVERIFY(helpText);
    helpText->verticalScrollBar()->setValue(helpText->verticalScrollBar()->maximum());
    QTest::qWait(50);
    check(app.windows().window("help")->grab(), "help-" + scheme + "-end");

    QWidget* feedback = app.windows().open("feedback");
    QVERIFY(feedback && QTest::qWaitForWindowExposed(feedback));
    QTest::keyClicks(feedback->findChild<QLineEdit*>("summary"), "Export to CSV");
    feedback->findChild<QPlainTextEdit*>("details")->setPlainText(
        "It would help to hand the open issues to a spreadsheet.\n\nA plain comma-separated file is enough.");
    QTest::qWait(50);
    check(feedback->grab(), "feedback-" + scheme);
    app.windows().closeAll();

    const QString path = h.copyFixture();
    QVERIFY(!path.isEmpty());
    Platform::DocumentWindow* window = app.documents().openDocument(Platform::toPath(path));
    QVERIFY(window);
    window->resize(documentWindow);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->findChild<QToolButton*>("projectSettingsButton")->click();
    QDialog* sheet = nullptr;
    QTRY_VERIFY((sheet = window->findChild<QDialog*>("projectSettings")) && sheet->isVisible());
    QTest::qWait(50);
    check(sheet->grab(), "settings-" + scheme, QSize(460, 560), documentWindow);
    check(over(window, sheet->grab()), "settings-" + scheme + "-over-window", documentWindow, documentWindow);
    sheet->reject();
}

QTEST_MAIN(CompanionWindowScreenshots)
#include "CompanionWindowScreenshots.moc"
