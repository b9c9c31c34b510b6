#pragma once

// FilePanels for tests: answers each kind of panel from its own queue
// (empty queue: cancelled) and records how many panels were shown.

#include "PlatformQt/FilePanels.h"

#include <deque>

namespace Platform {

class ScriptedFilePanels final : public FilePanels {
public:
    // A null QString answers "cancelled".
    void answerOpen(const QString& path) { open_.push_back(path); }
    void answerSave(const QString& path) { save_.push_back(path); }
    void answerFolder(const QString& path) { folder_.push_back(path); }

    // The `ask` forms answer at once too.
    void askFileToOpen(QWidget* parent, const OpenPanelRequest& request, const QObject*, Chosen chosen) override;
    void askSaveLocation(QWidget* parent, const SavePanelRequest& request, const QObject*, Chosen chosen) override;
    std::optional<QString> chooseFolder(QWidget*, const FolderPanelRequest& request) override;

    int panelsShown() const { return shown_; }
    const std::optional<SavePanelRequest>& lastSaveRequest() const { return lastSave_; }
    const std::optional<OpenPanelRequest>& lastOpenRequest() const { return lastOpen_; }

private:
    std::deque<QString> open_, save_, folder_;
    std::optional<SavePanelRequest> lastSave_;
    std::optional<OpenPanelRequest> lastOpen_;
    int shown_ = 0;
};

} // namespace Platform
