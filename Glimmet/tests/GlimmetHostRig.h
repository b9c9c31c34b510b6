#pragma once

// A widget host for tests: temporary stores, a socket of its own, taps
// recorded instead of opened, and the harbour tracker fixture.

#include "GlimmetHost/EditWidgetDialog.h"
#include "GlimmetHost/GlimmetHost.h"
#include "GlimmetLogic/GlimmetProvider.h"
#include "GlimmetLogic/IssuesFileQuery.h"
#include "WidgetStoreFixture.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <string>
#include <vector>

namespace GlimmetTesting {

using namespace Snagwell;

inline const std::string trackerPath = "/projects/harbour/Tracker.issues";

inline std::string fixtureBytes() {
    QFile file(QStringLiteral(GLIMMET_TEST_DATA "/Tracker.issues"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture");
    return file.readAll().toStdString();
}

// A host on temporary stores and its own socket, with taps recorded instead of opened.
struct Rig {
    GlimmetTesting::WidgetStore store;
    QTemporaryDir dir;
    QString serverName = dir.filePath(QStringLiteral("glimmet.sock"));
    std::vector<QUrl> opened;
    int applicationOpened = 0;

    GlimmetProvider provider() const { return GlimmetProvider({store.services(), &RuzezeRev::now}); }

    GlimmetHost::Options options() {
        GlimmetHost::Options options;
        options.serverName = serverName;
        options.placementsSuite = [folder = store.root() / "host"] {
            return Platform::SettingsSuite::openInFolder(folder, WidgetPlacements::suiteName);
        };
        options.timeline = [provider = provider()](const SelectIssuesFileIntent& configuration) {
            return provider.timeline(configuration);
        };
        options.placeholder = [provider = provider()] { return provider.placeholder(); };
        options.gallerySnapshot = [provider = provider()] { return provider.snapshot({}, TimelineContext{true}); };
        options.suggestions = [services = store.services()] { return IssuesFileQuery(services).suggestedEntities(); };
        options.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        options.openApplication = [this] {
            ++applicationOpened;
            return true;
        };
        return options;
    }
};

inline SelectIssuesFileIntent tracker() { return {IssuesFileEntity{trackerPath, "Tracker"}}; }

// Adds a widget showing `configuration` and waits for its first real entry.
inline QString placeLoaded(GlimmetHost& host, WidgetFamily family, const SelectIssuesFileIntent& configuration) {
    QSignalSpy applied(&host, &GlimmetHost::entryApplied);
    const QString id = host.addWidget(family);
    host.setConfiguration(id, configuration);
    // The first request (no file) may land first; wait for the configured one.
    if (!QTest::qWaitFor([&] { return host.entry(id) && !host.entry(id)->isPlaceholder && !applied.isEmpty(); }, 5000))
        return {};
    return id;
}

// The "Select Issues File" dialog on screen, if one is.
inline EditWidgetDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<EditWidgetDialog*>(widget); found && found->isVisible()) return found;
    return nullptr;
}

} // namespace GlimmetTesting
