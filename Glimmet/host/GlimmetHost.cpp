#include "GlimmetHost/GlimmetHost.h"

#include "GlimmetHost/EditWidgetDialog.h"
#include "GlimmetHost/GlimmetGallery.h"
#include "GlimmetHost/GlimmetWindow.h"
#include "GlimmetLogic/GlimmetViewModel.h"
#include "GlimmetLogic/IssuesFileQuery.h"

#include "PlatformCore/PeerCredentials.h"
#include "PlatformQt/WidgetCenter.h"
#include "PlatformQt/WindowSizes.h"

#include <QDesktopServices>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent>

#include <algorithm>
#include <chrono>
#include <climits>

namespace Snagwell {

namespace {
constexpr int probeMilliseconds = 500;
constexpr int screenMargin = 24;
} // namespace

struct GlimmetHost::Widget {
    WidgetPlacement placement;
    GlimmetEntry entry;
    QTimer* reloadTimer = nullptr;
    quint64 generation = 0; // results of older requests are dropped
    bool inFlight = false;
    bool pending = false; // asked again while a request ran
    QPointer<GlimmetWindow> window;
};

GlimmetHost::Options GlimmetHost::Options::standard() {
    Options options;
    options.serverName = Platform::WidgetCenter::defaultServerName();
    options.placementsSuite = WidgetPlacements::standardSuite();
    options.timeline = [](const SelectIssuesFileIntent& configuration) {
        return GlimmetProvider{}.timeline(configuration);
    };
    options.placeholder = [] { return GlimmetProvider{}.placeholder(); };
    options.gallerySnapshot = [] { return GlimmetProvider{}.snapshot({}, TimelineContext{true}); };
    options.suggestions = [] { return IssuesFileQuery{}.suggestedEntities(); };
    options.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    options.openApplication = [] {
        // The application installed beside the host comes first, then the one on the PATH.
        QString program =
            QStandardPaths::findExecutable(QStringLiteral("snagwell"), {QCoreApplication::applicationDirPath()});
        if (program.isEmpty()) program = QStandardPaths::findExecutable(QStringLiteral("snagwell"));
        return !program.isEmpty() && QProcess::startDetached(program, {});
    };
    return options;
}

GlimmetHost::GlimmetHost(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {}

GlimmetHost::~GlimmetHost() {
    for (auto& widget : widgets_) delete widget->window;
    delete gallery_;
    // Requests still running hold copies of the provider's services; let them end before the host's owner goes.
    QThreadPool::globalInstance()->waitForDone();
}

GlimmetHost::ListenResult GlimmetHost::listen() {
    if (server_ && server_->isListening()) return ListenResult::listening;
    if (options_.serverName.isEmpty()) return ListenResult::noPrivateFolder;
    // Listening with access options binds in a private folder and renames the socket into
    // place, which would silently take the name from a running host: ask first.
    QLocalSocket probe;
    probe.connectToServer(options_.serverName);
    if (probe.waitForConnected(probeMilliseconds)) {
        // Another user's socket at this name is no host of ours, and not ours to replace.
        const bool ours = Platform::PeerCredentials::isSameUser(static_cast<int>(probe.socketDescriptor()));
        probe.abort();
        return ours ? ListenResult::anotherHostRuns : ListenResult::failed;
    }
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        server_->setMaxPendingConnections(8);
        connect(server_, &QLocalServer::newConnection, this, &GlimmetHost::acceptReloadRequests);
    }
    if (server_->listen(options_.serverName)) return ListenResult::listening;
    if (server_->serverError() != QAbstractSocket::AddressInUseError) return ListenResult::failed;
    // Nobody answered: the file is left over from a host that ended without cleaning up.
    QLocalServer::removeServer(options_.serverName);
    return server_->listen(options_.serverName) ? ListenResult::listening : ListenResult::failed;
}

void GlimmetHost::acceptReloadRequests() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Only the user's own processes may ask; anyone else is let go unread.
        if (!Platform::PeerCredentials::isSameUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The content is never looked at: any bytes mean "reload", and only a few are read.
        socket->setReadBufferSize(maximumRequestBytes);
        auto handled = std::make_shared<bool>(false);
        const auto readRequest = [this, socket, handled] {
            const QByteArray ignored = socket->read(maximumRequestBytes);
            if (ignored.isEmpty() || *handled) return;
            *handled = true;
            socket->disconnectFromServer();
            emit reloadRequestReceived();
            reloadAllTimelines();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that connects and sends nothing does not keep its socket open.
        QTimer::singleShot(requestTimeoutMilliseconds, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        // Bytes that came with the connection may already be buffered, with no readyRead to follow.
        if (socket->bytesAvailable() > 0) readRequest();
    }
}

void GlimmetHost::start() {
    for (WidgetPlacement& placement : WidgetPlacements::load(options_.placementsSuite)) place(std::move(placement));
    if (widgets_.empty()) showGallery();
}

GlimmetHost::Widget* GlimmetHost::find(const QString& id) {
    const auto found =
        std::find_if(widgets_.begin(), widgets_.end(), [&](const auto& widget) { return widget->placement.id == id; });
    return found == widgets_.end() ? nullptr : found->get();
}

const GlimmetHost::Widget* GlimmetHost::find(const QString& id) const {
    return const_cast<GlimmetHost*>(this)->find(id);
}

void GlimmetHost::place(WidgetPlacement placement) {
    if (placement.id.isEmpty() || find(placement.id)) return;
    auto widget = std::make_unique<Widget>();
    widget->placement = std::move(placement);
    widget->entry = options_.placeholder();
    widget->reloadTimer = new QTimer(this);
    widget->reloadTimer->setSingleShot(true);
    const QString id = widget->placement.id;
    connect(widget->reloadTimer, &QTimer::timeout, this, [this, id] { requestTimeline(id); });
    Widget& added = *widget;
    widgets_.push_back(std::move(widget));
    show(added);
    requestTimeline(id);
}

QString GlimmetHost::addWidget(WidgetFamily family) {
    WidgetPlacement placement{QUuid::createUuid().toString(QUuid::WithoutBraces), family, defaultPosition(family), {}};
    const QString id = placement.id;
    place(std::move(placement));
    save();
    if (gallery_) gallery_->close();
    return id;
}

void GlimmetHost::removeWidget(const QString& id) {
    const auto found =
        std::find_if(widgets_.begin(), widgets_.end(), [&](const auto& widget) { return widget->placement.id == id; });
    if (found == widgets_.end()) return;
    delete (*found)->window;
    delete (*found)->reloadTimer;
    widgets_.erase(found);
    save();
    if (widgets_.empty()) showGallery();
}

void GlimmetHost::setFamily(const QString& id, WidgetFamily family) {
    Widget* widget = find(id);
    if (!widget || widget->placement.family == family) return;
    widget->placement.family = family;
    save();
    show(*widget);
}

void GlimmetHost::setConfiguration(const QString& id, SelectIssuesFileIntent configuration) {
    Widget* widget = find(id);
    if (!widget) return;
    widget->placement.configuration = std::move(configuration);
    save();
    // The old document's entry must not stay tappable while the new one loads.
    ++widget->generation;
    widget->entry = options_.placeholder();
    show(*widget);
    requestTimeline(id);
}

void GlimmetHost::moveWidget(const QString& id, QPoint position) {
    Widget* widget = find(id);
    if (!widget || widget->placement.position == position) return;
    widget->placement.position = position;
    save();
}

void GlimmetHost::editWidget(const QString& id) {
    if (!find(id)) return;
    // The query reads the store off the main thread; the dialog opens when its choices are known.
    auto* watcher = new QFutureWatcher<std::vector<IssuesFileEntity>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, id] {
        watcher->deleteLater();
        const Widget* widget = find(id);
        if (!widget) return; // removed while the query ran
        auto* dialog = new EditWidgetDialog(widget->placement.configuration, watcher->result());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::accepted, this,
                [this, id, dialog] { setConfiguration(id, dialog->configuration()); });
        // It belongs to the widget it edits, so it opens over it.
        if (widget->window) Platform::WindowSizes::placeOver(*dialog, *widget->window);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    // A pool thread hands back no exception: one would come out of result() into the event loop.
    watcher->setFuture(QtConcurrent::run([query = options_.suggestions] {
        try {
            return query();
        } catch (...) {
            return std::vector<IssuesFileEntity>();
        }
    }));
}

void GlimmetHost::showGallery() {
    if (!options_.showWindows) return;
    if (!gallery_) {
        gallery_ = new GlimmetGallery(options_.gallerySnapshot());
        gallery_->setAttribute(Qt::WA_DeleteOnClose);
        connect(gallery_, &GlimmetGallery::addRequested, this, [this](WidgetFamily family) { addWidget(family); });
        connect(gallery_, &GlimmetGallery::closed, this, [this] {
            // With nothing placed, closing the gallery ends the host.
            if (widgets_.empty()) emit quitRequested();
        });
    }
    gallery_->show();
    gallery_->raise();
    gallery_->activateWindow();
}

void GlimmetHost::reloadAllTimelines() {
    for (const auto& widget : widgets_) requestTimeline(widget->placement.id);
}

void GlimmetHost::requestTimeline(const QString& id) {
    Widget* widget = find(id);
    if (!widget) return;
    if (widget->inFlight) {
        widget->pending = true;
        return;
    }
    widget->inFlight = true;
    widget->reloadTimer->stop();
    const quint64 generation = widget->generation;
    auto* watcher = new QFutureWatcher<GlimmetTimeline>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, id, generation] {
        watcher->deleteLater();
        applyTimeline(id, generation, watcher->result());
    });
    watcher->setFuture(
        QtConcurrent::run([request = options_.timeline, configuration = widget->placement.configuration] {
            // A request that fails (memory runs out) gives no entry: the widget keeps the one it shows.
            try {
                return request(configuration);
            } catch (...) {
                return GlimmetTimeline();
            }
        }));
}

void GlimmetHost::applyTimeline(const QString& id, quint64 generation, GlimmetTimeline timeline) {
    Widget* widget = find(id);
    if (!widget) return;
    widget->inFlight = false;
    if (generation == widget->generation && !timeline.entries.empty()) {
        widget->entry = std::move(timeline.entries.front());
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(timeline.reloadAfter - RuzezeRev::now());
        widget->reloadTimer->start(
            static_cast<int>(std::clamp<qint64>(wait.count(), qint64{minimumReloadMilliseconds}, INT_MAX)));
        show(*widget);
        emit entryApplied(id);
    }
    if (widget->pending) {
        widget->pending = false;
        requestTimeline(id);
    }
}

void GlimmetHost::show(Widget& widget) {
    if (!options_.showWindows) return;
    const bool placed = widget.window;
    if (!placed) {
        auto* window = new GlimmetWindow;
        const QString id = widget.placement.id;
        connect(window, &GlimmetWindow::tapped, this, [this, id] { tap(id); });
        connect(window, &GlimmetWindow::movedTo, this, [this, id](QPoint position) { moveWidget(id, position); });
        connect(window, &GlimmetWindow::editRequested, this, [this, id] { editWidget(id); });
        connect(window, &GlimmetWindow::familyRequested, this,
                [this, id](WidgetFamily family) { setFamily(id, family); });
        connect(window, &GlimmetWindow::removeRequested, this, [this, id] { removeWidget(id); });
        connect(window, &GlimmetWindow::addRequested, this, &GlimmetHost::showGallery);
        connect(window, &GlimmetWindow::quitRequested, this, &GlimmetHost::quitRequested);
        widget.window = window;
        QPoint position = widget.placement.position;
        // A widget placed on a screen that is gone comes back on the primary one.
        const QRect frame(position, GlimmetView::familySize(widget.placement.family));
        if (!QGuiApplication::screenAt(frame.center())) position = defaultPosition(widget.placement.family);
        window->move(position);
    }
    const QSize before = placed ? widget.window->size() : QSize();
    widget.window->setModel(GlimmetViewModel::make(widget.entry, widget.placement.family));
    widget.window->show();
    if (widget.window->size() == before) return;
    // A larger size grows rightwards and downwards: the widget moves back onto its screen, and stays there.
    Platform::WindowSizes::keepOnScreen(*widget.window);
    if (widget.window->pos() != widget.placement.position) {
        widget.placement.position = widget.window->pos();
        save();
    }
}

bool GlimmetHost::tap(const QString& id) {
    const Widget* widget = find(id);
    if (!widget) return false;
    if (!widget->entry.fileURL) return options_.openApplication && options_.openApplication();
    if (!widget->placement.configuration.file) return false;
    const QUrl url(QString::fromUtf8(*widget->entry.fileURL), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty()) return false;
    if (url.toLocalFile() != QString::fromStdString(widget->placement.configuration.file->id)) return false;
    return options_.openUrl(url);
}

std::vector<WidgetPlacement> GlimmetHost::placements() const {
    std::vector<WidgetPlacement> result;
    for (const auto& widget : widgets_) result.push_back(widget->placement);
    return result;
}

std::optional<GlimmetEntry> GlimmetHost::entry(const QString& id) const {
    const Widget* widget = find(id);
    if (!widget) return std::nullopt;
    return widget->entry;
}

GlimmetWindow* GlimmetHost::window(const QString& id) const {
    const Widget* widget = find(id);
    return widget ? widget->window.data() : nullptr;
}

void GlimmetHost::save() const { WidgetPlacements::save(options_.placementsSuite, placements()); }

QPoint GlimmetHost::defaultPosition(WidgetFamily family) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QSize size = GlimmetView::familySize(family);
    const int cascade = static_cast<int>(widgets_.size() % 8) * screenMargin;
    return {area.right() - size.width() - screenMargin - cascade, area.top() + screenMargin + cascade};
}

} // namespace Snagwell
