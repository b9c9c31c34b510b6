#pragma once

// The application's own settings: QSettings with the application's
// organisation and name, so $XDG_CONFIG_HOME/<organisation>/<name>.conf on
// Linux. They hold what the application remembers of the user's work (the
// recent documents, the windows' sizes), so the file is the user's alone
// (mode 0600), made so before Qt first writes it.

#include <QString>
#include <QVariant>

namespace Platform {

struct AppSettings {
    static QVariant value(const QString& key);
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);
};

} // namespace Platform
