#pragma once

// The application and its scenes: the document group for `.issues` files
// (one ContentWindow per document, registered for the widget while it has a
// file), the menu command groups, and the single windows "about", "help" and
// "feedback". Nothing else runs at launch.

#include "SnagwellViews/ContentView.h"
#include "WidgetStore/GlimmetBookmarks.h"

#include "PlatformQt/DocumentController.h"
#include "PlatformQt/InotifyFileEvents.h"
#include "PlatformQt/SingleWindows.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace Platform {
class DialogPresenter;
class FilePanels;
class FocusedValues;
class TimelineReloader;
} // namespace Platform

namespace Snagwell {

class WidgetSnapshotWriter;

class SnagwellApp {
public:
    static constexpr const char* aboutWindowID = "about";
    static constexpr const char* helpWindowID = "help";
    static constexpr const char* feedbackWindowID = "feedback";

    struct Services {
        Platform::DialogPresenter& dialogs;
        Platform::FilePanels& panels;
        Platform::FocusedValues& focus;
        Platform::TimelineReloader& reloader;
        GlimmetBookmarks::Services store = GlimmetBookmarks::Services::standard();
        // The windows' file watches; none given: the application's own inotify watches.
        Platform::FileEvents* fileEvents = nullptr;
    };

    explicit SnagwellApp(Services services);
    SnagwellApp(const SnagwellApp&) = delete;
    SnagwellApp& operator=(const SnagwellApp&) = delete;
    ~SnagwellApp();

    Platform::DocumentController& documents() { return *controller_; }
    Platform::SingleWindows& windows() { return windows_; }
    // Returns once every widget snapshot handed over so far is in the store.
    void flushWidgetSnapshots();

    // The process entry: the platform's runtime with this application.
    static int main(int argc, char* argv[]);

private:
    QWidget* makeContent(Platform::DocumentBinding<IssuesDocument> binding,
                         std::optional<std::filesystem::path> filePath, Platform::DocumentWindow& window);
    void declareWindows();
    void addCommands();

    Services services_;
    Platform::InotifyFileEvents fileEvents_;
    Platform::SingleWindows windows_;
    std::unique_ptr<Platform::DocumentController> controller_;
    QObject commandOwner_;
    // Reload requests come back to the UI thread through this; it outlives the writer.
    QObject reloadContext_;
    std::unique_ptr<WidgetSnapshotWriter> snapshots_;
};

} // namespace Snagwell
