/*
 * Asks the user where to save, then produces the bytes and writes them in one atomic step,
 * reporting the outcome to an optional callback.
 */
#include "PlatformQt/FileExporter.h"

#include "PlatformCore/AtomicFile.h"
#include "PlatformCore/FileError.h"
#include "PlatformQt/PathText.h"

namespace Platform {

namespace {
ExportResult write(const std::optional<QString>& path, const std::function<std::optional<std::string>()>& contents) {
    // A cancelled panel, or contents that returns nullopt, gives a default result; contents runs
    // only after a path was chosen.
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

void FileExporter::exportFile(FilePanels& panels, QWidget* parent, const SavePanelRequest& request,
                              const QObject* receiver, std::function<std::optional<std::string>()> contents,
                              std::function<void(const ExportResult&)> done) {
    panels.askSaveLocation(
        parent, request, receiver,
        [contents = std::move(contents), done = std::move(done)](const std::optional<QString>& path) {
            const ExportResult result = write(path, contents);
            if (done) done(result);
        });
}

} // namespace Platform
