#pragma once

// Open, save/export and folder panels. The app uses DialogFilePanels
// (QFileDialog); tests use ScriptedFilePanels. None means the user cancelled.
// The `ask` forms open the panel and return at once; `chooseFolder` waits for
// the answer, for the skill installer, whose own answer depends on it.

#include "PlatformCore/ContentType.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace Platform {

struct OpenPanelRequest {
    QString title;
    std::vector<ContentType> allowedTypes; // empty: any file
};

struct SavePanelRequest {
    QString title;
    ContentType type;
    QString defaultName; // without extension; the type's first extension is added
    QString directory;   // empty: the panel's choice
};

struct FolderPanelRequest {
    QString prompt; // the confirm button's title
    QString message;
};

class FilePanels {
public:
    using Chosen = std::function<void(std::optional<QString> path)>;

    virtual ~FilePanels() = default;
    // `chosen` runs when the panel closes, unless `receiver` is gone by then.
    virtual void askFileToOpen(QWidget* parent, const OpenPanelRequest& request, const QObject* receiver,
                               Chosen chosen) = 0;
    virtual void askSaveLocation(QWidget* parent, const SavePanelRequest& request, const QObject* receiver,
                                 Chosen chosen) = 0;
    virtual std::optional<QString> chooseFolder(QWidget* parent, const FolderPanelRequest& request) = 0;
};

// The name filter QFileDialog shows for the types ("Markdown (*.md *.markdown)").
QStringList nameFilters(const std::vector<ContentType>& types);

} // namespace Platform
