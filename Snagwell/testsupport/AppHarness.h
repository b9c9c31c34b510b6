#pragma once

// The application for the tests that drive its windows: answers from the test
// instead of the user, and its widget store and files in a temporary folder.

#include "SnagwellApp/SnagwellApp.h"

#include "PlatformQt/DocumentWindow.h"
#include "PlatformQt/FocusedValues.h"
#include "PlatformQt/InotifyFileEvents.h"
#include "PlatformQt/PathText.h"
#include "PlatformQt/ScriptedDialogPresenter.h"
#include "PlatformQt/ScriptedFilePanels.h"
#include "PlatformQt/WindowSizes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

struct CountingReloader final : Platform::TimelineReloader {
    int calls = 0;
    void reloadAllTimelines() override { ++calls; }
};

// The real inotify watches, counting the events their handlers have finished with,
// so that a test can wait for an outside change that must change nothing.
class CountingFileEvents final : public Platform::FileEvents {
public:
    std::unique_ptr<Watch> watch(const std::filesystem::path& file, std::function<void()> onEvent) override {
        return inotify_.watch(file, [this, onEvent = std::move(onEvent)] {
            onEvent();
            ++handled_;
        });
    }
    int handled() const { return handled_; }

private:
    Platform::InotifyFileEvents inotify_;
    int handled_ = 0;
};

template <class Dialogs>
struct BasicAppHarness {
    QTemporaryDir folder;
    Dialogs dialogs;
    Platform::ScriptedFilePanels panels;
    Platform::FocusedValues focus;
    CountingReloader reloader;
    CountingFileEvents fileEvents;
    Snagwell::GlimmetBookmarks::Services store = storeIn(folder.path());
    Snagwell::SnagwellApp app{{dialogs, panels, focus, reloader, store, &fileEvents}};

    // Every test's windows open at their default sizes, whatever an earlier one left.
    BasicAppHarness() { Platform::WindowSizes::forgetAll(); }

    // The standard store, on a suite in the folder rather than the user's own.
    static Snagwell::GlimmetBookmarks::Services storeIn(const QString& root) {
        Snagwell::GlimmetBookmarks::Services services = Snagwell::GlimmetBookmarks::Services::standard();
        services.openSuite = [path = Platform::toPath(root + "/suites")] {
            return Platform::SettingsSuite::openInFolder(path, Snagwell::GlimmetBookmarks::suiteName);
        };
        return services;
    }
    // A copy of a test data file in the folder, readable and writable by its owner;
    // empty when it cannot be made.
    QString copyFixture(const QString& fixture = "main-window.issues", const QString& name = "Tracker.issues") const {
        const QString target = folder.path() + "/" + name;
        if (!QFile::copy(QStringLiteral(SNAGWELL_TEST_DATA "/") + fixture, target)) return {};
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    ~BasicAppHarness() {
        for (Platform::DocumentWindow* window : app.documents().windows()) window->closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

using AppHarness = BasicAppHarness<Platform::ScriptedDialogPresenter>;
