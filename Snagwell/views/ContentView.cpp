#include "ContentView.h"

#include "FileMonitor.h"
#include "MarkdownImportFile.h"

#include "Platform/DocumentChange.h"
#include "Platform/FileError.h"
#include "Platform/FileWrapper.h"
#include "Platform/SecurityScopedAccess.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/IssuesJSONCoder.h"
#include "RuzezeRev/IssuesMarkdownSerializer.h"
#include "RuzezeRev/TextRules.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Snagwell {

using RuzezeRev::Issue;
using RuzezeRev::IssuesDocumentModel;
using RuzezeRev::Uuid;

namespace {

// Consecutive keystrokes in one text field of one issue become one undo step;
// any other edit stands alone.
std::string typingMergeKey(const Issue& before, const Issue& after) {
    const bool notesChanged = before.notes != after.notes;
    const bool resolutionChanged = before.resolution != after.resolution;
    if (notesChanged == resolutionChanged) return {};
    Issue probe = after;
    probe.updatedAt = before.updatedAt;
    probe.notes = before.notes;
    probe.resolution = before.resolution;
    if (!(probe == before)) return {};
    return (notesChanged ? "notes:" : "resolution:") + after.uuid.uuidString();
}

// The file's model, or none when it cannot be read (missing, unreadable, not a
// regular file) or decoded. A FIFO at the path gives none at once, never a wait.
std::optional<IssuesDocumentModel> readModel(const std::filesystem::path& path) {
    try {
        const Platform::FileWrapper file = Platform::FileWrapper::read(path);
        if (!file.regularFileContents) return std::nullopt;
        return RuzezeRev::IssuesJSONCoder::decodePadded(*file.regularFileContents);
    } catch (const Platform::FileError&) {
        return std::nullopt;
    } catch (const RuzezeRev::IssuesError&) {
        return std::nullopt;
    }
}

} // namespace

ContentView::ContentView(Platform::DocumentBinding<IssuesDocument> document, std::optional<std::filesystem::path> fileURL,
                         Services services, std::shared_ptr<State> state)
    : document_(document), fileURL_(std::move(fileURL)), services_(std::move(services)),
      state_(state ? std::move(state) : std::make_shared<State>()) {
    rebuildSections();
    subscription_ = document_.onChange([this] { documentChanged(); });
}

std::string ContentView::displayTitle() const {
    const std::string_view trimmed = RuzezeRev::TextRules::trimBlanks(model().project.name);
    return trimmed.empty() ? std::string("Issues") : std::string(trimmed);
}

const Issue* ContentView::selectedIssue() const {
    return state_->selection ? model().issueWithID(*state_->selection) : nullptr;
}

void ContentView::select(std::optional<Uuid> uuid) {
    if (state_->selection == uuid) return;
    state_->selection = uuid;
    stateChanged();
}

Issue ContentView::makeNewIssue() const {
    const RuzezeRev::Instant now = services_.clock();
    Issue issue;
    issue.uuid = Uuid::random();
    issue.number = model().nextNumber();
    issue.type = RuzezeRev::IssueType::task;
    issue.priority = RuzezeRev::IssuePriority::medium;
    issue.status = RuzezeRev::IssueStatus::open;
    issue.reported = now;
    issue.createdAt = now;
    issue.updatedAt = now;
    return issue;
}

void ContentView::addIssue() {
    state_->draft = makeNewIssue();
    stateChanged();
}

void ContentView::editSelectedIssue() {
    const Issue* selected = selectedIssue();
    state_->draft = selected ? std::optional<Issue>(*selected) : std::nullopt;
    stateChanged();
}

void ContentView::saveIssue(const Issue& issue, UndoGrouping grouping) {
    const std::vector<Issue>& issues = model().issues;
    const auto found = std::find_if(issues.begin(), issues.end(), [&](const Issue& each) { return each.uuid == issue.uuid; });
    if (found != issues.end()) {
        const std::size_t index = static_cast<std::size_t>(std::distance(issues.begin(), found));
        writingUnchangedValue_ = *found == issue;
        // Only the one issue goes into the undo step, never the document.
        document_.apply(Platform::makePartChange<IssuesDocument, Issue>(
            "Edit Issue", [index](IssuesDocument& d) -> Issue& { return d.model.issues[index]; }, *found, issue,
            grouping == UndoGrouping::typing ? typingMergeKey(*found, issue) : std::string()));
        writingUnchangedValue_ = false;
    } else {
        document_.apply(Platform::makeFunctionChange<IssuesDocument>(
            "Add Issue", [issue](IssuesDocument& d) { d.model.issues.push_back(issue); },
            [](IssuesDocument& d) { d.model.issues.pop_back(); }));
    }
    state_->selection = issue.uuid;
    stateChanged();
}

void ContentView::deleteIssue(const Issue& issue) {
    const Uuid uuid = issue.uuid;
    std::vector<std::pair<std::size_t, Issue>> removed;
    const std::vector<Issue>& issues = model().issues;
    for (std::size_t i = 0; i < issues.size(); ++i)
        if (issues[i].uuid == uuid) removed.emplace_back(i, issues[i]);
    // Nothing to remove (a reload took it first): the document stays untouched and unmarked.
    if (!removed.empty()) {
        document_.apply(Platform::makeFunctionChange<IssuesDocument>(
            "Delete Issue",
            [uuid](IssuesDocument& d) { std::erase_if(d.model.issues, [&](const Issue& each) { return each.uuid == uuid; }); },
            [removed](IssuesDocument& d) {
                for (const auto& [index, each] : removed)
                    d.model.issues.insert(d.model.issues.begin() + static_cast<std::ptrdiff_t>(index), each);
            }));
    }
    if (state_->selection == uuid) state_->selection.reset();
    stateChanged();
}

void ContentView::syncFileMonitor() {
    state_->lastLoadedModel = model();
    if (!state_->fileMonitor) state_->fileMonitor = std::make_shared<FileMonitor>(services_.fileEvents);
    if (!fileURL_) {
        state_->fileMonitor->stop();
        return;
    }
    // The watch outlives this view when the content is rebuilt; the next view starts its own.
    std::weak_ptr<int> alive = lifetime_;
    state_->fileMonitor->start(*fileURL_, [this, alive] {
        if (alive.lock()) reloadIfUnmodified();
    });
}

void ContentView::reloadIfUnmodified() {
    if (!fileURL_ || !state_->lastLoadedModel) return;
    // A change made in this window since the baseline is never discarded on its own.
    if (!(model() == *state_->lastLoadedModel)) return;
    std::optional<IssuesDocumentModel> decoded = readModel(*fileURL_);
    // Our own saves come back equal: nothing changes, so nothing loops.
    if (!decoded || *decoded == model()) return;
    document_.set(IssuesDocument{*decoded}, "Reload");
    state_->lastLoadedModel = std::move(decoded);
}

void ContentView::reloadFromDisk() {
    if (!fileURL_) return;
    std::optional<IssuesDocumentModel> decoded = readModel(*fileURL_);
    if (!decoded) return;
    document_.set(IssuesDocument{*decoded}, "Reload");
    state_->lastLoadedModel = std::move(decoded);
}

std::string ContentView::storePath() const {
    std::error_code error;
    const std::filesystem::path absolute = fileURL_->is_absolute() ? *fileURL_ : std::filesystem::absolute(*fileURL_, error);
    return error ? fileURL_->native() : absolute.native();
}

void ContentView::publishWidgetSnapshot(const IssuesDocumentModel& newModel) {
    if (!fileURL_) return;
    std::string bytes;
    try {
        bytes = RuzezeRev::IssuesJSONCoder::encode(newModel);
    } catch (const RuzezeRev::IssuesError&) {
        return;
    }
    if (services_.storeSnapshot) {
        services_.storeSnapshot(storePath(), std::move(bytes));
        return;
    }
    GlimmetBookmarks::storeDocumentData(bytes, storePath(), services_.store);
    if (services_.reloader) services_.reloader->reloadAllTimelines();
}

void ContentView::documentChanged() {
    // A write of an equal issue leaves the model as it was: nothing to publish.
    if (!writingUnchangedValue_) publishWidgetSnapshot(model());
    const SectionChange change = refreshSections();
    if (onDocumentChange_) onDocumentChange_(change);
}

void ContentView::rebuildSections() {
    sections_.open.clear();
    sections_.resolved.clear();
    for (const Issue& issue : model().issues) (issue.isResolved() ? sections_.resolved : sections_.open).emplace_back(issue);
}

SectionChange ContentView::refreshSections() {
    SectionChange change;
    const std::vector<Issue>& issues = model().issues;
    std::size_t open = 0, resolved = 0;
    for (const Issue& issue : issues) {
        const SidebarSection section = issue.isResolved() ? SidebarSection::resolved : SidebarSection::open;
        std::vector<IssueRowView>& rows = section == SidebarSection::open ? sections_.open : sections_.resolved;
        std::size_t& index = section == SidebarSection::open ? open : resolved;
        if (index >= rows.size() || rows[index].uuid != issue.uuid) {
            change.rebuilt = true;
            break;
        }
        if (rows[index].differsFrom(issue)) {
            rows[index] = IssueRowView(issue);
            change.changedRows.push_back({section, index});
        }
        ++index;
    }
    if (change.rebuilt || open != sections_.open.size() || resolved != sections_.resolved.size()) {
        change.rebuilt = true;
        change.changedRows.clear();
        rebuildSections();
    }
    return change;
}

void ContentView::stateChanged() const {
    if (onStateChange_) onStateChange_();
}

void ContentView::setConfirmingDelete(bool value) {
    state_->isConfirmingDelete = value;
    stateChanged();
}

void ContentView::setShowingProjectSettings(bool value) {
    state_->isShowingProjectSettings = value;
    stateChanged();
}

void ContentView::setExportingMarkdown(bool value) {
    state_->isExportingMarkdown = value;
    stateChanged();
}

void ContentView::setImportingMarkdown(bool value) {
    state_->isImportingMarkdown = value;
    stateChanged();
}

void ContentView::clearDraft() {
    if (!state_->draft) return;
    state_->draft.reset();
    stateChanged();
}

void ContentView::clearErrorAlert() {
    if (!state_->errorAlert) return;
    state_->errorAlert.reset();
    stateChanged();
}

std::string ContentView::deleteTitle(const Issue& issue) { return "Delete " + IssueRowView::formatNumber(issue.number) + "?"; }

Platform::DialogRequest ContentView::deleteConfirmation(const Issue& issue) {
    Platform::DialogRequest request;
    request.style = Platform::DialogRequest::Style::confirmation;
    request.title = deleteTitle(issue);
    request.message = "This removes the issue from the document. This cannot be undone from here.";
    std::weak_ptr<int> alive = lifetime_;
    request.buttons = {
        {"Delete Issue", Platform::DialogButton::Role::destructive,
         [this, alive, issue] {
             if (alive.lock()) deleteIssue(issue);
         }},
        {"Cancel", Platform::DialogButton::Role::cancel, {}},
    };
    return request;
}

std::optional<Platform::DialogRequest> ContentView::errorAlertRequest() const {
    if (!state_->errorAlert) return std::nullopt;
    Platform::DialogRequest request;
    request.style = Platform::DialogRequest::Style::alert;
    request.title = state_->errorAlert->title;
    request.message = state_->errorAlert->message;
    request.buttons = {{"OK", Platform::DialogButton::Role::cancel, {}}};
    request.icon = Platform::DialogRequest::Icon::error; // only failures reach this alert
    return request;
}

DocumentCommandActions ContentView::commandActions() {
    std::weak_ptr<int> alive = lifetime_;
    auto guarded = [this, alive](void (ContentView::*set)(bool)) {
        return [this, alive, set] {
            if (alive.lock()) (this->*set)(true);
        };
    };
    return {model().project.id, guarded(&ContentView::setShowingProjectSettings), guarded(&ContentView::setExportingMarkdown),
            guarded(&ContentView::setImportingMarkdown)};
}

std::optional<MarkdownExportDocument> ContentView::exportPayload() const {
    if (!state_->isExportingMarkdown) return std::nullopt;
    return MarkdownExportDocument{RuzezeRev::IssuesMarkdownSerializer::exportMarkdown(model())};
}

void ContentView::exportFailed(const std::string& description) {
    state_->errorAlert = ErrorAlert{"Export Failed", description};
    stateChanged();
}

const std::vector<Platform::ContentType>& ContentView::importContentTypes() {
    static const std::vector<Platform::ContentType> types{markdownType(), Platform::ContentType::plainText()};
    return types;
}

void ContentView::importFileChosen(std::filesystem::path file) {
    state_->pendingImportURL = std::move(file);
    stateChanged();
}

void ContentView::cancelImport() {
    if (!state_->pendingImportURL) return;
    state_->pendingImportURL.reset();
    stateChanged();
}

std::optional<Platform::DialogRequest> ContentView::importConfirmation() {
    if (!state_->pendingImportURL) return std::nullopt;
    Platform::DialogRequest request;
    request.style = Platform::DialogRequest::Style::confirmation;
    request.title = "Replace this document with the imported markdown?";
    request.message = "Every issue and setting in this document is discarded and replaced by the markdown file.";
    std::weak_ptr<int> alive = lifetime_;
    request.buttons = {
        {"Replace Contents", Platform::DialogButton::Role::destructive,
         [this, alive] {
             if (alive.lock()) performImport();
         }},
        {"Cancel", Platform::DialogButton::Role::cancel,
         [this, alive] {
             if (alive.lock()) cancelImport();
         }},
    };
    return request;
}

void ContentView::performImport() {
    if (!state_->pendingImportURL) return;
    const std::filesystem::path file = std::move(*state_->pendingImportURL);
    state_->pendingImportURL.reset();
    std::optional<std::string> failure;
    {
        // Ended on every path, also when the read or the importer throws.
        const Platform::SecurityScopedAccess access(file);
        try {
            IssuesDocumentModel imported = MarkdownImportFile::importDocument(file);
            // One undo step that restores the whole previous document.
            document_.set(IssuesDocument{std::move(imported)}, "Import Legacy Markdown");
            state_->selection.reset();
        } catch (const Platform::FileError& error) {
            failure = error.description();
        } catch (const RuzezeRev::IssuesError& error) {
            failure = error.errorDescription();
        }
    }
    if (failure) state_->errorAlert = ErrorAlert{"Import Failed", *failure};
    stateChanged();
}

} // namespace Snagwell
