#pragma once

// The widget host: keeps the placed widgets, asks the provider for each one's
// timeline (off the main thread, applied on it), asks again when the reload
// date passes or a reload request arrives on the per-user local socket, and
// hands a tapped widget's document to the system.

#include "GlimmetHost/WidgetPlacements.h"
#include "GlimmetLogic/GlimmetEntry.h"
#include "GlimmetLogic/GlimmetProvider.h"
#include "GlimmetLogic/IssuesFileEntity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLocalServer;
class QTimer;

namespace Snagwell {

class GlimmetGallery;
class GlimmetWindow;

class GlimmetHost : public QObject {
    Q_OBJECT
public:
    // Runs on a worker thread: it must share nothing with the host.
    using TimelineRequest = std::function<GlimmetTimeline(const SelectIssuesFileIntent&)>;

    struct Options {
        QString serverName;
        WidgetPlacements::SuiteOpener placementsSuite;
        TimelineRequest timeline;
        std::function<GlimmetEntry()> placeholder;
        std::function<GlimmetEntry()> gallerySnapshot;
        // Runs on a worker thread, like the timeline requests.
        std::function<std::vector<IssuesFileEntity>()> suggestions;
        std::function<bool(const QUrl&)> openUrl;
        // A tap on a widget without a URL: the platform's default, which opens the application.
        std::function<bool()> openApplication;
        bool showWindows = true;
        // The user's stores, the real provider and query, the system's URL handler.
        static Options standard();
    };

    // noPrivateFolder: no folder only the user can enter was found for the socket.
    enum class ListenResult { listening, anotherHostRuns, noPrivateFolder, failed };

    explicit GlimmetHost(Options options, QObject* parent = nullptr);
    ~GlimmetHost() override;

    // Starts the reload server, unless another host answers on the socket; a stale socket file is replaced.
    // Requests are taken only from processes of the same user.
    ListenResult listen();
    // Places the stored widgets and asks for their timelines; opens the gallery when there are none.
    void start();

    QString addWidget(WidgetFamily family);
    void removeWidget(const QString& id);
    void setFamily(const QString& id, WidgetFamily family);
    void setConfiguration(const QString& id, SelectIssuesFileIntent configuration);
    void moveWidget(const QString& id, QPoint position);
    void editWidget(const QString& id);
    void showGallery();
    void reloadAllTimelines();
    // Opens the entry's document; only a file URL of the configured document's own path is handed on.
    // An entry without a URL (no file, fallback, placeholder) opens the application instead.
    bool tap(const QString& id);

    std::vector<WidgetPlacement> placements() const;
    std::optional<GlimmetEntry> entry(const QString& id) const;
    GlimmetWindow* window(const QString& id) const;

    static constexpr qint64 maximumRequestBytes = 256;
    static constexpr int requestTimeoutMilliseconds = 1000;
    // A reload date already past must not turn into a busy loop of requests.
    static constexpr int minimumReloadMilliseconds = 1000;

signals:
    void entryApplied(const QString& id);
    void reloadRequestReceived();
    void quitRequested();

private:
    struct Widget;

    Widget* find(const QString& id);
    const Widget* find(const QString& id) const;
    void place(WidgetPlacement placement);
    void requestTimeline(const QString& id);
    void applyTimeline(const QString& id, quint64 generation, GlimmetTimeline timeline);
    void show(Widget& widget);
    void save() const;
    void acceptReloadRequests();
    QPoint defaultPosition(WidgetFamily family) const;

    Options options_;
    QLocalServer* server_ = nullptr;
    std::vector<std::unique_ptr<Widget>> widgets_;
    QPointer<GlimmetGallery> gallery_;
};

} // namespace Snagwell
