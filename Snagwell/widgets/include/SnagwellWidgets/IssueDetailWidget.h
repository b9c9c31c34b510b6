#pragma once

// The detail pane on screen: draws IssueDetailView's state in one scrolling
// column and forwards the user's edits and quick actions to it. Its widgets are
// made once and reused for every issue shown (rows of lists are pooled), so a
// new selection only sets texts (and scrolls back to the top); texts are laid
// out without rich-text documents.

#include "SnagwellViews/IssueDetailView.h"

#include "PlatformCore/UrlOpener.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace Snagwell {

class MetadataGridWidget;
class StyledTextLabel;

class IssueDetailWidget : public QWidget {
public:
    explicit IssueDetailWidget(QWidget* parent = nullptr);
    ~IssueDetailWidget() override;

    void setIssue(const RuzezeRev::Issue& issue, const RuzezeRev::IssuesDocumentModel& model);
    // The same with the host's lookup of related issues by uuid.
    void setIssue(const RuzezeRev::Issue& issue, const IssueDetailView::IssueLookup& lookUp);
    // Empty: the read-only form.
    void setOnUpdate(std::function<void(const RuzezeRev::Issue&)> onUpdate);
    // Where links go; the default is the system's handler. Not owned.
    void setUrlOpener(Platform::UrlOpener* opener);

    const IssueDetailView* view() const { return view_.get(); }
    QString navigationTitle() const;
    // As wide as the column's narrowest content (within a bound), so that a narrow window does not cut off the card.
    QSize minimumSizeHint() const override;

    // Rich text for a label from inline runs: every text escaped, white space kept,
    // each link an anchor "#<index into links>" so no document text reaches an href.
    static QString richText(const std::vector<InlineRun>& runs, const QPalette& palette,
                            std::vector<std::string>& links);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Section;

    std::unique_ptr<IssueDetailView> view_;
    std::function<void(const RuzezeRev::Issue&)> onUpdate_;
    std::unique_ptr<Platform::UrlOpener> defaultOpener_;
    Platform::UrlOpener* opener_;

    QScrollArea* scroll_;
    QWidget* header_;
    QLabel* number_;
    StyledTextLabel* title_;
    MetadataGridWidget* grid_;
    QWidget* actionsDivider_;
    QWidget* actions_;
    QToolButton* resolveAs_;
    QToolButton* reopen_;
    QPlainTextEdit* notesEditor_;
    QPlainTextEdit* resolutionEditor_;
    // The text last put into or taken from each editor, so that a value that only
    // echoes the editor leaves it (and its cursor) alone.
    std::string notesShown_;
    std::string resolutionShown_;
    std::optional<RuzezeRev::Uuid> editorsIssue_; // the issue whose texts the editors hold
    bool seeding_ = false;
    std::vector<std::unique_ptr<Section>> sections_;
    // What was last drawn, so that a keystroke redraws only the parts it changed.
    std::optional<RuzezeRev::Issue> rendered_;
    std::vector<IssueDetailView::RelationRow> renderedRelations_;
    bool renderedEditable_ = false;
    bool restyle_ = true; // the palette changed: everything is drawn anew

    void render();
    void renderColors();
    void renderHeader();
    bool sectionChanged(IssueDetailView::Section kind,
                        const std::vector<IssueDetailView::RelationRow>& relations) const;
    void renderSection(Section& section);
    void syncEditors();
    void commitFromEditor(QPlainTextEdit* editor);
    void openLink(const std::string& url);
    StyledTextLabel* textLabel(QWidget* parent);
    void renderText(Section& section, const std::string& text);
    void renderSteps(Section& section);
    void renderComments(Section& section);
    void renderRelations(Section& section);
    void renderRemoteLinks(Section& section);
    void renderMoreRows(Section& section);
    QPlainTextEdit* makeEditor(const char* objectName);
    void fitEditor(QPlainTextEdit* editor);
    Section& section(IssueDetailView::Section kind);
};

} // namespace Snagwell
