#pragma once

// The program on the session bus: the well-known name "com.corvane.Snagwell" and
// the standard org.freedesktop.Application interface (Activate, Open,
// ActivateAction) at "/com/corvane/Snagwell", so that one `snagwell` runs per
// user. A later launch hands its request to the holder of the name and ends.
//
//   ApplicationBus bus;
//   switch (LaunchRequest::forFiles(files, cwd).decide(bus)) { ... }
//   bus.serve(app.documents()); // the holder: requests open documents from here on
//
// Requests are answered at once and carried out on the next turn of the event
// loop, so a launch never waits for a document to be read.

#include "SnagwellCommandLine/LaunchRequest.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

namespace Platform {
class DocumentController;
}

namespace Snagwell {

class ApplicationBus final : public QObject, public LaunchRequest::Bus {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "com.corvane.Snagwell";
    static constexpr const char* objectPath = "/com/corvane/Snagwell";
    static constexpr const char* interfaceName = "org.freedesktop.Application";
    // How long a launch waits for the running program's answer.
    static constexpr int handOverTimeoutMs = 5000;

    explicit ApplicationBus(QDBusConnection connection = QDBusConnection::sessionBus());
    ~ApplicationBus() override;

    bool connected() override;
    bool claimName() override;
    bool handOver(const LaunchRequest& request) override;
    // Where the requests go once this program holds the name.
    void serve(Platform::DocumentController& documents);

    // What the interface's methods ask: the files opened (or their windows raised; a new
    // untitled document for none), or a new untitled document (Activate, the action "new").
    void open(const std::vector<std::filesystem::path>& files);
    void activate();

private:
    QDBusConnection connection_;
    QPointer<Platform::DocumentController> documents_;
    bool registered_ = false;
};

} // namespace Snagwell
