/*
 * Answers file panels from three queues of paths, one per panel kind, instead of showing them. It
 * counts every panel asked for and keeps the last open and save requests for inspection.
 */
#include "PlatformQt/ScriptedFilePanels.h"

namespace Platform {

namespace {
std::optional<QString> next(std::deque<QString>& queue) {
    if (queue.empty()) return std::nullopt;
    const QString answer = queue.front();
    queue.pop_front();
    // A null QString queued as an answer stands for a cancelled panel, the same as an exhausted
    // queue. An empty but non-null string is still returned as a path.
    if (answer.isNull()) return std::nullopt;
    return answer;
}
} // namespace

void ScriptedFilePanels::askFileToOpen(QWidget*, const OpenPanelRequest& request, const QObject*, Chosen chosen) {
    ++shown_;
    lastOpen_ = request;
    std::optional<QString> path = next(open_);
    if (chosen) chosen(std::move(path));
}

void ScriptedFilePanels::askSaveLocation(QWidget*, const SavePanelRequest& request, const QObject*, Chosen chosen) {
    ++shown_;
    lastSave_ = request;
    std::optional<QString> path = next(save_);
    if (chosen) chosen(std::move(path));
}

std::optional<QString> ScriptedFilePanels::chooseFolder(QWidget*, const FolderPanelRequest&) {
    ++shown_;
    return next(folder_);
}

} // namespace Platform
