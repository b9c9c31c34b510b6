// The three widget sizes in light and dark, drawn from the fixture document,
// written as PNG files for a person to look at.
#include "GlimmetHost/GlimmetView.h"
#include "GlimmetLogic/GlimmetProvider.h"
#include "GlimmetLogic/GlimmetViewModel.h"
#include "WidgetStoreFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Snagwell;

// A QtTest object whose slots run in declaration order, after initTestCase, each rendering widget
// images to PNG files.
class GlimmetScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFamilyInBothAppearances();
    void theOtherEntryShapes();

private:
    void save(const QImage& image, const QString& name);
    GlimmetTesting::WidgetStore store_;
    // The entry loaded once in initTestCase and drawn by everyFamilyInBothAppearances.
    GlimmetEntry loaded_;
};

// QtTest runs this before the other slots, so loaded_ and the output directory exist by the time
// they run.
void GlimmetScreenshots::initTestCase() {
    QFile file(QStringLiteral(GLIMMET_TEST_DATA "/Tracker.issues"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    store_.publish("/projects/harbour/Tracker.issues", "Tracker", file.readAll().toStdString());
    // Uses the real clock, unlike the unit tests, since only the pictures depend on this entry.
    loaded_ = GlimmetProvider({store_.services(), &RuzezeRev::now})
                  .loadEntry({IssuesFileEntity{"/projects/harbour/Tracker.issues", "Tracker"}});
    // The fixture document must give nine open issues; a different count would mean the pictures
    // show something other than intended.
    QCOMPARE(loaded_.openIssues.size(), std::size_t(9));
    QVERIFY(QDir().mkpath(QStringLiteral(SNAGWELL_SCREENSHOT_DIR)));
}

void GlimmetScreenshots::save(const QImage& image, const QString& name) {
    // Each image is saved as <name>.png in the configured screenshot directory.
    const QString path = QDir(QStringLiteral(SNAGWELL_SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png"));
    QVERIFY2(image.save(path, "PNG"), qPrintable(path));
}

void GlimmetScreenshots::everyFamilyInBothAppearances() {
    for (const WidgetFamily family : Glimmet::supportedFamilies) {
        QImage light, dark;
        for (const auto scheme : {Platform::ColorScheme::light, Platform::ColorScheme::dark}) {
            const QImage image = GlimmetView::render(GlimmetViewModel::make(loaded_, family), scheme);
            // Every render must be exactly twice the family's size in each dimension.
            const QSize expected = GlimmetView::familySize(family) * 2;
            QCOMPARE(image.size(), expected);
            // Clear beyond the rounded corners, the card's own colour at its centre.
            QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
            // Samples six pixels above the bottom edge at mid-width, a point that must be fully
            // opaque.
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 6).alpha(), 255);
            const bool isDark = scheme == Platform::ColorScheme::dark;
            save(image, QStringLiteral("glimmet-%1-%2")
                            .arg(QString::fromUtf8(familyName(family).data()),
                                 isDark ? QStringLiteral("dark") : QStringLiteral("light")));
            (isDark ? dark : light) = image;
        }
        QVERIFY(light != dark);
        // At the same sampled point the light card must be lighter than the dark one.
        QVERIFY(light.pixelColor(light.width() / 2, light.height() - 6).lightnessF() >
                dark.pixelColor(dark.width() / 2, dark.height() - 6).lightnessF());
    }
}

void GlimmetScreenshots::theOtherEntryShapes() {
    const auto now = RuzezeRev::now();
    // The three non-loaded entry shapes, each with the name used in its file.
    const std::pair<GlimmetEntry, const char*> shapes[] = {{GlimmetEntry::placeholder(now), "placeholder"},
                                                           {GlimmetEntry::noFile(now), "nofile"},
                                                           {GlimmetEntry::fallback("Tracker", now), "fallback"}};
    for (const auto& [entry, name] : shapes)
        for (const WidgetFamily family : {WidgetFamily::small, WidgetFamily::medium}) {
            const QImage image =
                GlimmetView::render(GlimmetViewModel::make(entry, family), Platform::ColorScheme::light);
            QCOMPARE(image.size(), GlimmetView::familySize(family) * 2);
            QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 6).alpha(), 255);
            save(
                image,
                QStringLiteral("glimmet-%1-%2").arg(QLatin1String(name), QString::fromUtf8(familyName(family).data())));
        }
}

QTEST_MAIN(GlimmetScreenshots)
#include "GlimmetScreenshots.moc"
