#include "PlatformQt/ScriptedFilePanels.h"

namespace Platform {

namespace {
std::optional<QString> next(std::deque<QString>& queue) {
    if (queue.empty()) return std::nullopt;
    const QString answer = queue.front();
    queue.pop_front();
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

void ScriptedFilePanels::askSaveLocation(QWidget* parent, const SavePanelRequest& request, const QObject*,
                                         Chosen chosen) {
    std::optional<QString> path = chooseSaveLocation(parent, request);
    if (chosen) chosen(std::move(path));
}

std::optional<QString> ScriptedFilePanels::chooseSaveLocation(QWidget*, const SavePanelRequest& request) {
    ++shown_;
    lastSave_ = request;
    return next(save_);
}

std::optional<QString> ScriptedFilePanels::chooseFolder(QWidget*, const FolderPanelRequest&) {
    ++shown_;
    return next(folder_);
}

} // namespace Platform
