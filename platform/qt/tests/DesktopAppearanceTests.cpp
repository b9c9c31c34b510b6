// The desktop's light or dark preference through a settings portal of our own,
// on the private session bus that the test runs on (dbus-run-session).

#include "PlatformQt/DesktopAppearance.h"
#include "PlatformQt/Palette.h"
#include "PlatformQtTesting/FakeSettingsPortal.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

using Platform::AppearanceChoice;
using Platform::DesktopAppearance;
using PlatformQtTesting::FakeSettingsPortal;

namespace {

// True when Palette::schemeOf classifies the application palette as dark; the tests use it to tell
// whether DesktopAppearance has replaced the theme's palette.
bool looksDark() { return Platform::Palette::schemeOf(QApplication::palette()) == Platform::ColorScheme::dark; }

} // namespace

// Each test builds its own FakeSettingsPortal before the DesktopAppearance, so the value is
// already on the bus when the appearance is constructed; cleanup restores the theme's palette
// after every test.
class DesktopAppearanceTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void theAppFollowsThePortalAndItsChanges();
    void anOlderPortalIsReadToo();
    void withoutAPortalNothingChanges();
    void aDarkThemeStaysWhateverThePortalSays();

private:
    // The palette the application started with, before any test touched it; cleanup and the light
    // case compare their Window colour against it.
    QPalette themePalette_;
};

void DesktopAppearanceTests::initTestCase() {
    // Without a session bus of its own, no test can reach the fake portal.
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "runs on a session bus of its own (dbus-run-session)");
    themePalette_ = QApplication::palette();
    // The starting theme must be light, or every later dark check could pass without
    // DesktopAppearance doing anything.
    QVERIFY(!looksDark());
}

void DesktopAppearanceTests::cleanup() {
    // A default QPalette returns the application to its style's own palette; the comparison checks
    // that the next test starts from the light theme.
    QApplication::setPalette(QPalette());
    QCOMPARE(QApplication::palette().color(QPalette::Window), themePalette_.color(QPalette::Window));
}

void DesktopAppearanceTests::theAppFollowsThePortalAndItsChanges() {
    FakeSettingsPortal portal;
    // In these tests 1 reads as dark and 2 as light, as the checks that follow show.
    portal.setColorScheme(1);
    DesktopAppearance appearance;
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::dark);
    QVERIFY(looksDark());
    QCOMPARE(QApplication::palette().color(QPalette::Window), Platform::Palette::dark().color(QPalette::Window));

    QSignalSpy changed(&appearance, &DesktopAppearance::preferenceChanged);
    // Other settings, and a change sent by anyone but the portal, are not the preference.
    portal.change("org.freedesktop.appearance", "accent-color", QVariant::fromValue(2u));
    // Right key, other namespace.
    portal.change("org.gnome.desktop.interface", "color-scheme", QVariant::fromValue(2u));
    // A second named connection has its own unique bus name, so a signal sent through it comes
    // from someone other than the portal.
    QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stranger");
    portal.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(2u), &stranger);
    // Ignored signals leave nothing to wait for, so the test waits a fixed 200 ms for any stray
    // delivery.
    QTest::qWait(200);
    QCOMPARE(changed.count(), 0);
    QVERIFY(looksDark());
    QDBusConnection::disconnectFromBus("stranger");

    // Light: the theme's own palette comes back, and dark again.
    portal.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(2u));
    // QTRY_COMPARE keeps the event loop running until the D-Bus signal is handled or the timeout
    // ends.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::light);
    // Light brings back the starting palette rather than a light palette of DesktopAppearance's
    // own.
    QCOMPARE(QApplication::palette().color(QPalette::Window), themePalette_.color(QPalette::Window));
    portal.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(1u));
    QTRY_COMPARE(changed.count(), 2);
    QVERIFY(looksDark());
    // A value that is no number states no preference.
    portal.change("org.freedesktop.appearance", "color-scheme", QVariant("dark"));
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::none);
    // With no preference, the dark palette is dropped as well.
    QVERIFY(!looksDark());
}

void DesktopAppearanceTests::anOlderPortalIsReadToo() {
    FakeSettingsPortal portal;
    portal.setColorScheme(1);
    // Even with the fake set not to know ReadOne, the first value must still read as dark.
    portal.setKnowsReadOne(false);
    DesktopAppearance appearance;
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::dark);
    QVERIFY(looksDark());
}

void DesktopAppearanceTests::withoutAPortalNothingChanges() {
    // No fake exists here, so the portal's service name must be free; a portal left over from an
    // earlier test would answer otherwise.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(DesktopAppearance::portalService));
    DesktopAppearance appearance;
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::none);
    QVERIFY(!looksDark());
    // No bus at all: the same.
    DesktopAppearance unconnected(QDBusConnection("none"));
    QCOMPARE(unconnected.preference(), AppearanceChoice::Preference::none);
    QVERIFY(!looksDark());
}

void DesktopAppearanceTests::aDarkThemeStaysWhateverThePortalSays() {
    // A dark Qt theme (KDE, qt6ct) is the user's choice already.
    QPalette theme = Platform::Palette::dark();
    // A Window colour unlike the dark palette's own, so the checks below show this palette was
    // kept rather than replaced by Palette::dark().
    theme.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
    QApplication::setPalette(theme);
    FakeSettingsPortal portal;
    portal.setColorScheme(2);
    DesktopAppearance appearance;
    // The preference is still reported as light, even though the dark theme stays.
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::light);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    QSignalSpy changed(&appearance, &DesktopAppearance::preferenceChanged);
    portal.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(1u));
    // The change is still signalled; only the palette is left alone.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
}

// QTEST_MAIN creates the QApplication that every palette call here needs.
QTEST_MAIN(DesktopAppearanceTests)
#include "DesktopAppearanceTests.moc"
