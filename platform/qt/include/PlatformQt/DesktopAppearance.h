#pragma once

// Follows the desktop's light or dark preference: the freedesktop appearance
// setting `color-scheme`, read from the settings portal on the session bus at
// start and followed through its SettingChanged signal. When the desktop asks
// for dark and the Qt theme's palette is light, the application takes
// Palette::dark(); otherwise it keeps the theme's palette (AppearanceChoice).
// Without a session bus or a portal nothing changes.
//
//   QApplication app(argc, argv);
//   Platform::DesktopAppearance appearance; // before the first window

#include "PlatformCore/AppearanceChoice.h"

#include <QDBusConnection>
#include <QObject>
#include <QPalette>

class QDBusVariant;

namespace Platform {

class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* portalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";
    static constexpr const char* appearanceNamespace = "org.freedesktop.appearance";
    static constexpr const char* colorSchemeKey = "color-scheme";

    explicit DesktopAppearance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~DesktopAppearance() override;

    AppearanceChoice::Preference preference() const { return preference_; }

signals:
    // After the preference changed and the palette followed it.
    void preferenceChanged();

private slots:
    void settingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);

private:
    void apply();

    QDBusConnection bus_;
    AppearanceChoice::Preference preference_ = AppearanceChoice::Preference::none;
    bool ownDark_ = false;
};

} // namespace Platform
