#include "PlatformQt/DesktopAppearance.h"

#include "PlatformQt/Palette.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusVariant>

#include <limits>
#include <optional>

namespace Platform {

namespace {

// The portal answers at once when it runs; a bus that must start one is not waited for long.
constexpr int replyMilliseconds = 300;
constexpr int deepestVariant = 4;

// Read wraps the value in one variant more than ReadOne does.
QVariant unwrapped(QVariant value) {
    for (int depth = 0; depth < deepestVariant && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

std::optional<long long> integerOf(const QVariant& value) {
    switch (value.userType()) {
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        if (number > static_cast<qulonglong>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(number);
    }
    default: return std::nullopt;
    }
}

AppearanceChoice::Preference readPreference(QDBusConnection& bus) {
    // ReadOne came with the portal's second version; an older portal has only Read.
    for (const char* method : {"ReadOne", "Read"}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(DesktopAppearance::portalService, DesktopAppearance::portalPath,
                                           DesktopAppearance::settingsInterface, QString::fromLatin1(method));
        call << QString::fromLatin1(DesktopAppearance::appearanceNamespace)
             << QString::fromLatin1(DesktopAppearance::colorSchemeKey);
        const QDBusMessage reply = bus.call(call, QDBus::Block, replyMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return AppearanceChoice::fromPortalValue(integerOf(unwrapped(reply.arguments().constFirst())));
        if (reply.errorName() != QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")) break;
    }
    return AppearanceChoice::Preference::none;
}

} // namespace

DesktopAppearance::DesktopAppearance(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) return;
    // Given the service's name, the bus delivers only signals that its owner sends.
    // The slot's argument type is looked up by name, so it must be known before the first signal.
    qRegisterMetaType<QDBusVariant>();
    bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QString, QString, QDBusVariant)));
    preference_ = readPreference(bus_);
    apply();
}

DesktopAppearance::~DesktopAppearance() {
    if (bus_.isConnected())
        bus_.disconnect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void DesktopAppearance::settingChanged(const QString& settingsNamespace, const QString& key,
                                       const QDBusVariant& value) {
    if (settingsNamespace != QLatin1String(appearanceNamespace) || key != QLatin1String(colorSchemeKey)) return;
    const AppearanceChoice::Preference preference =
        AppearanceChoice::fromPortalValue(integerOf(unwrapped(value.variant())));
    if (preference == preference_) return;
    preference_ = preference;
    apply();
    emit preferenceChanged();
}

void DesktopAppearance::apply() {
    // The own palette is only ever put over a light theme.
    const bool desktopIsDark = !ownDark_ && Palette::schemeOf(QApplication::palette()) == ColorScheme::dark;
    const bool ownDark = AppearanceChoice::choose(preference_, desktopIsDark) == AppearanceChoice::Palette::ownDark;
    if (ownDark == ownDark_) return;
    ownDark_ = ownDark;
    // An empty palette gives the theme's own back.
    QApplication::setPalette(ownDark ? Palette::dark() : QPalette());
}

} // namespace Platform
