#pragma once

// The export panel given a file document: asks for a location, writes the
// bytes atomically and answers with the written location, a cancel or an error.
//
//   auto result = Platform::FileExporter::exportFile(panels, window, request, bytes);
//   if (result.outcome == ExportResult::Outcome::failed) state.errorAlert = {"Export Failed", result.errorDescription};

#include "Platform/FilePanels.h"

#include <string>
#include <string_view>

namespace Platform {

struct ExportResult {
    enum class Outcome { written, cancelled, failed };
    Outcome outcome = Outcome::cancelled;
    QString path;                 // when written
    std::string errorDescription; // when failed
};

struct FileExporter {
    static ExportResult exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                                   std::string_view bytes);
};

} // namespace Platform
