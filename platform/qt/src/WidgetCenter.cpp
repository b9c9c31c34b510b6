#include "PlatformQt/WidgetCenter.h"

#include "PlatformCore/PeerCredentials.h"
#include "PlatformCore/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace Platform {

namespace {
constexpr int giveUpAfterMilliseconds = 1000;
}

WidgetCenter::WidgetCenter(QObject* parent, QString serverName) : QObject(parent), serverName_(std::move(serverName)) {}

QString WidgetCenter::defaultServerName() {
    return serverNameIn(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), ::geteuid());
}

QString WidgetCenter::serverNameIn(const QString& runtimeFolder, const QString& temporaryFolder, uid_t uid) {
    const QString socketName = QStringLiteral("snagwell-glimmet");
    if (!runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder) &&
        PrivateFolder::isPrivate(QFile::encodeName(runtimeFolder).toStdString(), uid))
        return QDir(runtimeFolder).filePath(socketName);
    // The temporary folder is shared: the name is predictable, so its owner and mode are what keep it ours.
    const QString folder = QDir(temporaryFolder).filePath(QStringLiteral("snagwell-%1").arg(uid));
    if (!PrivateFolder::make(QFile::encodeName(folder).toStdString(), uid)) return {};
    return QDir(folder).filePath(socketName);
}

void WidgetCenter::reloadAllTimelines() {
    if (serverName_.isEmpty()) return;
    // Asynchronous: the UI thread never waits for a host that is slow or absent.
    auto* socket = new QLocalSocket(this);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::connected, socket, [this, socket] {
        // Whoever answers must be this user's own host, not a socket someone else planted.
        if (!PeerCredentials::isSameUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        socket->write(reloadMessage());
        socket->flush();
        emit reloadDelivered();
        socket->disconnectFromServer();
    });
    connect(socket, &QLocalSocket::disconnected, socket, [socket] { socket->deleteLater(); });
    connect(socket, &QLocalSocket::errorOccurred, socket, [socket](QLocalSocket::LocalSocketError) {
        socket->abort();
        socket->deleteLater();
    });
    timer->start(giveUpAfterMilliseconds);
    socket->connectToServer(serverName_);
}

} // namespace Platform
