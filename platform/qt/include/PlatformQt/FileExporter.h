#pragma once

// The export panel given a file document: asks for a location, writes the
// bytes atomically and answers with the written location, a cancel or an error.
//
//   Platform::FileExporter::exportFile(panels, window, request, this, contents, [this](const ExportResult& result) {
//       if (result.outcome == ExportResult::Outcome::failed) state.errorAlert = {"Export Failed", result.errorDescription};
//   });

#include "PlatformQt/FilePanels.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform {

struct ExportResult {
    enum class Outcome { written, cancelled, failed };
    Outcome outcome = Outcome::cancelled;
    QString path;                 // when written
    std::string errorDescription; // when failed
};

struct FileExporter {
    // Opens the panel and returns at once; `done` gets the result when the panel has closed
    // and the file is written (neither runs when `receiver` is gone by then). The bytes are
    // asked for once a location is chosen, so they are those of that moment (the document
    // may change while the panel is up); none writes nothing and counts as cancelled.
    static void exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                           const QObject* receiver, std::function<std::optional<std::string>()> contents,
                           std::function<void(const ExportResult&)> done);
};

} // namespace Platform
