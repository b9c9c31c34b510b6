#include "Platform/FileExporter.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileError.h"

namespace Platform {

ExportResult FileExporter::exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                                      std::string_view bytes) {
    auto path = panels.chooseSaveLocation(parent, request);
    if (!path) return {};
    try {
        AtomicFile::write(*path, bytes);
    } catch (const std::exception& error) {
        return {ExportResult::Outcome::failed, *path, error.what()};
    }
    return {ExportResult::Outcome::written, *path, {}};
}

} // namespace Platform
