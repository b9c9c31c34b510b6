#pragma once

// The main document window's state and operations, without any toolkit: the
// sidebar's two sections, the selection, the editor draft, the presented
// dialogs and the widget snapshot published after every change. The Qt
// window (ContentWindow) draws this state and forwards the user's actions.

#include "SnagwellDocuments/IssuesDocument.h"
#include "SnagwellDocuments/MarkdownExportDocument.h"
#include "SnagwellViews/FileMonitor.h"
#include "SnagwellViews/IssueRowView.h"
#include "WidgetStore/GlimmetBookmarks.h"

#include "PlatformCore/ContentType.h"
#include "PlatformCore/DialogRequest.h"
#include "PlatformCore/DocumentBinding.h"
#include "PlatformCore/FileEvents.h"
#include "PlatformCore/TimelineReloader.h"
#include "RuzezeRev/Instant.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Snagwell {

enum class SidebarSection { open, resolved };

// The rows of the sidebar, in document order, with the document position of each
// row's issue (ascending), so that an issue's row is found without a search.
struct SidebarSections {
    std::vector<IssueRowView> open;
    std::vector<IssueRowView> resolved;
    std::vector<std::size_t> openPositions;
    std::vector<std::size_t> resolvedPositions;
    const std::vector<IssueRowView>& rows(SidebarSection section) const {
        return section == SidebarSection::open ? open : resolved;
    }
    const std::vector<std::size_t>& positions(SidebarSection section) const {
        return section == SidebarSection::open ? openPositions : resolvedPositions;
    }
};

// How the sections changed with the last document change: rebuilt when an
// issue joined, left or moved between them; otherwise the rows whose drawing changed.
struct SectionChange {
    struct Row {
        SidebarSection section;
        std::size_t index;
        friend bool operator==(const Row&, const Row&) = default;
    };
    bool rebuilt = false;
    std::vector<Row> changedRows;
};

class ContentView {
public:
    struct ErrorAlert {
        std::string title;
        std::string message;
        friend bool operator==(const ErrorAlert&, const ErrorAlert&) = default;
    };

    // The window's view state. Each presentation flag is set while its sheet,
    // dialog or panel is shown and cleared when it closes.
    struct State {
        std::optional<RuzezeRev::Uuid> selection;
        std::optional<RuzezeRev::Issue> draft;
        bool isConfirmingDelete = false;
        bool isShowingProjectSettings = false;
        bool isExportingMarkdown = false;
        bool isImportingMarkdown = false;
        std::optional<std::filesystem::path> pendingImportPath;
        std::optional<ErrorAlert> errorAlert;
        // The reload baseline, told by the document's value version rather than a
        // copy of the model: the model equals the baseline while the document still
        // holds that value (undo brings it back; new edits that happen to restore
        // the same text do not count).
        std::optional<std::uint64_t> lastLoadedVersion;
    };

    struct Services {
        GlimmetBookmarks::Services store = GlimmetBookmarks::Services::standard();
        Platform::TimelineReloader* reloader = nullptr; // none: no widget host to tell
        std::function<RuzezeRev::Instant()> clock = &RuzezeRev::now;
        Platform::FileEvents* fileEvents = nullptr; // none: the file is not watched
        // Set: the encoded snapshot is handed here (a writer off the UI thread, which
        // then asks for the reload); unset: it is stored and announced at once.
        std::function<void(std::string path, std::string bytes)> storeSnapshot;
    };

    static constexpr const char* openHeader = "Open";
    static constexpr const char* resolvedHeader = "Resolved";
    static constexpr const char* noOpenIssuesText = "No open issues";
    static constexpr const char* noResolvedIssuesText = "No resolved issues";
    static constexpr const char* emptyStateTitle = "No Issue Selected";
    static constexpr const char* emptyStateSymbol = "ladybug";
    static constexpr const char* emptyStateDescription = "Select an issue from the sidebar, or add a new one.";

    ContentView(Platform::DocumentBinding<IssuesDocument> document, std::optional<std::filesystem::path> filePath,
                Services services);
    ContentView(const ContentView&) = delete;
    ContentView& operator=(const ContentView&) = delete;

    const RuzezeRev::IssuesDocumentModel& model() const { return document_.value().model; }
    const std::optional<std::filesystem::path>& filePath() const { return filePath_; }
    const State& state() const { return state_; }
    const FileMonitor& fileMonitor() const { return fileMonitor_; }
    const SidebarSections& sections() const { return sections_; }

    // The project name without blanks at its ends, or "Issues" when nothing is left.
    std::string displayTitle() const;
    // The selected issue when it is still in the document.
    const RuzezeRev::Issue* selectedIssue() const;
    // The first issue with this uuid, found through the view's index of the document.
    const RuzezeRev::Issue* issueWithID(const RuzezeRev::Uuid& uuid) const;
    // The sidebar row of that issue, if it has one.
    std::optional<SectionChange::Row> rowOf(const RuzezeRev::Uuid& uuid) const;
    // True while the document holds the value that the reload baseline was taken from.
    bool isAtReloadBaseline() const;
    bool canReload() const { return filePath_.has_value(); }

    // The user's choice in the sidebar.
    void select(std::optional<RuzezeRev::Uuid> uuid);
    void addIssue();
    void editSelectedIssue();
    // `typing`: a keystroke in the detail pane's editors; consecutive keystrokes in one
    // field of one issue make one undo step. Every other save is a step of its own.
    enum class UndoGrouping { alone, typing };
    void saveIssue(const RuzezeRev::Issue& issue, UndoGrouping grouping = UndoGrouping::alone);
    void deleteIssue(const RuzezeRev::Issue& issue);
    // The file watch: `syncFileMonitor` takes the baseline and watches `filePath`
    // (the window runs it when first shown; `setFilePath` runs it at every change
    // of `filePath`); each event runs `reloadIfUnmodified`. Reload runs `reloadFromDisk`.
    void syncFileMonitor();
    // The document's new location, after a first save or Save As.
    void setFilePath(std::optional<std::filesystem::path> filePath);
    void reloadIfUnmodified();
    void reloadFromDisk();
    void publishWidgetSnapshot(const RuzezeRev::IssuesDocumentModel& model);

    // Presentation flags; the window sets each when it shows the presentation and clears it when that closes.
    void setConfirmingDelete(bool value);
    void setShowingProjectSettings(bool value);
    void setExportingMarkdown(bool value);
    void setImportingMarkdown(bool value);
    void clearDraft();
    void clearErrorAlert();

    // The dialogs, told as data; the buttons act on this view.
    Platform::DialogRequest deleteConfirmation(const RuzezeRev::Issue& issue);
    std::optional<Platform::DialogRequest> errorAlertRequest() const;
    static std::string deleteTitle(const RuzezeRev::Issue& issue);

    // The Markdown flows. The export payload is built from the current model,
    // and only while the export is requested; otherwise there is none.
    std::optional<MarkdownExportDocument> exportPayload() const;
    void exportFailed(const std::string& description);
    // The import panel's types, in order: Markdown, then plain text.
    static const std::vector<Platform::ContentType>& importContentTypes();
    // The file chosen in the import panel; the confirmation shows while it is pending.
    // An untitled document that holds no more than a new one has nothing to lose:
    // it is replaced at once, without asking.
    void importFileChosen(std::filesystem::path file);
    void cancelImport();
    std::optional<Platform::DialogRequest> importConfirmation();
    // "Replace Contents": replaces the whole document with the imported one, or shows "Import Failed".
    void performImport();

    // The new issue that "Add Issue" proposes.
    RuzezeRev::Issue makeNewIssue() const;

    // Runs after the view state changes (selection, draft, flags, alert).
    void setOnStateChange(std::function<void()> action) { onStateChange_ = std::move(action); }
    // Runs after each change of the document, once the sections are up to date.
    void setOnDocumentChange(std::function<void(const SectionChange&)> action) {
        onDocumentChange_ = std::move(action);
    }

private:
    void documentChanged();
    SectionChange refreshSections();
    SectionChange refreshIssueAt(std::size_t position);
    void rebuildSections();
    void takeReloadBaseline();
    bool hasNothingToReplace() const;
    std::optional<std::size_t> positionOf(const RuzezeRev::Uuid& uuid) const;
    void stateChanged() const;
    std::string storePath() const;

    Platform::DocumentBinding<IssuesDocument> document_;
    std::optional<std::filesystem::path> filePath_;
    Services services_;
    State state_;
    FileMonitor fileMonitor_;
    SidebarSections sections_;
    // The document position of the first issue with each uuid.
    std::unordered_map<RuzezeRev::Uuid, std::size_t> positions_;
    bool writingUnchangedValue_ = false;
    std::function<void()> onStateChange_;
    std::function<void(const SectionChange&)> onDocumentChange_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    Platform::Subscription subscription_;
};

} // namespace Snagwell
