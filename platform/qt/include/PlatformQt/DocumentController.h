#pragma once

// The document machinery over Qt main windows: New, Open…, Open Recent, Save,
// Save As…, Revert to Saved, Close and Quit with the standard shortcuts, one
// window per open document, per-document undo (Edit > Undo/Redo), the Edit
// menu's Cut, Copy, Paste, Delete and Select All on the focused text field,
// atomic saves and error reports through the DialogPresenter.
//
//   Platform::DocumentController controller(issuesType, {presenter, panels, focus});
//   controller.menus().addCommands(Platform::MenuPlacement::appInfo, {aboutAction});
//   controller.openAtLaunch(files);
//
// Saving is explicit: there is no silent autosave. The title shows "[*]" while
// there are unsaved changes and closing or quitting then asks Save / Don't
// Save / Cancel. Save first looks at the file: when another program changed it
// since the window read or wrote it, it asks Save Anyway / Revert / Cancel.
// A document's location is a path of bytes throughout; only what is shown is text.

#include "PlatformQt/AppMenus.h"
#include "PlatformQt/DialogPresenter.h"
#include "PlatformQt/DocumentSession.h"
#include "PlatformQt/DocumentWindow.h"
#include "PlatformQt/FilePanels.h"
#include "PlatformQt/FocusedValues.h"

#include <QObject>
#include <QStringList>
#include <QUndoGroup>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class DocumentController : public QObject {
    Q_OBJECT
public:
    struct Services {
        DialogPresenter& dialogs;
        FilePanels& panels;
        FocusedValues& focus;
    };

    template <class Doc>
    DocumentController(DocumentType<Doc> type, Services services, QObject* parent = nullptr)
        : DocumentController(std::make_shared<DocumentType<Doc>>(std::move(type)), services, parent) {}
    ~DocumentController() override;

    DocumentWindow* newDocument();
    // Opens the file in a new window, or raises the window that has it open.
    // Null when it cannot be opened; the error's description was shown.
    DocumentWindow* openDocument(const std::filesystem::path& path);
    void openWithPanel();
    // Each file named, or a new untitled document when none is. The files are read
    // first; those that cannot be opened are reported before any window shows, and
    // the others open once the reports are answered.
    void openAtLaunch(const std::vector<std::filesystem::path>& paths);

    // The commands that may ask the user return at once and report when done:
    // true when it happened, false when it failed or the user cancelled. `done`
    // does not run if the window goes away while the question is open.
    using Done = std::function<void(bool)>;

    // Save As for an untitled document; asks first when another program changed the file.
    void save(DocumentWindow& window, Done done = {});
    void saveAs(DocumentWindow& window, Done done = {}); // asks for a location
    bool saveTo(DocumentWindow& window, const std::filesystem::path& path);
    void revertToSaved(DocumentWindow& window, Done done = {});
    // True once the window closed (asks first about unsaved changes; refused while a sheet is open).
    void closeDocument(DocumentWindow& window, Done done = {});
    // Closes every document, asking for each in turn, then quits; false when the user cancelled.
    void quit(Done done = {});

    QList<DocumentWindow*> windows() const;
    DocumentWindow* activeDocumentWindow() const;
    QStringList recentDocuments() const;
    void clearRecentDocuments();

    AppMenus& menus() { return *menus_; }
    FocusedValues& focus() { return services_.focus; }

    // For DocumentWindow::closeEvent: true when the window may close (after saving, if asked).
    void confirmClose(DocumentWindow& window, Done approved);

signals:
    void documentOpened(Platform::DocumentWindow* window);

private:
    struct Factory {
        virtual ~Factory() = default;
        virtual std::unique_ptr<DocumentSession> make() const = 0;
        virtual const ContentType& contentType() const = 0;
    };
    template <class Doc>
    struct TypedFactory final : Factory {
        std::shared_ptr<DocumentType<Doc>> type;
        explicit TypedFactory(std::shared_ptr<DocumentType<Doc>> t) : type(std::move(t)) {}
        std::unique_ptr<DocumentSession> make() const override {
            return std::make_unique<TypedDocumentSession<Doc>>(*type);
        }
        const ContentType& contentType() const override { return type->contentType; }
    };

    template <class Doc>
    DocumentController(std::shared_ptr<DocumentType<Doc>> type, Services services, QObject* parent)
        : DocumentController(std::unique_ptr<Factory>(new TypedFactory<Doc>(std::move(type))), services, parent) {}
    DocumentController(std::unique_ptr<Factory> factory, Services services, QObject* parent);

    DocumentWindow* makeWindow(std::unique_ptr<DocumentSession> session);
    DocumentWindow* showDocument(const std::filesystem::path& resolved, std::unique_ptr<DocumentSession> session);
    DocumentWindow* raiseWindowFor(const std::filesystem::path& resolved) const;
    std::unique_ptr<DocumentSession> readDocument(const std::filesystem::path& resolved, QString& problem);
    void reportInTurn(std::shared_ptr<std::vector<std::pair<QString, std::string>>> problems, std::size_t next,
                      std::function<void()> then);
    void askAboutOutsideChange(DocumentWindow& window, Done done);
    void noteRecent(const std::filesystem::path& path);
    void rebuildRecentMenu();
    void updateActions();
    void report(DocumentWindow* window, const QString& title, const std::string& message);
    QString nextUntitledName();
    std::filesystem::path withExtension(std::filesystem::path path) const;
    bool reread(DocumentWindow& window);
    void closeRemaining(Done done);

    std::unique_ptr<Factory> factory_;
    Services services_;
    QUndoGroup undoGroup_;
    std::unique_ptr<AppMenus> menus_;
    QMenu* recentMenu_ = nullptr;
    std::vector<std::pair<QPointer<DocumentWindow>, std::unique_ptr<DocumentSession>>> documents_;
    int untitledCount_ = 0;
};

} // namespace Platform
