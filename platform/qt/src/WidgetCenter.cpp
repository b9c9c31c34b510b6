#include "Platform/WidgetCenter.h"

#include <QDir>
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
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QDir::isAbsolutePath(runtime))
        return QDir(runtime).filePath("snagwell-glimmet");
    return QDir(QDir::tempPath()).filePath(QStringLiteral("snagwell-glimmet-%1").arg(::getuid()));
}

void WidgetCenter::reloadAllTimelines() {
    // Asynchronous: the UI thread never waits for a host that is slow or absent.
    auto* socket = new QLocalSocket(this);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); socket->deleteLater(); });
    connect(socket, &QLocalSocket::connected, socket, [this, socket] {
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
