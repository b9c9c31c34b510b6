#pragma once

// Open, save/export and folder panels. The app uses DialogFilePanels
// (QFileDialog); tests use ScriptedFilePanels. None means the user cancelled.

#include "PlatformCore/ContentType.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace Platform {

struct OpenPanelRequest {
    QString title;
    std::vector<ContentType> allowedTypes; // empty: any file
};

struct SavePanelRequest {
    QString title;
    ContentType type;
    QString defaultName;  // without extension; the type's first extension is added
    QString directory;    // empty: the panel's choice
};

struct FolderPanelRequest {
    QString prompt;  // the confirm button's title
    QString message;
};

class FilePanels {
public:
    virtual ~FilePanels() = default;
    virtual std::optional<QString> chooseFileToOpen(QWidget* parent, const OpenPanelRequest& request) = 0;
    virtual std::optional<QString> chooseSaveLocation(QWidget* parent, const SavePanelRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(QWidget* parent, const FolderPanelRequest& request) = 0;
};

// The name filter QFileDialog shows for the types ("Markdown (*.md *.markdown)").
QStringList nameFilters(const std::vector<ContentType>& types);

} // namespace Platform
