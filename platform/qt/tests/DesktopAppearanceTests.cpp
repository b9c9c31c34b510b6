// The desktop's light or dark preference through a settings portal of our own,
// on the private session bus that the test runs on (dbus-run-session).

#include "PlatformQt/DesktopAppearance.h"
#include "PlatformQt/Palette.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using Platform::AppearanceChoice;
using Platform::DesktopAppearance;

namespace {

// The settings portal's Read and ReadOne, answering from its own thread and bus connection as a
// separate service would. An old portal has no ReadOne.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    std::atomic<unsigned> colorScheme{0};
    std::atomic<bool> knowsReadOne{true};

public slots:
    QDBusVariant ReadOne(const QString& settingsNamespace, const QString& key) {
        if (!knowsReadOne) {
            sendErrorReply(QDBusError::UnknownMethod, "No such method");
            return {};
        }
        return value(settingsNamespace, key);
    }
    QDBusVariant Read(const QString& settingsNamespace, const QString& key) {
        return QDBusVariant(QVariant::fromValue(value(settingsNamespace, key)));
    }

private:
    QDBusVariant value(const QString& settingsNamespace, const QString& key) {
        if (settingsNamespace != "org.freedesktop.appearance" || key != "color-scheme") {
            sendErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found");
            return {};
        }
        return QDBusVariant(QVariant::fromValue(colorScheme.load()));
    }
};

// A portal service on the bus while it lives.
class PortalService {
public:
    PortalService() {
        portal_->moveToThread(&thread_);
        thread_.start();
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal"));
        // Registered from the portal's own thread, so that it answers there.
        QMetaObject::invokeMethod(
            portal_.get(),
            [this] {
                bus_->registerObject(DesktopAppearance::portalPath, portal_.get(), QDBusConnection::ExportAllSlots);
                bus_->registerService(DesktopAppearance::portalService);
            },
            Qt::BlockingQueuedConnection);
    }
    ~PortalService() {
        bus_->unregisterService(DesktopAppearance::portalService);
        bus_->unregisterObject(DesktopAppearance::portalPath);
        QDBusConnection::disconnectFromBus("portal");
        thread_.quit();
        thread_.wait();
    }
    FakePortal& portal() { return *portal_; }
    // The portal tells of a change, as its owner; `bus` sends it as someone else.
    void change(const QString& settingsNamespace, const QString& key, const QVariant& value,
                QDBusConnection* bus = nullptr) {
        QDBusMessage signal = QDBusMessage::createSignal(DesktopAppearance::portalPath,
                                                         DesktopAppearance::settingsInterface, "SettingChanged");
        signal << settingsNamespace << key << QVariant::fromValue(QDBusVariant(value));
        (bus ? *bus : *bus_).send(signal);
    }

private:
    QThread thread_;
    std::unique_ptr<FakePortal> portal_ = std::make_unique<FakePortal>();
    std::unique_ptr<QDBusConnection> bus_;
};

bool looksDark() { return Platform::Palette::schemeOf(QApplication::palette()) == Platform::ColorScheme::dark; }

} // namespace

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
    QPalette themePalette_;
};

void DesktopAppearanceTests::initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "runs on a session bus of its own (dbus-run-session)");
    themePalette_ = QApplication::palette();
    QVERIFY(!looksDark());
}

void DesktopAppearanceTests::cleanup() {
    QApplication::setPalette(QPalette());
    QCOMPARE(QApplication::palette().color(QPalette::Window), themePalette_.color(QPalette::Window));
}

void DesktopAppearanceTests::theAppFollowsThePortalAndItsChanges() {
    PortalService service;
    service.portal().colorScheme = 1;
    DesktopAppearance appearance;
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::dark);
    QVERIFY(looksDark());
    QCOMPARE(QApplication::palette().color(QPalette::Window), Platform::Palette::dark().color(QPalette::Window));

    QSignalSpy changed(&appearance, &DesktopAppearance::preferenceChanged);
    // Other settings, and a change sent by anyone but the portal, are not the preference.
    service.change("org.freedesktop.appearance", "accent-color", QVariant::fromValue(2u));
    service.change("org.gnome.desktop.interface", "color-scheme", QVariant::fromValue(2u));
    QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stranger");
    service.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(2u), &stranger);
    QTest::qWait(200);
    QCOMPARE(changed.count(), 0);
    QVERIFY(looksDark());
    QDBusConnection::disconnectFromBus("stranger");

    // Light: the theme's own palette comes back, and dark again.
    service.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(2u));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::light);
    QCOMPARE(QApplication::palette().color(QPalette::Window), themePalette_.color(QPalette::Window));
    service.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(1u));
    QTRY_COMPARE(changed.count(), 2);
    QVERIFY(looksDark());
    // A value that is no number states no preference.
    service.change("org.freedesktop.appearance", "color-scheme", QVariant("dark"));
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::none);
    QVERIFY(!looksDark());
}

void DesktopAppearanceTests::anOlderPortalIsReadToo() {
    PortalService service;
    service.portal().colorScheme = 1;
    service.portal().knowsReadOne = false;
    DesktopAppearance appearance;
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::dark);
    QVERIFY(looksDark());
}

void DesktopAppearanceTests::withoutAPortalNothingChanges() {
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
    theme.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
    QApplication::setPalette(theme);
    PortalService service;
    service.portal().colorScheme = 2;
    DesktopAppearance appearance;
    QCOMPARE(appearance.preference(), AppearanceChoice::Preference::light);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    QSignalSpy changed(&appearance, &DesktopAppearance::preferenceChanged);
    service.change("org.freedesktop.appearance", "color-scheme", QVariant::fromValue(1u));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
}

QTEST_MAIN(DesktopAppearanceTests)
#include "DesktopAppearanceTests.moc"
