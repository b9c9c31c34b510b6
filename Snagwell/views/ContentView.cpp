/*
 * Holds the state behind one issues document's window: the selection, the issue draft, delete and
 * import confirmations, error alerts, and the sidebar's open and resolved sections. Edits go to
 * the document binding as undoable changes, and the binding's change callback runs
 * documentChanged. That refreshes the sections, publishes a widget copy of the model to the store
 * and tells the window which rows changed. A file monitor reloads the document when its file
 * changes outside, but only while the document still has the version last loaded. positions_ maps
 * each uuid to its index and is rebuilt together with the sections, since row lookups read both.
 */
#include "SnagwellViews/ContentView.h"

#include "SnagwellDocuments/HeldBytes.h"
#include "SnagwellDocuments/IssuesDocument.h"
#include "SnagwellDocuments/MarkdownImportFile.h"
#include "SnagwellViews/FileMonitor.h"

#include "PlatformCore/DocumentChange.h"
#include "PlatformCore/FileBaseline.h"
#include "PlatformCore/FileError.h"
#include "PlatformCore/FileWrapper.h"
#include "PlatformCore/FreedMemory.h"
#include "PlatformCore/SecurityScopedAccess.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/IssuesJSONCoder.h"
#include "RuzezeRev/IssuesMarkdownSerializer.h"
#include "RuzezeRev/TextRules.h"
#include "WidgetStore/WidgetDocumentCopy.h"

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
    // Exactly one of the two text fields must differ. When both differ, or neither does, the key
    // is empty and the edit does not merge.
    if (notesChanged == resolutionChanged) return {};
    // A copy of the new issue with both text fields and the update time put back. If it still
    // differs from the old issue, something else changed too, and the edit stands alone.
    Issue probe = after;
    probe.updatedAt = before.updatedAt;
    probe.notes = before.notes;
    probe.resolution = before.resolution;
    if (!(probe == before)) return {};
    // The key names both the field and the issue. Typing in notes and then in resolution, or in
    // another issue, starts a new step. Editing the notes of issue X gives "notes:" followed by
    // X's uuid string.
    return (notesChanged ? "notes:" : "resolution:") + after.uuid.uuidString();
}

// The model a file holds, with what the save's check needs to know of the file
// (its bytes go as soon as they are decoded).
struct ReadFile {
    IssuesDocumentModel model;
    // Made with version 0. The callers stamp it with the document's version once the document
    // holds the model.
    Platform::FileBaseline baseline;
};

// None when the file cannot be read (missing, unreadable, not a regular file) or
// decoded. A FIFO at the path gives none at once, never a wait.
std::optional<ReadFile> readModel(const std::filesystem::path& path) {
    try {
        const Platform::FileWrapper file = Platform::FileWrapper::read(path, IssuesDocument::startCheck());
        // A path that is not a regular file yields no contents, and so no model.
        if (!file.regularFileContents) return std::nullopt;
        // A decoding failure throws IssuesError, which the catch below turns into none.
        IssuesDocumentModel model = RuzezeRev::IssuesJSONCoder::decodePadded(*file.regularFileContents);
        return ReadFile{std::move(model), Platform::FileBaseline::ofRead(file, 0)};
    } catch (const Platform::FileError&) {
        return std::nullopt;
    } catch (const RuzezeRev::IssuesError&) {
        return std::nullopt;
    }
}

// One issue replaced at its position. The window recognises it when it is told
// of the change, and then redraws that one row instead of looking at every issue.
class IssueEdit final : public Platform::DocumentChange<IssuesDocument> {
public:
    // position is the index in model().issues when the edit was made. Undo and redo write to that
    // index, so they rely on the issue order being the same as then.
    IssueEdit(std::size_t position, Issue oldIssue, Issue newIssue, std::string mergeKey)
        : position_(position), old_(std::move(oldIssue)), new_(std::move(newIssue)), mergeKey_(std::move(mergeKey)) {}

    std::string name() const override { return "Edit Issue"; }
    void redo(IssuesDocument& document) override { document.model.issues[position_] = new_; }
    void undo(IssuesDocument& document) override { document.model.issues[position_] = old_; }
    // Merges only two IssueEdits with the same non-empty key at the same position. The merged step
    // keeps its first old issue and takes the latest new one, so one undo goes back to before the
    // whole run of typing.
    bool mergeWith(const Platform::DocumentChange<IssuesDocument>& next) override {
        const auto* other = dynamic_cast<const IssueEdit*>(&next);
        if (mergeKey_.empty() || !other || other->mergeKey_ != mergeKey_ || other->position_ != position_) return false;
        new_ = other->new_;
        return true;
    }
    // Reports the memory this step holds: the object itself plus both issue copies.
    std::size_t heldBytes() const override {
        return sizeof(*this) + Snagwell::heldBytes(old_) + Snagwell::heldBytes(new_);
    }
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
    Issue old_;
    Issue new_;
    std::string mergeKey_;
};

} // namespace

ContentView::ContentView(Platform::DocumentBinding<IssuesDocument> document,
                         std::optional<std::filesystem::path> filePath, Services services)
    : document_(document), filePath_(std::move(filePath)), services_(std::move(services)),
      fileMonitor_(services_.fileEvents) {
    // Sections and positions are built before subscribing, so the first change notice has rows to
    // compare against.
    rebuildSections();
    subscription_ = document_.onChange([this] { documentChanged(); });
}

// A project name that is empty or only blanks shows as Issues.
std::string ContentView::displayTitle() const {
    const std::string_view trimmed = RuzezeRev::TextRules::trimBlanks(model().project.name);
    return trimmed.empty() ? std::string("Issues") : std::string(trimmed);
}

const Issue* ContentView::selectedIssue() const { return state_.selection ? issueWithID(*state_.selection) : nullptr; }

std::optional<std::size_t> ContentView::positionOf(const Uuid& uuid) const {
    const auto found = positions_.find(uuid);
    if (found == positions_.end()) return std::nullopt;
    return found->second;
}

const Issue* ContentView::issueWithID(const Uuid& uuid) const {
    const auto position = positionOf(uuid);
    return position ? &model().issues[*position] : nullptr;
}

// Picks the section from the issue's resolved state, then binary-searches that section's positions
// for its index. The position lists are ascending because rebuildSections appends them in model
// order. Gives none when the position is not in that list.
std::optional<SectionChange::Row> ContentView::rowOf(const Uuid& uuid) const {
    const auto position = positionOf(uuid);
    if (!position) return std::nullopt;
    const SidebarSection section =
        model().issues[*position].isResolved() ? SidebarSection::resolved : SidebarSection::open;
    const std::vector<std::size_t>& positions = sections_.positions(section);
    const auto at = std::lower_bound(positions.begin(), positions.end(), *position);
    if (at == positions.end() || *at != *position) return std::nullopt;
    return SectionChange::Row{section, static_cast<std::size_t>(at - positions.begin())};
}

void ContentView::select(std::optional<Uuid> uuid) {
    // Selecting the same issue again changes nothing and sends no notice.
    if (state_.selection == uuid) return;
    state_.selection = uuid;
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
    // Only opens a draft; nothing enters the document until saveIssue.
    state_.draft = makeNewIssue();
    stateChanged();
}

void ContentView::editSelectedIssue() {
    const Issue* selected = selectedIssue();
    // With no selection, the draft is cleared.
    state_.draft = selected ? std::optional<Issue>(*selected) : std::nullopt;
    stateChanged();
}

void ContentView::saveIssue(const Issue& issue, UndoGrouping grouping) {
    // An issue already in the document is replaced in place as one IssueEdit, and an unknown uuid
    // is appended. Only typing edits get a merge key. Any other grouping gives an empty key, so
    // the edit becomes its own undo step.
    if (const auto position = positionOf(issue.uuid)) {
        const Issue& found = model().issues[*position];
        // documentChanged reads this flag while the change is applied, and skips publishing when
        // the saved issue equals the stored one.
        writingUnchangedValue_ = found == issue;
        // Only the one issue goes into the undo step, never the document.
        document_.apply(std::make_unique<IssueEdit>(
            *position, found, issue, grouping == UndoGrouping::typing ? typingMergeKey(found, issue) : std::string()));
        writingUnchangedValue_ = false;
    } else {
        // Undo pops the last issue, which is the one redo appended.
        document_.apply(Platform::makeFunctionChange<IssuesDocument>(
            "Add Issue", [issue](IssuesDocument& d) { d.model.issues.push_back(issue); },
            [](IssuesDocument& d) { d.model.issues.pop_back(); }, heldBytes(issue)));
    }
    // The saved issue becomes the selection, whether it is new or edited.
    state_.selection = issue.uuid;
    stateChanged();
}

void ContentView::deleteIssue(const Issue& issue) {
    const Uuid uuid = issue.uuid;
    std::vector<std::pair<std::size_t, Issue>> removed;
    std::size_t removedBytes = 0;
    const std::vector<Issue>& issues = model().issues;
    // Every issue with this uuid is collected with its index, in ascending order. Undo's inserts
    // at those indices then put each one back in its place. Removing indices 2 and 5, undo inserts
    // at 2 and then at 5.
    for (std::size_t i = 0; i < issues.size(); ++i)
        if (issues[i].uuid == uuid) {
            removed.emplace_back(i, issues[i]);
            removedBytes += heldBytes(issues[i]);
        }
    // Nothing to remove (a reload took it first): the document stays untouched and unmarked.
    if (!removed.empty()) {
        document_.apply(Platform::makeFunctionChange<IssuesDocument>(
            "Delete Issue",
            [uuid](IssuesDocument& d) {
                // Redo removes by uuid, not by index.
                std::erase_if(d.model.issues, [&](const Issue& each) { return each.uuid == uuid; });
            },
            [removed](IssuesDocument& d) {
                for (const auto& [index, each] : removed)
                    d.model.issues.insert(d.model.issues.begin() + static_cast<std::ptrdiff_t>(index), each);
            },
            removedBytes));
    }
    // The selection is dropped even when nothing was removed.
    if (state_.selection == uuid) state_.selection.reset();
    stateChanged();
}

// Records the document's value version. Reloading goes ahead only while the version still matches
// it.
void ContentView::takeReloadBaseline() { state_.lastLoadedVersion = document_.valueVersion(); }

bool ContentView::isAtReloadBaseline() const {
    // False before any baseline has been taken.
    return state_.lastLoadedVersion && *state_.lastLoadedVersion == document_.valueVersion();
}

// The baseline is retaken first, so the document as it stands counts as unmodified for the new
// path.
void ContentView::syncFileMonitor() {
    takeReloadBaseline();
    if (!filePath_) {
        fileMonitor_.stop();
        return;
    }
    // Each outside change to the file runs reloadIfUnmodified.
    fileMonitor_.start(*filePath_, [this] { reloadIfUnmodified(); });
}

void ContentView::setFilePath(std::optional<std::filesystem::path> filePath) {
    filePath_ = std::move(filePath);
    syncFileMonitor();
    stateChanged();
}

void ContentView::reloadIfUnmodified() {
    // A change made in this window since the baseline is never discarded on its own.
    if (!filePath_ || !isAtReloadBaseline()) return;
    // A file that cannot be read or decoded leaves the document as it is.
    std::optional<ReadFile> read = readModel(*filePath_);
    if (!read) return;
    // Our own saves come back equal: nothing changes, so nothing loops. The file
    // still holds the document, in whatever layout, so a save need not ask.
    const bool same = read->model == model();
    if (!same) document_.set(IssuesDocument{std::move(read->model)}, "Reload");
    // The file baseline gets the version the document has after the set, or its current version
    // when nothing was set. A later save is checked against the file just read.
    document_.takeFileBaseline(read->baseline.withVersion(document_.valueVersion()));
    // The reload baseline moves too, so outside changes keep reloading until this window edits the
    // document.
    takeReloadBaseline();
    // A reading that changed nothing is dropped whole: its memory goes back at once.
    if (same) {
        read.reset();
        Platform::returnFreedMemory();
    }
}

// Unlike reloadIfUnmodified, this replaces the document even when it has unsaved edits or equals
// the file. It goes through set, the same call the import treats as one undo step, here named
// Reload.
void ContentView::reloadFromDisk() {
    if (!filePath_) return;
    std::optional<ReadFile> read = readModel(*filePath_);
    if (!read) return;
    document_.set(IssuesDocument{std::move(read->model)}, "Reload");
    document_.takeFileBaseline(read->baseline.withVersion(document_.valueVersion()));
    takeReloadBaseline();
}

// Needs a file path. A relative path is made absolute against the working directory; if that
// fails, the path is used as given.
std::string ContentView::storePath() const {
    std::error_code error;
    const std::filesystem::path absolute =
        filePath_->is_absolute() ? *filePath_ : std::filesystem::absolute(*filePath_, error);
    return error ? filePath_->native() : absolute.native();
}

// Only documents that have a file are published. When given the window's own model, the code takes
// the first open issues from openPositions and passes the full open count, instead of scanning the
// model. It takes at most WidgetDocumentCopy::maximumIssues of them.
void ContentView::publishWidgetSnapshot(const IssuesDocumentModel& newModel) {
    if (!filePath_) return;
    std::string bytes;
    try {
        if (&newModel == &model()) {
            // The sections already know the open issues: the copy costs the same at any size.
            std::vector<const Issue*> firstOpen;
            const std::size_t shown = std::min(sections_.openPositions.size(), WidgetDocumentCopy::maximumIssues);
            for (std::size_t i = 0; i < shown; ++i) firstOpen.push_back(&newModel.issues[sections_.openPositions[i]]);
            bytes = WidgetDocumentCopy::encode(newModel, firstOpen, sections_.open.size());
        } else {
            bytes = WidgetDocumentCopy::encode(newModel);
        }
    } catch (const RuzezeRev::IssuesError&) {
        // An encoding failure publishes nothing.
        return;
    }
    // A storeSnapshot service takes the place of the store, and no timeline reload follows.
    if (services_.storeSnapshot) {
        services_.storeSnapshot(storePath(), std::move(bytes));
        return;
    }
    GlimmetBookmarks::storeDocumentData(bytes, storePath(), services_.store);
    // Timelines are asked to reload only when a reloader is set.
    if (services_.reloader) services_.reloader->reloadAllTimelines();
}

void ContentView::documentChanged() {
    const Platform::ChangeNotice<IssuesDocument> notice = document_.notice();
    // No change at all: the machinery read the file again (Revert to Saved), so the
    // window now holds the file's contents and follows outside changes again.
    if (!notice.change) takeReloadBaseline();
    // An edit of one issue in place redraws its row; anything else looks at every issue.
    const auto* edit = dynamic_cast<const IssueEdit*>(notice.change);
    const SectionChange change = edit ? refreshIssueAt(edit->position()) : refreshSections();
    // A write of an equal issue leaves the model as it was: nothing to publish.
    if (!writingUnchangedValue_) publishWidgetSnapshot(model());
    // The window hears of the change after the sections are updated, so it reads them in their new
    // state.
    if (onDocumentChange_) onDocumentChange_(change);
}

// For a uuid that appears twice, try_emplace keeps the first index in positions_, while both
// copies still get rows.
void ContentView::rebuildSections() {
    sections_ = {};
    positions_.clear();
    const std::vector<Issue>& issues = model().issues;
    positions_.reserve(issues.size());
    for (std::size_t i = 0; i < issues.size(); ++i) {
        const Issue& issue = issues[i];
        positions_.try_emplace(issue.uuid, i);
        if (issue.isResolved()) {
            sections_.resolved.emplace_back(issue);
            sections_.resolvedPositions.push_back(i);
        } else {
            sections_.open.emplace_back(issue);
            sections_.openPositions.push_back(i);
        }
    }
}

// Takes the fast path only when the issue keeps its place in the same section; otherwise it falls
// back to a full refresh.
SectionChange ContentView::refreshIssueAt(std::size_t position) {
    const Issue& issue = model().issues[position];
    const SidebarSection section = issue.isResolved() ? SidebarSection::resolved : SidebarSection::open;
    const std::vector<std::size_t>& positions = sections_.positions(section);
    const auto at = std::lower_bound(positions.begin(), positions.end(), position);
    // Resolved or reopened: the issue changes sections, and both are laid out anew.
    if (at == positions.end() || *at != position) return refreshSections();
    SectionChange change;
    const auto index = static_cast<std::size_t>(at - positions.begin());
    IssueRowView& row = (section == SidebarSection::open ? sections_.open : sections_.resolved)[index];
    // An edit that leaves the row's shown values alone reports no changed rows.
    if (row.differsFrom(issue)) {
        row = IssueRowView(issue);
        change.changedRows.push_back({section, index});
    }
    return change;
}

// Walks the model in order and matches each issue to the next row of its section by uuid and
// position. A mismatch, or rows left over at the end, rebuilds both sections and reports rebuilt
// with no single rows. Otherwise only the rows whose shown values differ are replaced. Deleting
// the first of three open issues makes issue 0's uuid differ from row 0, so everything is rebuilt.
SectionChange ContentView::refreshSections() {
    SectionChange change;
    const std::vector<Issue>& issues = model().issues;
    std::size_t open = 0, resolved = 0;
    for (std::size_t i = 0; i < issues.size(); ++i) {
        const Issue& issue = issues[i];
        const SidebarSection section = issue.isResolved() ? SidebarSection::resolved : SidebarSection::open;
        std::vector<IssueRowView>& rows = section == SidebarSection::open ? sections_.open : sections_.resolved;
        const std::vector<std::size_t>& positions = sections_.positions(section);
        std::size_t& index = section == SidebarSection::open ? open : resolved;
        // The size check comes first, so rows[index] and positions[index], which always have the
        // same length, are never read past their end.
        if (index >= rows.size() || rows[index].uuid != issue.uuid || positions[index] != i) {
            change.rebuilt = true;
            break;
        }
        if (rows[index].differsFrom(issue)) {
            rows[index] = IssueRowView(issue);
            change.changedRows.push_back({section, index});
        }
        ++index;
    }
    // This also catches a model that got shorter: fewer issues than rows leave a count below its
    // section's size.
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
    state_.isConfirmingDelete = value;
    stateChanged();
}

void ContentView::setShowingProjectSettings(bool value) {
    state_.isShowingProjectSettings = value;
    stateChanged();
}

void ContentView::setExportingMarkdown(bool value) {
    state_.isExportingMarkdown = value;
    stateChanged();
}

void ContentView::setImportingMarkdown(bool value) {
    state_.isImportingMarkdown = value;
    stateChanged();
}

// Clearing a draft that is absent sends no notice; clearErrorAlert behaves the same way.
void ContentView::clearDraft() {
    if (!state_.draft) return;
    state_.draft.reset();
    stateChanged();
}

void ContentView::clearErrorAlert() {
    if (!state_.errorAlert) return;
    state_.errorAlert.reset();
    stateChanged();
}

std::string ContentView::deleteTitle(const Issue& issue) {
    return "Delete " + IssueRowView::formatNumber(issue.number) + "?";
}

Platform::DialogRequest ContentView::deleteConfirmation(const Issue& issue) {
    Platform::DialogRequest request;
    request.style = Platform::DialogRequest::Style::confirmation;
    request.title = deleteTitle(issue);
    request.message = "This removes the issue from the document. This cannot be undone from here.";
    // The button holds only a weak pointer to lifetime_. Pressing it after this view is gone does
    // nothing instead of reaching a destroyed view.
    std::weak_ptr<int> alive = lifetime_;
    request.buttons = {
        {"Delete Issue", Platform::DialogButton::Role::destructive,
         [this, alive, issue] {
             // Deletes the issue as captured when the dialog was built, matched by its uuid.
             if (alive.lock()) deleteIssue(issue);
         }},
        {"Cancel", Platform::DialogButton::Role::cancel, {}},
    };
    return request;
}

std::optional<Platform::DialogRequest> ContentView::errorAlertRequest() const {
    if (!state_.errorAlert) return std::nullopt;
    Platform::DialogRequest request;
    request.style = Platform::DialogRequest::Style::alert;
    request.title = state_.errorAlert->title;
    request.message = state_.errorAlert->message;
    request.buttons = {{"OK", Platform::DialogButton::Role::cancel, {}}};
    request.icon = Platform::DialogRequest::Icon::error; // only failures reach this alert
    return request;
}

std::optional<MarkdownExportDocument> ContentView::exportPayload() const {
    // Empty unless an export is under way.
    if (!state_.isExportingMarkdown) return std::nullopt;
    return MarkdownExportDocument{RuzezeRev::IssuesMarkdownSerializer::exportMarkdown(model())};
}

void ContentView::exportFailed(const std::string& description) {
    state_.errorAlert = ErrorAlert{"Export Failed", description};
    stateChanged();
}

const std::vector<Platform::ContentType>& ContentView::importContentTypes() {
    static const std::vector<Platform::ContentType> types{markdownType(), Platform::ContentType::plainText()};
    return types;
}

// An empty document without a file is replaced at once. Otherwise the path waits for the answer to
// importConfirmation.
void ContentView::importFileChosen(std::filesystem::path file) {
    state_.pendingImportPath = std::move(file);
    if (hasNothingToReplace()) return performImport();
    stateChanged();
}

bool ContentView::hasNothingToReplace() const {
    if (filePath_) return false;
    IssuesDocumentModel fresh = IssuesDocumentModel::makeEmpty();
    // The project id is copied from the current model so that it alone does not count as a
    // difference.
    fresh.project.id = model().project.id;
    return model() == fresh;
}

void ContentView::cancelImport() {
    if (!state_.pendingImportPath) return;
    state_.pendingImportPath.reset();
    stateChanged();
}

std::optional<Platform::DialogRequest> ContentView::importConfirmation() {
    if (!state_.pendingImportPath) return std::nullopt;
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
    if (!state_.pendingImportPath) return;
    // The pending path is taken and cleared before importing, so a second call does nothing
    // whatever the outcome.
    const std::filesystem::path file = std::move(*state_.pendingImportPath);
    state_.pendingImportPath.reset();
    std::optional<std::string> failure;
    {
        // Ended on every path, also when the read or the importer throws.
        const Platform::SecurityScopedAccess access(file);
        try {
            IssuesDocumentModel imported = MarkdownImportFile::importDocument(file);
            // One undo step that restores the whole previous document.
            document_.set(IssuesDocument{std::move(imported)}, "Import Legacy Markdown");
            state_.selection.reset();
        } catch (const Platform::FileError& error) {
            failure = error.description();
        } catch (const RuzezeRev::IssuesError& error) {
            failure = error.errorDescription();
        }
    }
    // On failure the document stays as it was and the alert is shown. Success has already cleared
    // the selection.
    if (failure) state_.errorAlert = ErrorAlert{"Import Failed", *failure};
    stateChanged();
}

} // namespace Snagwell
