#pragma once

// A desktop settings portal for tests, on the session bus that the test runs
// on (dbus-run-session): it owns the portal's name, answers Read and ReadOne
// for the appearance's color-scheme from a thread and bus connection of its
// own, as a separate service would, and sends SettingChanged when told.
//
//   FakeSettingsPortal portal;
//   portal.setColorScheme(1);          // prefers dark
//   Platform::DesktopAppearance appearance;
//   portal.change(2);                  // now light

#include "PlatformQt/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace PlatformQtTesting {

class FakeSettingsPortal {
public:
    FakeSettingsPortal() {
        object_->moveToThread(&thread_);
        thread_.start();
        // Registered from its own thread, so that it answers there while the test's thread waits for it.
        QMetaObject::invokeMethod(
            object_.get(),
            [this] {
                QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
                bus.registerVirtualObject(Platform::DesktopAppearance::portalPath, object_.get());
                bus.registerService(Platform::DesktopAppearance::portalService);
            },
            Qt::BlockingQueuedConnection);
    }
    ~FakeSettingsPortal() {
        QMetaObject::invokeMethod(
            object_.get(),
            [] {
                QDBusConnection bus(connectionName);
                bus.unregisterService(Platform::DesktopAppearance::portalService);
                bus.unregisterObject(Platform::DesktopAppearance::portalPath);
                QDBusConnection::disconnectFromBus(connectionName);
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    FakeSettingsPortal(const FakeSettingsPortal&) = delete;
    FakeSettingsPortal& operator=(const FakeSettingsPortal&) = delete;

    void setColorScheme(unsigned value) { object_->colorScheme = value; }
    // An older portal answers only Read.
    void setKnowsReadOne(bool knows) { object_->knowsReadOne = knows; }

    // The portal tells of a change, as the name's owner; given `sender`, someone else sends the same.
    void change(const QString& settingsNamespace, const QString& key, const QVariant& value,
                QDBusConnection* sender = nullptr) const {
        QDBusMessage signal = QDBusMessage::createSignal(Platform::DesktopAppearance::portalPath,
                                                         Platform::DesktopAppearance::settingsInterface,
                                                         QStringLiteral("SettingChanged"));
        signal << settingsNamespace << key << QVariant::fromValue(QDBusVariant(value));
        if (sender) sender->send(signal);
        else QDBusConnection(connectionName).send(signal);
    }
    void change(unsigned colorScheme) const {
        change(Platform::DesktopAppearance::appearanceNamespace, Platform::DesktopAppearance::colorSchemeKey,
               QVariant::fromValue(colorScheme));
    }

private:
    static constexpr const char* connectionName = "fake-settings-portal";

    class Object final : public QDBusVirtualObject {
    public:
        std::atomic<unsigned> colorScheme{0};
        std::atomic<bool> knowsReadOne{true};

        QString introspect(const QString&) const override { return {}; }
        bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
            if (message.type() != QDBusMessage::MethodCallMessage ||
                message.interface() != QLatin1String(Platform::DesktopAppearance::settingsInterface))
                return false;
            const QString method = message.member();
            if ((method != QLatin1String("Read") && method != QLatin1String("ReadOne")) ||
                (method == QLatin1String("ReadOne") && !knowsReadOne))
                return connection.send(message.createErrorReply(QDBusError::UnknownMethod, "No such method"));
            const QList<QVariant> arguments = message.arguments();
            if (arguments.size() != 2 ||
                arguments[0].toString() != QLatin1String(Platform::DesktopAppearance::appearanceNamespace) ||
                arguments[1].toString() != QLatin1String(Platform::DesktopAppearance::colorSchemeKey))
                return connection.send(
                    message.createErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found"));
            QVariant value = QVariant::fromValue(QDBusVariant(QVariant::fromValue(colorScheme.load())));
            // Read wraps the value in one variant more.
            if (method == QLatin1String("Read")) value = QVariant::fromValue(QDBusVariant(value));
            return connection.send(message.createReply(value));
        }
    };

    QThread thread_;
    std::unique_ptr<Object> object_ = std::make_unique<Object>();
};

} // namespace PlatformQtTesting
