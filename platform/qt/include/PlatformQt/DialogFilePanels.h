/*
 * Implements the FilePanels interface for the desktop app; the two ask methods hand their answer
 * to a callback, while chooseFolder returns the chosen folder directly.
 */
#pragma once

// FilePanels on QFileDialog, window-modal over the parent.

#include "PlatformQt/FilePanels.h"

namespace Platform {

class DialogFilePanels final : public FilePanels {
public:
    void askFileToOpen(QWidget* parent, const OpenPanelRequest& request, const QObject* receiver,
                       Chosen chosen) override;
    void askSaveLocation(QWidget* parent, const SavePanelRequest& request, const QObject* receiver,
                         Chosen chosen) override;
    // None when the user cancels the folder panel.
    std::optional<QString> chooseFolder(QWidget* parent, const FolderPanelRequest& request) override;
};

} // namespace Platform
