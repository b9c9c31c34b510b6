/*
 * Presents one issue in the detail pane from a copy of the issue, the related issues resolved
 * through a lookup, and a draft and base text for each of the notes and resolution editors.
 * Showing a different issue reseeds both editors; showing the same issue again replaces an
 * editor's text only when the stored field no longer canonically equals its base, so unrelated
 * updates leave a draft alone. Edits and status changes never touch the held issue: they build a
 * changed copy and pass it to the update action. Every row list stops at DisplayText::rowLimit,
 * hiddenRows counts the rest, and links survive only if isOpenableLink accepts them.
 */
#include "SnagwellViews/IssueDetailView.h"

#include "JoinedText.h"
#include "RuzezeRev/IssueDate.h"
#include "RuzezeRev/TextRules.h"
#include "SnagwellViews/DisplayText.h"
#include "SnagwellViews/EstimateText.h"
#include "SnagwellViews/IssueIcons.h"

#include <algorithm>
#include <cstdio>

namespace Snagwell {

using namespace RuzezeRev;
using Platform::NamedColor;

// The model lookup holds the model by reference and is used only while constructing, so the model
// need only live through this call.
IssueDetailView::IssueDetailView(Issue issue, const IssuesDocumentModel& model, UpdateAction onUpdate)
    : IssueDetailView(lookupIn(model), std::move(issue), std::move(onUpdate)) {}

IssueDetailView::IssueDetailView(const IssueLookup& lookUp, Issue issue, UpdateAction onUpdate)
    : issue_(std::move(issue)), onUpdate_(std::move(onUpdate)) {
    // Related issues are looked up once here; relationDescription reads only this snapshot until
    // show runs again.
    lookUpRelated(lookUp);
    seedDrafts();
}

// The returned lookup refers to the model, so it must not be called after the model is gone.
IssueDetailView::IssueLookup IssueDetailView::lookupIn(const IssuesDocumentModel& model) {
    return [&model](const Uuid& uuid) { return model.issueWithID(uuid); };
}

bool IssueDetailView::show(Issue issue, const IssuesDocumentModel& model) {
    return show(lookupIn(model), std::move(issue));
}

// Returns true when editor texts were replaced: always for a different issue, and for the same
// issue only when the stored notes or resolution moved away from the base. Example: base "a" and
// stored "b" sets draft and base to "b" and returns true; stored "a" keeps the draft, even if
// edited, and returns false.
bool IssueDetailView::show(const IssueLookup& lookUp, Issue issue) {
    // Compared before the move below, which would otherwise empty the incoming issue.
    const bool otherIssue = issue.uuid != issue_.uuid;
    issue_ = std::move(issue);
    lookUpRelated(lookUp);
    if (otherIssue) {
        seedDrafts();
        return true;
    }
    bool changed = false;
    // Uses TextRules canonical equality, not byte equality, so canonically equal forms of the same
    // text do not count as a change.
    if (!TextRules::canonicallyEqual(issue_.notes, notesBase_)) {
        notesDraft_ = notesBase_ = issue_.notes;
        changed = true;
    }
    if (!TextRules::canonicallyEqual(issue_.resolution, resolutionBase_)) {
        resolutionDraft_ = resolutionBase_ = issue_.resolution;
        changed = true;
    }
    return changed;
}

// Relations whose issue the lookup cannot find are left out here, and relationDescription then
// shows "Missing issue" for them.
void IssueDetailView::lookUpRelated(const IssueLookup& lookUp) {
    related_.clear();
    for (const Relation& relation : issue_.relations) {
        if (const Issue* found = lookUp(relation.issueID))
            related_.push_back({found->uuid, found->number, found->title});
    }
}

// Without an update action the view is read-only and nothing happens; closedAt and updatedAt come
// from separate now() calls.
void IssueDetailView::resolve(ResolutionKind kind) {
    if (!onUpdate_) return;
    Issue updated = issue_;
    updated.status = IssueStatus::resolved;
    updated.resolutionKind = kind;
    updated.closedAt = now();
    updated.updatedAt = now();
    onUpdate_(updated);
}

// Reopening clears both the resolution kind and the closed date, not just the status.
void IssueDetailView::reopen() {
    if (!onUpdate_) return;
    Issue updated = issue_;
    updated.status = IssueStatus::open;
    updated.resolutionKind.reset();
    updated.closedAt.reset();
    updated.updatedAt = now();
    onUpdate_(updated);
}

IssueDetailView::QuickAction IssueDetailView::quickAction() const {
    return issue_.status == IssueStatus::resolved ? QuickAction::reopen : QuickAction::resolveAs;
}

void IssueDetailView::seedDrafts() {
    notesDraft_ = notesBase_ = issue_.notes;
    resolutionDraft_ = resolutionBase_ = issue_.resolution;
}

// The base takes the committed text so a later show of the same issue compares against it; no
// update is sent when there is no update action or the text canonically equals the stored notes.
void IssueDetailView::commitNotes(std::string text) {
    notesDraft_ = std::move(text);
    notesBase_ = notesDraft_;
    if (!onUpdate_ || TextRules::canonicallyEqual(notesDraft_, issue_.notes)) return;
    Issue updated = issue_;
    updated.notes = notesDraft_;
    updated.updatedAt = now();
    onUpdate_(updated);
}

// Same rules as commitNotes, applied to the resolution field.
void IssueDetailView::commitResolution(std::string text) {
    resolutionDraft_ = std::move(text);
    resolutionBase_ = resolutionDraft_;
    if (!onUpdate_ || TextRules::canonicallyEqual(resolutionDraft_, issue_.resolution)) return;
    Issue updated = issue_;
    updated.resolution = resolutionDraft_;
    updated.updatedAt = now();
    onUpdate_(updated);
}

// Pads to at least three digits: 7 gives "#007" and 1234 gives "#1234".
std::string IssueDetailView::issueNumberText(std::int64_t number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "#%03lld", static_cast<long long>(number));
    return buffer;
}

std::string IssueDetailView::navigationTitle() const { return issueNumberText(issue_.number); }

std::string IssueDetailView::titleText() const { return issue_.title.empty() ? "Untitled" : issue_.title; }

// Unlike titleText, the title is shortened to DisplayText::titleLimit.
std::string IssueDetailView::shownTitleText() const {
    return issue_.title.empty() ? "Untitled" : DisplayText::shortened(issue_.title, DisplayText::titleLimit);
}

// The header always comes first. Editable views list both editors even when empty, while read-only
// views list notes and resolution only when they have text; the other sections appear only when
// non-empty.
std::vector<IssueDetailView::Section> IssueDetailView::sections() const {
    std::vector<Section> shown{Section::header};
    if (!issue_.description.empty()) shown.push_back(Section::description);
    if (!issue_.stepsToReproduce.empty()) shown.push_back(Section::steps);
    if (!issue_.environment.empty()) shown.push_back(Section::environment);
    if (isEditable()) {
        shown.push_back(Section::notesEditor);
        shown.push_back(Section::resolutionEditor);
    } else {
        if (!issue_.notes.empty()) shown.push_back(Section::notes);
        if (!issue_.resolution.empty()) shown.push_back(Section::resolution);
    }
    if (!issue_.comments.empty()) shown.push_back(Section::comments);
    if (!issue_.relations.empty()) shown.push_back(Section::relations);
    if (!issue_.remoteLinks.empty()) shown.push_back(Section::remoteLinks);
    return shown;
}

// The header has no title, and the notes editor and the read-only notes share one.
std::string_view IssueDetailView::sectionTitle(Section section) {
    switch (section) {
    case Section::header: return "";
    case Section::description: return "Description";
    case Section::steps: return "Steps to Reproduce";
    case Section::environment: return "Environment";
    case Section::notesEditor: return "Notes / Investigation";
    case Section::resolutionEditor: return "Resolution Notes";
    case Section::notes: return "Notes / Investigation";
    case Section::resolution: return "Resolution";
    case Section::comments: return "Comments";
    case Section::relations: return "Related Issues";
    case Section::remoteLinks: return "Remote Links";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

// Estimates are written with EstimateText unless a formatter is given.
std::vector<MetadataRow> IssueDetailView::metadataRows(const Issue& issue) {
    return metadataRows(issue, [](double value) { return EstimateText::of(value).text; });
}

// Type, priority, status and reported date are always present, in that order; every other row
// appears only when its field is set and non-empty.
std::vector<MetadataRow> IssueDetailView::metadataRows(const Issue& issue, const DecimalFormatter& formatEstimate) {
    auto row = [](std::string_view label, std::string value, IssueIcon icon) {
        return MetadataRow{std::string(label), std::move(value), icon.symbol, icon.tint};
    };
    // Used only for its tint, so every symbol row below shares the secondary colour.
    const IssueIcon plain{"", NamedColor::secondary};
    auto symbol = [&](std::string_view name) { return IssueIcon{name, plain.tint}; };

    std::vector<MetadataRow> rows;
    rows.push_back(row("Type", std::string(displayName(issue.type)), IssueIcons::type(issue.type)));
    rows.push_back(row("Priority", std::string(displayName(issue.priority)), IssueIcons::priority(issue.priority)));
    rows.push_back(row("Status", std::string(displayName(issue.status)), IssueIcons::status(issue.status)));
    if (issue.resolutionKind)
        rows.push_back(
            row("Resolution", std::string(displayName(*issue.resolutionKind)), {"checkmark.seal", NamedColor::green}));
    rows.push_back(row("Reported", IssueDate::stringFrom(issue.reported), symbol("calendar")));
    if (!issue.reportedBy.empty()) rows.push_back(row("Reported by", issue.reportedBy, symbol("person")));
    if (!issue.area.empty()) rows.push_back(row("Area", issue.area, symbol("square.grid.2x2")));
    if (!issue.labels.empty()) rows.push_back(row("Labels", joinedText(issue.labels, ", "), symbol("tag")));
    if (!issue.assignees.empty())
        rows.push_back(row("Assignees", joinedText(issue.assignees, ", "), symbol("person.2")));
    // A milestone set to an empty string is treated as no milestone.
    if (issue.milestone && !issue.milestone->empty())
        rows.push_back(row("Milestone", *issue.milestone, symbol("flag")));
    if (issue.estimate) rows.push_back(row("Estimate", formatEstimate(*issue.estimate), symbol("gauge.with.needle")));
    return rows;
}

// Steps are numbered from "1.", at most rowLimit of them, each cut to paragraphLimit.
std::vector<IssueDetailView::StepRow> IssueDetailView::stepRows() const {
    std::vector<StepRow> rows;
    const std::size_t count = std::min(issue_.stepsToReproduce.size(), DisplayText::rowLimit);
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back({std::to_string(i + 1) + ".",
                        DisplayText::shortened(issue_.stepsToReproduce[i], DisplayText::paragraphLimit)});
    return rows;
}

// An empty author shows as "Unknown"; bodies go through shownMarkdown, so they are cut before
// parsing.
std::vector<IssueDetailView::CommentBlock> IssueDetailView::commentBlocks() const {
    std::vector<CommentBlock> blocks;
    const std::size_t count = std::min(issue_.comments.size(), DisplayText::rowLimit);
    blocks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Comment& comment = issue_.comments[i];
        blocks.push_back(
            {comment.author.empty() ? "Unknown" : DisplayText::shortened(comment.author, DisplayText::lineLimit),
             IssueDate::stringFrom(comment.createdAt), shownMarkdown(comment.body)});
    }
    return blocks;
}

// Linear search of the related snapshot; the title falls back to "Untitled" as in titleText.
std::string IssueDetailView::relationDescription(const Relation& relation) const {
    for (const RelatedIssue& found : related_) {
        if (found.uuid == relation.issueID)
            return issueNumberText(found.number) + " " + (found.title.empty() ? "Untitled" : found.title);
    }
    return "Missing issue";
}

std::vector<IssueDetailView::RelationRow> IssueDetailView::relationRows() const {
    std::vector<RelationRow> rows;
    const std::size_t count = std::min(issue_.relations.size(), DisplayText::rowLimit);
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Relation& relation = issue_.relations[i];
        rows.push_back({std::string(displayName(relation.kind)),
                        DisplayText::shortened(relationDescription(relation), DisplayText::titleLimit)});
    }
    return rows;
}

std::vector<IssueDetailView::RemoteLinkRow> IssueDetailView::remoteLinkRows() const {
    std::vector<RemoteLinkRow> rows;
    const std::size_t count = std::min(issue_.remoteLinks.size(), DisplayText::rowLimit);
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const RemoteLink& link = issue_.remoteLinks[i];
        RemoteLinkRow row{DisplayText::shortened(std::string(link.provider.displayName()) + " " + link.identifier,
                                                 DisplayText::titleLimit),
                          std::nullopt};
        // A link keeps its URL only when it is openable, so the row shows plain text otherwise.
        if (link.url && isOpenableLink(link.url->absoluteString())) row.url = link.url->absoluteString();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Returns how many rows a section's list leaves out: with n items and limit L it is n - L when n >
// L, else 0. Sections without a capped list always give 0.
std::size_t IssueDetailView::hiddenRows(Section section) const {
    std::size_t count = 0;
    switch (section) {
    case Section::steps: count = issue_.stepsToReproduce.size(); break;
    case Section::comments: count = issue_.comments.size(); break;
    case Section::relations: count = issue_.relations.size(); break;
    case Section::remoteLinks: count = issue_.remoteLinks.size(); break;
    default: return 0;
    }
    return count > DisplayText::rowLimit ? count - DisplayText::rowLimit : 0;
}

std::vector<InlineRun> IssueDetailView::shownMarkdown(std::string_view text) {
    // Only the part shown is parsed: a style left open at the cut ends there.
    return inlineMarkdown(DisplayText::shortened(text, DisplayText::paragraphLimit));
}

// Links that fail isOpenableLink are cleared, leaving the run's text without a target.
std::vector<InlineRun> IssueDetailView::inlineMarkdown(std::string_view text) {
    std::vector<InlineRun> runs = InlineMarkdown::parse(text);
    for (InlineRun& run : runs)
        if (!run.link.empty() && !isOpenableLink(run.link)) run.link.clear();
    return runs;
}

bool IssueDetailView::isOpenableLink(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    // Any space, control byte or DEL anywhere in the text rejects the link.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    const std::string scheme = TextRules::lowercased(url.substr(0, colon));
    if (scheme == "mailto") return colon + 1 < url.size();
    // A web link needs a host: "https:" alone or a path opens nothing useful.
    return (scheme == "http" || scheme == "https") && url.substr(colon + 1).starts_with("//") && url.size() > colon + 3;
}

} // namespace Snagwell
