#pragma once

// The detail pane's logic: what it shows of one issue, its two inline editors
// (notes and resolution, committed on every change) and the quick actions that
// resolve or reopen the issue. Every change leaves as a whole updated Issue
// through `onUpdate`; without it the pane is read-only.

#include "PlatformCore/NamedColor.h"
#include "RuzezeRev/Issue.h"
#include "RuzezeRev/IssuesDocumentModel.h"
#include "SnagwellMarkdown/InlineMarkdown.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

struct MetadataRow {
    std::string label;
    std::string value;
    std::string_view symbol;
    Platform::NamedColor tint;

    // What a screen reader says for the row: "Priority: High".
    std::string accessibilityLabel() const { return label + ": " + value; }
    friend bool operator==(const MetadataRow&, const MetadataRow&) = default;
};

class IssueDetailView {
public:
    using UpdateAction = std::function<void(const RuzezeRev::Issue&)>;
    using DecimalFormatter = std::function<std::string(double)>;

    enum class Section {
        header,
        description,
        steps,
        environment,
        notesEditor,
        resolutionEditor,
        notes,
        resolution,
        comments,
        relations,
        remoteLinks
    };
    enum class QuickAction { resolveAs, reopen };

    struct StepRow {
        std::string number; // "1."
        std::string text;
    };
    struct CommentBlock {
        std::string author; // "Unknown" when empty
        std::string date;   // yyyy-MM-dd, GMT
        std::vector<InlineRun> body;
    };
    struct RelationRow {
        std::string kind;
        std::string description;
        std::string accessibilityLabel() const { return kind + ": " + description; }
    };
    struct RemoteLinkRow {
        std::string text;               // "GitHub 42"
        std::optional<std::string> url; // only a link the system may open
    };

    // `onUpdate` empty: read-only. Of the model only the issues that the shown issue
    // relates to are kept, so that a keystroke costs no copy of the document.
    IssueDetailView(RuzezeRev::Issue issue, const RuzezeRev::IssuesDocumentModel& model, UpdateAction onUpdate);
    // The same with the host's own lookup of issues by uuid (the window keeps an index).
    using IssueLookup = std::function<const RuzezeRev::Issue*(const RuzezeRev::Uuid&)>;
    IssueDetailView(const IssueLookup& lookUp, RuzezeRev::Issue issue, UpdateAction onUpdate);

    // The host hands the pane a new value. Another uuid reseeds both drafts. For the
    // same uuid, a draft whose field was changed elsewhere (the editor sheet, a reload)
    // is reseeded too, so that the next keystroke does not write the older text back.
    // Returns whether a draft changed.
    bool show(RuzezeRev::Issue issue, const RuzezeRev::IssuesDocumentModel& model);
    bool show(const IssueLookup& lookUp, RuzezeRev::Issue issue);

    // Installing or removing the commit switches between the editable and the read-only form.
    void setOnUpdate(UpdateAction onUpdate) { onUpdate_ = std::move(onUpdate); }

    const RuzezeRev::Issue& issue() const { return issue_; }
    bool isEditable() const { return static_cast<bool>(onUpdate_); }

    // Quick actions; no-ops when read-only.
    void resolve(RuzezeRev::ResolutionKind kind);
    void reopen();
    QuickAction quickAction() const;
    static std::string_view resolveAsTitle() { return "Resolve As\u2026"; }
    static std::string_view reopenTitle() { return "Reopen"; }

    // Drafts: seeding copies the issue's texts and never commits.
    void seedDrafts();
    const std::string& notesDraft() const { return notesDraft_; }
    const std::string& resolutionDraft() const { return resolutionDraft_; }
    // A change of a draft: commits once unless the text equals the issue's.
    void commitNotes(std::string text);
    void commitResolution(std::string text);

    // What the pane shows. Its texts are cut to what it lays out at once (DisplayText),
    // and its lists to their first DisplayText::rowLimit rows.
    std::string navigationTitle() const;
    std::string numberText() const { return navigationTitle(); }
    std::string titleText() const;
    // The title as the header card shows it: a huge one cut short.
    std::string shownTitleText() const;
    std::vector<Section> sections() const;
    static std::string_view sectionTitle(Section section);
    std::vector<MetadataRow> metadataRows() const { return metadataRows(issue_); }
    // The estimate as EstimateText writes it (C syntax); the widget passes the locale's form of it.
    static std::vector<MetadataRow> metadataRows(const RuzezeRev::Issue& issue);
    static std::vector<MetadataRow> metadataRows(const RuzezeRev::Issue& issue, const DecimalFormatter& formatEstimate);
    std::vector<StepRow> stepRows() const;
    std::vector<CommentBlock> commentBlocks() const;
    // For the shown issue's relations (others read as missing).
    std::string relationDescription(const RuzezeRev::Relation& relation) const;
    std::vector<RelationRow> relationRows() const;
    std::vector<RemoteLinkRow> remoteLinkRows() const;
    // How many rows of a list section are left out of the rows above.
    std::size_t hiddenRows(Section section) const;

    // Inline Markdown for display; a link the system may not open is kept as plain text.
    static std::vector<InlineRun> inlineMarkdown(std::string_view text);
    // The same for the part of a text section that the pane lays out.
    static std::vector<InlineRun> shownMarkdown(std::string_view text);
    // Links from documents are written by others: only web and mail links go to the system's handler.
    static bool isOpenableLink(std::string_view url);

    static std::string issueNumberText(std::int64_t number);

private:
    RuzezeRev::Issue issue_;
    struct RelatedIssue {
        RuzezeRev::Uuid uuid;
        std::int64_t number;
        std::string title;
    };
    std::vector<RelatedIssue> related_;
    UpdateAction onUpdate_;
    std::string notesDraft_;
    std::string resolutionDraft_;
    // The field texts the drafts last matched (seeded or committed), to see changes made elsewhere.
    std::string notesBase_;
    std::string resolutionBase_;

    void lookUpRelated(const IssueLookup& lookUp);
    static IssueLookup lookupIn(const RuzezeRev::IssuesDocumentModel& model);
};

} // namespace Snagwell
