/*
 * Puts the program on the D-Bus session bus so that one instance runs per user. ApplicationBus
 * implements LaunchRequest::Bus: claimName exports the adaptor's object and then takes the
 * well-known name, handOver sends a blocking Open or Activate call to whichever program holds it,
 * and the destructor releases both only if they were claimed. In the running program, the private
 * ApplicationAdaptor receives those calls, answers at once and queues the work on the event loop.
 * The queued work then reaches open or activate, which pass it to the DocumentController given to
 * serve.
 */
#include "SnagwellApp/ApplicationBus.h"

#include "PlatformQt/DocumentController.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>
#include <QVariantMap>

namespace Snagwell {

namespace {

// org.freedesktop.Application, as the desktop's launchers and file managers call it.
class ApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    ApplicationAdaptor(ApplicationBus& bus, QDBusConnection connection)
        : QDBusAbstractAdaptor(&bus), bus_(bus), connection_(std::move(connection)) {}

public slots:
    void Activate(const QVariantMap&) {
        later([this] { bus_.activate(); });
    }
    void Open(const QStringList& uris, const QVariantMap&) {
        std::vector<std::string> texts;
        for (const QString& uri : uris) texts.push_back(uri.toStdString());
        std::vector<std::filesystem::path> files = LaunchRequest::filesOf(texts);
        // URIs that name no local file ask for nothing, not for a new document.
        if (files.empty() && !texts.empty()) return;
        later([this, files = std::move(files)] { bus_.open(files); });
    }
    void ActivateAction(const QString& name, const QVariantList&, const QVariantMap&, const QDBusMessage& message) {
        if (name != QLatin1String("new")) {
            // Marking the reply as delayed stops Qt from sending its automatic empty reply, so
            // only the error reply below goes back.
            message.setDelayedReply(true);
            connection_.send(
                message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No action named \"%1\"").arg(name)));
            return;
        }
        // The action "new" does the same as Activate.
        later([this] { bus_.activate(); });
    }

private:
    // The reply goes first; a document may take a while to read.
    void later(std::function<void()> work) { QTimer::singleShot(0, &bus_, std::move(work)); }

    ApplicationBus& bus_;
    QDBusConnection connection_;
};

} // namespace

ApplicationBus::ApplicationBus(QDBusConnection connection) : connection_(std::move(connection)) {
    // The adaptor's Qt parent is this bus, so the bus owns it and deletes it.
    new ApplicationAdaptor(*this, connection_);
}

ApplicationBus::~ApplicationBus() {
    // There is nothing to release when claimName never succeeded.
    if (!registered_) return;
    connection_.unregisterService(QString::fromLatin1(serviceName));
    connection_.unregisterObject(QString::fromLatin1(objectPath));
}

bool ApplicationBus::connected() { return connection_.isConnected(); }

bool ApplicationBus::claimName() {
    // The object is in place before the name, so that no request finds the name without it.
    if (!connection_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAdaptors))
        return false;
    if (connection_.registerService(QString::fromLatin1(serviceName))) {
        registered_ = true;
        return true;
    }
    // The name was not taken, so the object is withdrawn and the connection is left as it was
    // before.
    connection_.unregisterObject(QString::fromLatin1(objectPath));
    return false;
}

bool ApplicationBus::handOver(const LaunchRequest& request) {
    // With no URIs the call is Activate, so a launch with no files asks for a new document; with
    // URIs the list comes first, and both calls end with an empty options map.
    const bool opening = !request.uris.empty();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(serviceName), QString::fromLatin1(objectPath), QString::fromLatin1(interfaceName),
        opening ? QStringLiteral("Open") : QStringLiteral("Activate"));
    QList<QVariant> arguments;
    if (opening) {
        QStringList uris;
        for (const std::string& uri : request.uris) uris << QString::fromStdString(uri);
        arguments << uris;
    }
    arguments << QVariantMap();
    call.setArguments(arguments);
    const QDBusMessage reply = connection_.call(call, QDBus::Block, handOverTimeoutMs);
    // Any error, including no answer within handOverTimeoutMs, is not a ReplyMessage and counts as
    // not handed over.
    return reply.type() == QDBusMessage::ReplyMessage;
}

void ApplicationBus::serve(Platform::DocumentController& documents) { documents_ = &documents; }

void ApplicationBus::open(const std::vector<std::filesystem::path>& files) {
    // Requests that arrive before serve, or after the controller is gone (the QPointer then reads
    // null), are dropped.
    if (documents_) documents_->openAtLaunch(files);
}

void ApplicationBus::activate() {
    if (documents_) documents_->newDocument();
}

} // namespace Snagwell

#include "ApplicationBus.moc"
