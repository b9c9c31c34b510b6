// The application light and dark as the desktop's settings portal asks, for
// review: a portal of the test's own on a private session bus prefers light,
// then tells of a change to dark. Written to SNAGWELL_SCREENSHOT_DIR.

#include "AppHarness.h"
#include "Screenshots.h"
#include "SnagwellWidgets/ContentWindow.h"

#include "PlatformQt/DesktopAppearance.h"
#include "PlatformQt/Palette.h"
#include "PlatformQtTesting/FakeSettingsPortal.h"

#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

namespace {

const QSize windowSize(1120, 720);

bool isDark(const QPixmap& shot) {
    // The sidebar's ground, away from any text.
    const QImage image = shot.toImage();
    return QColor(image.pixel(image.width() / 40, image.height() - image.height() / 6)).lightnessF() < 0.5;
}

} // namespace

class AppearanceScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
    void lightThenDark() {
        PlatformQtTesting::FakeSettingsPortal portal;
        portal.setColorScheme(2);
        Platform::DesktopAppearance appearance;
        QCOMPARE(appearance.preference(), Platform::AppearanceChoice::Preference::light);

        AppHarness h;
        const QString path = h.copyFixture();
        QVERIFY(!path.isEmpty());
        Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(path));
        QVERIFY(window);
        window->resize(windowSize);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* content = dynamic_cast<Snagwell::ContentWindow*>(window->centralWidget());
        content->view().select(RuzezeRev::Uuid::fromString("A1000000-0000-4000-8000-000000000001"));
        QTest::qWait(50);
        const QPixmap light = window->grab();
        Screenshots::expectPicture(light, windowSize, windowSize);
        Screenshots::save(light, "appearance-portal-light");
        QVERIFY(!isDark(light));

        QSignalSpy changed(&appearance, &Platform::DesktopAppearance::preferenceChanged);
        portal.change(1);
        QTRY_COMPARE(changed.count(), 1);
        QTest::qWait(50);
        const QPixmap dark = window->grab();
        Screenshots::expectPicture(dark, windowSize, windowSize);
        Screenshots::save(dark, "appearance-portal-dark");
        QVERIFY(isDark(dark));
        // Nothing about the document changed with it.
        QVERIFY(!window->isWindowModified());
        QApplication::setPalette(QPalette());
    }
};

QTEST_MAIN(AppearanceScreenshots)
#include "AppearanceScreenshots.moc"
