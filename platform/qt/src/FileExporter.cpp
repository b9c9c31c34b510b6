#include "PlatformQt/FileExporter.h"

#include "PlatformCore/AtomicFile.h"
#include "PlatformCore/FileError.h"
#include "PlatformQt/PathText.h"

namespace Platform {

ExportResult FileExporter::exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                                      std::string_view bytes) {
    return exportFile(panels, parent, request, [bytes] { return std::optional<std::string>(bytes); });
}

namespace {
ExportResult write(const std::optional<QString>& path, const std::function<std::optional<std::string>()>& contents) {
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
} // namespace

ExportResult FileExporter::exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                                      const std::function<std::optional<std::string>()>& contents) {
    return write(panels.chooseSaveLocation(parent, request), contents);
}

void FileExporter::exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request, const QObject* receiver,
                              std::function<std::optional<std::string>()> contents, std::function<void(const ExportResult&)> done) {
    panels.askSaveLocation(parent, request, receiver,
                           [contents = std::move(contents), done = std::move(done)](const std::optional<QString>& path) {
                               const ExportResult result = write(path, contents);
                               if (done) done(result);
                           });
}

} // namespace Platform
