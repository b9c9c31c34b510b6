#pragma once

// Reload requests to the desktop widget host (`glimmet`). The host listens on a
// per-user local socket (`serverName()`) and reloads every widget's timeline
// when a client sends `reloadMessage()`. The socket lives in a folder that only
// the user can enter: $XDG_RUNTIME_DIR when it is such a folder, else a folder
// of mode 0700 in the temporary folder, made for it; when neither can be had
// there is no socket. Each side also checks that the other runs as the same
// user. The request is asynchronous and gives up after a short timeout;
// nothing runs when no host listens.

#include "PlatformCore/TimelineReloader.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <sys/types.h>

namespace Platform {

class WidgetCenter : public QObject, public TimelineReloader {
    Q_OBJECT
public:
    explicit WidgetCenter(QObject* parent = nullptr, QString serverName = defaultServerName());

    // The socket's path for this user and environment; empty when no private folder can be had.
    static QString defaultServerName();
    // The same rule for a given runtime folder (may be empty), temporary folder and user.
    static QString serverNameIn(const QString& runtimeFolder, const QString& temporaryFolder, uid_t uid);
    static QByteArray reloadMessage() { return QByteArrayLiteral("reloadAllTimelines\n"); }

    void reloadAllTimelines() override;
    const QString& serverName() const { return serverName_; }

signals:
    // The request reached a host of this user (emitted for tests and logging).
    void reloadDelivered();

private:
    QString serverName_;
};

} // namespace Platform
