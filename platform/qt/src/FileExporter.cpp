#include "PlatformQt/FileExporter.h"

#include "PlatformCore/AtomicFile.h"
#include "PlatformCore/FileError.h"
#include "PlatformQt/PathText.h"

namespace Platform {

ExportResult FileExporter::exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                                      std::string_view bytes) {
    return exportFile(panels, parent, request, [bytes] { return std::optional<std::string>(bytes); });
}

ExportResult FileExporter::exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                                      const std::function<std::optional<std::string>()>& contents) {
    auto path = panels.chooseSaveLocation(parent, request);
    if (!path) return {};
    const std::optional<std::string> bytes = contents();
    if (!bytes) return {};
    try {
        AtomicFile::write(toPath(*path), *bytes);
    } catch (const std::exception& error) {
        return {ExportResult::Outcome::failed, *path, error.what()};
    }
    return {ExportResult::Outcome::written, *path, {}};
}

} // namespace Platform
