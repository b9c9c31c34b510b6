#pragma once

// Reload requests to the desktop widget host (`glimmet`). The host listens on a
// per-user local socket (`serverName()`, in $XDG_RUNTIME_DIR, else the temp
// folder with the user id in the name) and reloads every widget's timeline when
// a client sends `reloadMessage()`. The request is asynchronous and gives up
// after a short timeout; nothing runs when no host listens.

#include "Platform/TimelineReloader.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Platform {

class WidgetCenter : public QObject, public TimelineReloader {
    Q_OBJECT
public:
    explicit WidgetCenter(QObject* parent = nullptr, QString serverName = defaultServerName());

    static QString defaultServerName();
    static QByteArray reloadMessage() { return QByteArrayLiteral("reloadAllTimelines\n"); }

    void reloadAllTimelines() override;
    const QString& serverName() const { return serverName_; }

signals:
    // The request reached a host (emitted for tests and logging).
    void reloadDelivered();

private:
    QString serverName_;
};

} // namespace Platform
