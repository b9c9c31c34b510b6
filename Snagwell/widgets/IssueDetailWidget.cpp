/*
 * Shows one issue in a scrolling column: a header card (number, title, metadata grid, resolve or
 * reopen action) followed by a fixed series of sections, each visible only when IssueDetailView
 * lists it. The IssueDetailView is created on the first setIssue and reused after that. render()
 * compares the issue with the last one drawn and redraws only the sections that changed, refilling
 * row widgets that already exist instead of making new ones. Two plain-text editors (notes and
 * resolution) commit every change through the view; syncEditors writes drafts back into them, with
 * seeding_ keeping those writes from being committed again. A palette or style change queues a
 * full render that recolours everything and rebuilds the rows.
 */
#include "SnagwellWidgets/IssueDetailWidget.h"

#include "MetadataGridWidget.h"
#include "SnagwellViews/DisplayText.h"
#include "StyledTextLabel.h"

#include "PlatformQt/DesktopUrlOpener.h"
#include "PlatformQt/DocumentUndoKeys.h"
#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Palette.h"
#include "PlatformQt/Symbols.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Snagwell {

using namespace RuzezeRev;
using Platform::NamedColor;
using Platform::TextStyle;
using Kind = IssueDetailView::Section;

// One section of the column. The widgets of its rows are kept when another issue is
// shown: the first rows are refilled, the rest hidden.
struct IssueDetailWidget::Section {
    struct StepRow {
        QLabel* number;
        StyledTextLabel* text;
    };
    struct CommentBlock {
        QWidget* block;
        QLabel* author;
        QLabel* date;
        StyledTextLabel* body;
    };
    struct ItemRow { // a relation or a remote link
        QWidget* row;
        QLabel* kind; // relations only
        StyledTextLabel* text;
    };

    // Which section this is; section() finds a section by it.
    Kind kind;
    // The box holds the title and body, and it is what gets hidden when the view does not list
    // this section.
    QWidget* box = nullptr;
    QLabel* title = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    StyledTextLabel* text = nullptr; // the text sections
    // Created on the first renderSteps call; its parent widget holds all step rows.
    QGridLayout* stepGrid = nullptr;
    std::vector<StepRow> steps;
    std::vector<CommentBlock> comments;
    std::vector<ItemRow> items;
    QLabel* more = nullptr; // "… and N more" below a list cut short

    // Rows are made with the palette they are drawn in; a new palette makes them anew.
    void dropRows() {
        // Deletes the row widgets; comment blocks and item rows own their children. Step labels
        // are deleted one by one because they sit directly in the grid's widget. The text label,
        // the step grid and the "more" label stay, and the next render makes the rows again from
        // scratch.
        for (const StepRow& row : steps) {
            delete row.number;
            delete row.text;
        }
        for (const CommentBlock& block : comments) delete block.block;
        for (const ItemRow& item : items) delete item.row;
        steps.clear();
        comments.clear();
        items.clear();
    }
};

namespace {

using Platform::fromUtf8;

// Builds a CSS colour for rich text. Example: red at alpha 0.16 gives "rgba(255, 0, 0, 0.16)".
QString rgba(const QColor& color, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

QColor secondaryColor(const QWidget* widget) {
    return Platform::Palette::color(NamedColor::secondary, widget->palette());
}

QLabel* plainLabel(const QString& text, TextStyle style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // document text is never markup
    label->setFont(Platform::Fonts::font(style));
    return label;
}

// Sets both WindowText and Text, so labels and text-drawing widgets pick up the colour the same
// way.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// The label's fixed size matches the icon size, and the pixmap uses the parent's device pixel
// ratio so it stays sharp on high-density screens.
QLabel* symbolLabel(std::string_view symbol, const QColor& tint, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(Platform::Symbols::pixmap(symbol, tint, size, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// A rounded card drawn from the palette, so that the widgets inside keep their own palettes
// (a style sheet on the card would reset them).
class RoundedPanel : public QWidget {
public:
    RoundedPanel(qreal radius, QWidget* parent) : QWidget(parent), radius_(radius) {}
    void setColors(const QColor& fill, const QColor& border) {
        fill_ = fill;
        border_ = border;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // A radius of zero or less draws a plain fill; the one-pixel dividers are made this way.
        if (radius_ <= 0) {
            painter.fillRect(rect(), fill_);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        // An invalid border colour means no outline; dividers and editor backgrounds pass an empty
        // colour.
        painter.setPen(border_.isValid() ? QPen(border_, 1) : QPen(Qt::NoPen));
        painter.setBrush(fill_);
        // The half-pixel inset puts the one-pixel pen on pixel centres inside the widget, so the
        // outline is not clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    qreal radius_;
    QColor fill_;
    QColor border_;
};

RoundedPanel* divider(QWidget* parent) {
    auto* line = new RoundedPanel(0, parent);
    line->setObjectName("divider");
    line->setFixedHeight(1);
    return line;
}

// Puts `text` into the editor by replacing only what differs, so that after an
// undo or redo the cursor sits at the change (not at the start) and the view keeps its place.
void replaceChangedPart(QPlainTextEdit* editor, const QString& text) {
    // Example: old "abcXdef" and new "abcYZdef" give prefix 3 ("abc"). The suffix is limited to
    // min(7,8)-3 = 4 characters and matches "def", so it is 3. Old range [3,4), "X", is replaced
    // by text.mid(3, 2), "YZ", and the cursor ends right after the insertion.
    const QString old = editor->toPlainText();
    const qsizetype shorter = std::min(old.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && old[prefix] == text[prefix]) ++prefix;
    // If the shared prefix ends on a high surrogate, it is moved back one character so the
    // surrogate pair is never split.
    if (prefix > 0 && old[prefix - 1].isHighSurrogate()) --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) ++suffix;
    // Likewise, a suffix that starts on a low surrogate gives that character up to the replaced
    // range.
    if (suffix > 0 && text[text.size() - suffix].isLowSurrogate()) --suffix;
    QTextCursor cursor(editor->document());
    cursor.setPosition(static_cast<int>(prefix));
    cursor.setPosition(static_cast<int>(old.size() - suffix), QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(prefix, text.size() - suffix - prefix));
    editor->setTextCursor(cursor);
}

} // namespace

// opener_ points at the owned desktop opener until setUrlOpener replaces it. The constructor ends
// with render(), which hides the content because no view exists yet.
IssueDetailWidget::IssueDetailWidget(QWidget* parent)
    : QWidget(parent), defaultOpener_(std::make_unique<Platform::DesktopUrlOpener>()), opener_(defaultOpener_.get()) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    auto* content = new QWidget(scroll_);
    content->setObjectName("detailContent");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    scroll_->setWidget(content);

    // Header card: number, title, grid, quick actions.
    header_ = new RoundedPanel(10, content);
    header_->setObjectName("headerCard");
    auto* card = new QVBoxLayout(header_);
    card->setContentsMargins(16, 14, 16, 14);
    card->setSpacing(16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    number_ = plainLabel({}, TextStyle::subheadline, header_);
    number_->setObjectName("issueNumberLabel");
    QFont titleFont = Platform::Fonts::font(TextStyle::title2);
    titleFont.setWeight(QFont::DemiBold);
    title_ = new StyledTextLabel(header_);
    title_->setObjectName("issueTitleLabel");
    title_->setFont(titleFont);
    titles->addWidget(number_);
    titles->addWidget(title_);
    card->addLayout(titles);
    card->addWidget(divider(header_));
    grid_ = new MetadataGridWidget(header_);
    card->addWidget(grid_);
    actionsDivider_ = divider(header_);
    card->addWidget(actionsDivider_);

    actions_ = new QWidget(header_);
    auto* bar = new QHBoxLayout(actions_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(12);
    resolveAs_ = new QToolButton(actions_);
    resolveAs_->setObjectName("resolveAsButton");
    resolveAs_->setText(fromUtf8(IssueDetailView::resolveAsTitle()));
    resolveAs_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    resolveAs_->setPopupMode(QToolButton::InstantPopup);
    resolveAs_->setAutoRaise(true);
    // The ellipsis already says that a choice follows; the style's arrow sat below the text.
    resolveAs_->setStyleSheet("QToolButton::menu-indicator { image: none; width: 0px; }");
    auto* menu = new QMenu(resolveAs_);
    // One menu action per resolution kind. The actions exist before any issue is set, so each one
    // checks view_ first.
    for (ResolutionKind kind : allCases<ResolutionKind>()) {
        QAction* action = menu->addAction(fromUtf8(displayName(kind)));
        connect(action, &QAction::triggered, this, [this, kind] {
            if (view_) view_->resolve(kind);
        });
    }
    resolveAs_->setMenu(menu);
    reopen_ = new QToolButton(actions_);
    reopen_->setObjectName("reopenButton");
    reopen_->setText(fromUtf8(IssueDetailView::reopenTitle()));
    reopen_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    reopen_->setAutoRaise(true);
    connect(reopen_, &QToolButton::clicked, this, [this] {
        if (view_) view_->reopen();
    });
    bar->addWidget(resolveAs_);
    bar->addWidget(reopen_);
    bar->addStretch(1);
    card->addWidget(actions_);
    column->addWidget(header_);

    // The other sections, in the order they appear; each is shown when the issue has it.
    for (Kind kind : {Kind::description, Kind::steps, Kind::environment, Kind::notesEditor, Kind::resolutionEditor,
                      Kind::notes, Kind::resolution, Kind::comments, Kind::relations, Kind::remoteLinks}) {
        auto section = std::make_unique<Section>();
        section->kind = kind;
        section->box = new QWidget(content);
        auto* layout = new QVBoxLayout(section->box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        section->title = plainLabel(fromUtf8(IssueDetailView::sectionTitle(kind)), TextStyle::headline, section->box);
        layout->addWidget(section->title);
        section->body = new QWidget(section->box);
        section->bodyLayout = new QVBoxLayout(section->body);
        section->bodyLayout->setContentsMargins(0, 0, 0, 0);
        // Body spacing: 4 between steps, 10 between comments, 8 everywhere else.
        const int spacing = kind == Kind::steps ? 4 : kind == Kind::comments ? 10 : 8;
        section->bodyLayout->setSpacing(spacing);
        layout->addWidget(section->body);
        column->addWidget(section->box);
        sections_.push_back(std::move(section));
    }
    column->addStretch(1);

    notesEditor_ = makeEditor("notesEditor");
    resolutionEditor_ = makeEditor("resolutionEditor");
    // Each editor is made as a child of this widget, then moved into a rounded panel inside its
    // own section's body.
    for (auto [kind, editor] :
         {std::pair{Kind::notesEditor, notesEditor_}, std::pair{Kind::resolutionEditor, resolutionEditor_}}) {
        auto* panel = new RoundedPanel(8, section(kind).body);
        panel->setObjectName("editorBackground");
        auto* inside = new QVBoxLayout(panel);
        inside->setContentsMargins(6, 4, 6, 4);
        editor->setParent(panel);
        inside->addWidget(editor);
        section(kind).bodyLayout->addWidget(panel);
    }

    render();
}

IssueDetailWidget::~IssueDetailWidget() = default;

// A linear search over the sections made in the constructor. Its result is dereferenced directly,
// so the kind must be one of those.
IssueDetailWidget::Section& IssueDetailWidget::section(Kind kind) {
    return **std::find_if(sections_.begin(), sections_.end(), [kind](const auto& s) { return s->kind == kind; });
}

// The editor's height is fixed by fitEditor rather than by the layout. textChanged fires both for
// typing and for seeding from syncEditors: the height is refitted every time, but only typing is
// committed.
QPlainTextEdit* IssueDetailWidget::makeEditor(const char* objectName) {
    auto* editor = new QPlainTextEdit(this);
    editor->setObjectName(objectName);
    editor->setFont(Platform::Fonts::font(TextStyle::body));
    editor->setFrameShape(QFrame::NoFrame);
    editor->setMinimumHeight(72);
    editor->setTabChangesFocus(true);
    // Each change is a document change already, so its undo is the document's.
    Platform::DocumentUndoKeys::install(editor);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The rounded panel behind it draws the background.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
    editor->viewport()->setAutoFillBackground(false);
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor] {
        fitEditor(editor);
        if (!seeding_) commitFromEditor(editor);
    });
    fitEditor(editor);
    return editor;
}

// The editor grows with its text (the pane scrolls as a whole), up to a height where it scrolls itself.
void IssueDetailWidget::fitEditor(QPlainTextEdit* editor) {
    // QPlainTextEdit's document layout reports its height in lines. Example: with 17-pixel line
    // spacing and 20 pixels of margins, 3 lines give 71, raised to 72; 30 lines give 530, cut to
    // 360.
    const qreal lines = std::max<qreal>(1, editor->document()->size().height());
    const int margins = static_cast<int>(editor->document()->documentMargin() * 2) + editor->contentsMargins().top() +
                        editor->contentsMargins().bottom() + 12;
    const int height = static_cast<int>(lines * editor->fontMetrics().lineSpacing()) + margins;
    editor->setFixedHeight(std::clamp(height, 72, 360));
}

// Turns the document model into the lookup function the other overload takes.
void IssueDetailWidget::setIssue(const Issue& issue, const IssuesDocumentModel& model) {
    setIssue(issue, [&model](const Uuid& uuid) { return model.issueWithID(uuid); });
}

void IssueDetailWidget::setIssue(const Issue& issue, const IssueDetailView::IssueLookup& lookUp) {
    // The widgets are reused, and with them the scroll offset: another issue starts at its top.
    const bool another = view_ && view_->issue().uuid != issue.uuid;
    if (!view_) {
        IssueDetailView::UpdateAction forward;
        // If no update action exists yet, the view starts without one; a later setOnUpdate
        // installs it.
        if (onUpdate_)
            forward = [this](const Issue& updated) {
                const auto onUpdate = onUpdate_; // the host may replace it while it runs
                onUpdate(updated);
            };
        view_ = std::make_unique<IssueDetailView>(lookUp, issue, std::move(forward));
    } else {
        view_->show(lookUp, issue);
    }
    render();
    if (another) scroll_->verticalScrollBar()->setValue(0);
}

void IssueDetailWidget::setOnUpdate(std::function<void(const Issue&)> onUpdate) {
    onUpdate_ = std::move(onUpdate);
    // A view that already exists gets the new action, wrapped in the same copy-before-call way; an
    // empty action is passed on as empty.
    if (view_) {
        if (onUpdate_)
            view_->setOnUpdate([this](const Issue& updated) {
                const auto forward = onUpdate_;
                forward(updated);
            });
        else view_->setOnUpdate({});
    }
    render();
}

// Passing null brings back the owned desktop opener.
void IssueDetailWidget::setUrlOpener(Platform::UrlOpener* opener) { opener_ = opener ? opener : defaultOpener_.get(); }

QSize IssueDetailWidget::minimumSizeHint() const {
    // A very long unbroken text (an author's name, say) is cut off rather than widening the window without end.
    constexpr int widest = 400;
    const QSize scrolled = QWidget::minimumSizeHint();
    // Example: content needing 650 pixels plus a 12-pixel scroll bar gives min(662, 400) = 400.
    // The result is never below the scroll area's own minimum width.
    const int content = scroll_->widget()->minimumSizeHint().width() + scroll_->verticalScrollBar()->sizeHint().width();
    return {std::max(scrolled.width(), std::min(content, widest)), scrolled.height()};
}

QString IssueDetailWidget::navigationTitle() const { return view_ ? fromUtf8(view_->navigationTitle()) : QString(); }

void IssueDetailWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // Drawing anew makes rows anew and deletes the old ones, which must wait until Qt has
        // handed the change to every widget: a new application style walks all of them.
        restyle_ = true;
        QMetaObject::invokeMethod(
            this, [this] { render(); }, Qt::QueuedConnection);
    }
}

// Without a view the whole content is hidden. Otherwise a full redraw is done after a restyle, on
// the first render, or when editability changes; in every other case only sections that changed
// since rendered_ are redrawn.
void IssueDetailWidget::render() {
    scroll_->widget()->setVisible(view_ != nullptr);
    if (!view_) return;

    const bool full = restyle_ || !rendered_ || renderedEditable_ != view_->isEditable();
    // Colours come before the header so that the grid sees restyle_ still set, and before the
    // sections because renderColors deletes their rows.
    if (restyle_) renderColors();
    renderHeader();
    const std::vector<IssueDetailView::RelationRow> relations = view_->relationRows();
    const std::vector<Kind> shown = view_->sections();
    for (const auto& s : sections_) {
        const bool visible = std::find(shown.begin(), shown.end(), s->kind) != shown.end();
        // The editor sections have no rows to draw; their text comes from syncEditors at the end.
        const bool drawn = s->kind != Kind::notesEditor && s->kind != Kind::resolutionEditor;
        if (visible && drawn && (full || sectionChanged(s->kind, relations))) renderSection(*s);
        s->box->setVisible(visible);
    }
    // Snapshots of what was drawn, which sectionChanged compares against on the next render.
    rendered_ = view_->issue();
    renderedRelations_ = relations;
    renderedEditable_ = view_->isEditable();
    restyle_ = false;
    syncEditors();
}

// Rule lines mix 12% of the text colour into the window colour, and the header fill mixes 3.5%.
// Rows are dropped because they take their colours when created. The kept "more" labels are
// recoloured in place.
void IssueDetailWidget::renderColors() {
    const QColor window = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor secondary = secondaryColor(this);
    const QColor rule = Platform::Palette::mix(window, text, 0.12);
    static_cast<RoundedPanel*>(header_)->setColors(Platform::Palette::mix(window, text, 0.035), rule);
    // Only RoundedPanels carry these names.
    for (QWidget* line : findChildren<QWidget*>("divider")) static_cast<RoundedPanel*>(line)->setColors(rule, {});
    QColor editorFill = secondary;
    editorFill.setAlphaF(0.08f);
    for (QWidget* panel : findChildren<QWidget*>("editorBackground"))
        static_cast<RoundedPanel*>(panel)->setColors(editorFill, {});
    for (QPlainTextEdit* editor : {notesEditor_, resolutionEditor_}) {
        QPalette editorPalette = palette();
        editorPalette.setColor(QPalette::Base, Qt::transparent);
        editor->setPalette(editorPalette);
    }
    for (const auto& s : sections_) {
        setTextColor(s->title, text);
        s->dropRows();
        if (s->more) setTextColor(s->more, secondary);
    }
    setTextColor(number_, secondary);
    const QColor accent = palette().color(QPalette::Highlight);
    // The action icons are drawn as tall as the button's font.
    const int iconSize = QFontMetrics(resolveAs_->font()).height();
    resolveAs_->setIcon(Platform::Symbols::icon("checkmark.circle", accent));
    reopen_->setIcon(Platform::Symbols::icon("arrow.counterclockwise.circle", accent));
    resolveAs_->setIconSize({iconSize, iconSize});
    reopen_->setIconSize({iconSize, iconSize});
}

// Reports whether a section's content differs from the last drawn issue. It is reached only after
// rendered_ is set, because a first render is always full. Relations come from other issues
// through the lookup, so they can change while this issue stays the same; they are compared with
// the last drawn rows, by kind and description.
bool IssueDetailWidget::sectionChanged(Kind kind, const std::vector<IssueDetailView::RelationRow>& relations) const {
    const Issue& current = view_->issue();
    const Issue& previous = *rendered_;
    switch (kind) {
    case Kind::description: return current.description != previous.description;
    case Kind::steps: return current.stepsToReproduce != previous.stepsToReproduce;
    case Kind::environment: return current.environment != previous.environment;
    case Kind::notes: return current.notes != previous.notes;
    case Kind::resolution: return current.resolution != previous.resolution;
    case Kind::comments: return current.comments != previous.comments;
    case Kind::relations:
        return relations.size() != renderedRelations_.size() ||
               !std::equal(
                   relations.begin(), relations.end(), renderedRelations_.begin(),
                   [](const auto& a, const auto& b) { return a.kind == b.kind && a.description == b.description; });
    case Kind::remoteLinks: return current.remoteLinks != previous.remoteLinks;
    case Kind::header:
    case Kind::notesEditor:
    case Kind::resolutionEditor: return false;
    }
    // Reached only for a value outside the listed kinds, which is then redrawn.
    return true;
}

// Runs on every render. restyle_ tells the grid to restyle its rows too. A reopen quick action
// means the issue is resolved, so Reopen replaces Resolve As.
void IssueDetailWidget::renderHeader() {
    number_->setText(fromUtf8(view_->numberText()));
    title_->setPlainText(fromUtf8(view_->shownTitleText()));
    grid_->setRows(
        IssueDetailView::metadataRows(view_->issue(),
                                      [](double value) { return MetadataGridWidget::localeDecimal(value, QLocale()); }),
        restyle_);

    const bool editable = view_->isEditable();
    actionsDivider_->setVisible(editable);
    actions_->setVisible(editable);
    const bool resolved = view_->quickAction() == IssueDetailView::QuickAction::reopen;
    resolveAs_->setVisible(!resolved);
    reopen_->setVisible(resolved);
}

void IssueDetailWidget::renderSection(Section& s) {
    const Issue& issue = view_->issue();
    switch (s.kind) {
    case Kind::description: renderText(s, issue.description); break;
    case Kind::environment: renderText(s, issue.environment); break;
    case Kind::notes: renderText(s, issue.notes); break;
    case Kind::resolution: renderText(s, issue.resolution); break;
    case Kind::steps: renderSteps(s); break;
    case Kind::comments: renderComments(s); break;
    case Kind::relations: renderRelations(s); break;
    case Kind::remoteLinks: renderRemoteLinks(s); break;
    case Kind::header:
    case Kind::notesEditor:
    case Kind::resolutionEditor: break;
    }
    // Every drawn section updates its "… and N more" line after its rows.
    renderMoreRows(s);
}

StyledTextLabel* IssueDetailWidget::textLabel(QWidget* parent) {
    auto* label = new StyledTextLabel(parent);
    label->setFont(Platform::Fonts::font(TextStyle::body));
    // Every text label sends link clicks to openLink, which checks the link first.
    label->setOnLinkActivated([this](const std::string& url) { openLink(url); });
    return label;
}

void IssueDetailWidget::renderText(Section& s, const std::string& text) {
    if (!s.text) {
        s.text = textLabel(s.body);
        s.text->setObjectName("sectionText");
        s.bodyLayout->addWidget(s.text);
    }
    const std::vector<InlineRun> runs = IssueDetailView::shownMarkdown(text);
    s.text->setRuns(runs);
    // The accessible name is the plain text of the shown runs, without formatting.
    s.text->setAccessibleName(fromUtf8(InlineMarkdown::plainText(runs)));
}

// Rows only ever grow in number. Example: after a 5-step issue, a 2-step issue refills rows 0 and
// 1 and hides rows 2 to 4. Step text is set as plain text, not as inline runs.
void IssueDetailWidget::renderSteps(Section& s) {
    if (!s.stepGrid) {
        auto* rows = new QWidget(s.body);
        s.stepGrid = new QGridLayout(rows);
        s.stepGrid->setContentsMargins(0, 0, 0, 0);
        s.stepGrid->setHorizontalSpacing(8);
        s.stepGrid->setVerticalSpacing(4);
        s.stepGrid->setColumnStretch(1, 1);
        s.bodyLayout->addWidget(rows);
    }
    QWidget* rows = s.stepGrid->parentWidget();
    const std::vector<IssueDetailView::StepRow> steps = view_->stepRows();
    while (s.steps.size() < steps.size()) {
        auto* number = plainLabel({}, TextStyle::body, rows);
        number->setFont(Platform::Fonts::monospacedDigits(Platform::Fonts::font(TextStyle::body)));
        setTextColor(number, secondaryColor(this));
        StyledTextLabel* text = textLabel(rows);
        // The new row goes to the next free grid row, which is the current row count.
        const int row = static_cast<int>(s.steps.size());
        s.stepGrid->addWidget(number, row, 0, Qt::AlignTop | Qt::AlignRight);
        s.stepGrid->addWidget(text, row, 1, Qt::AlignTop);
        s.steps.push_back({number, text});
    }
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const bool used = i < steps.size();
        if (used) {
            s.steps[i].number->setText(fromUtf8(steps[i].number));
            s.steps[i].text->setPlainText(fromUtf8(steps[i].text));
        }
        s.steps[i].number->setVisible(used);
        s.steps[i].text->setVisible(used);
    }
}

void IssueDetailWidget::renderComments(Section& s) {
    const std::vector<IssueDetailView::CommentBlock> blocks = view_->commentBlocks();
    const QColor secondary = secondaryColor(this);
    const int iconSize = QFontMetrics(Platform::Fonts::font(TextStyle::body)).height();
    while (s.comments.size() < blocks.size()) {
        auto* block = new QWidget(s.body);
        auto* layout = new QVBoxLayout(block);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(symbolLabel("person.crop.circle", secondary, iconSize, block));
        auto* author = plainLabel({}, TextStyle::subheadline, block);
        QFont authorFont = author->font();
        authorFont.setWeight(QFont::DemiBold);
        author->setFont(authorFont);
        auto* date = plainLabel({}, TextStyle::caption, block);
        setTextColor(date, secondary);
        line->addWidget(author);
        line->addWidget(date);
        line->addStretch(1);
        layout->addLayout(line);
        StyledTextLabel* body = textLabel(block);
        layout->addWidget(body);
        // Inserting at the row count keeps comment blocks ahead of the "more" label, which is
        // appended to the end of the body.
        s.bodyLayout->insertWidget(static_cast<int>(s.comments.size()), block);
        s.comments.push_back({block, author, date, body});
    }
    for (std::size_t i = 0; i < s.comments.size(); ++i) {
        const bool used = i < blocks.size();
        if (used) {
            const IssueDetailView::CommentBlock& comment = blocks[i];
            s.comments[i].author->setText(fromUtf8(comment.author));
            s.comments[i].date->setText(fromUtf8(comment.date));
            s.comments[i].body->setRuns(comment.body);
            s.comments[i].block->setAccessibleName(
                fromUtf8(comment.author + ", " + comment.date + ", " + InlineMarkdown::plainText(comment.body)));
        }
        s.comments[i].block->setVisible(used);
    }
}

void IssueDetailWidget::renderRelations(Section& s) {
    const std::vector<IssueDetailView::RelationRow> relations = view_->relationRows();
    const QColor secondary = secondaryColor(this);
    const int iconSize = QFontMetrics(Platform::Fonts::font(TextStyle::body)).height();
    while (s.items.size() < relations.size()) {
        auto* row = new QWidget(s.body);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(symbolLabel("link", secondary, iconSize, row), 0, Qt::AlignTop);
        auto* kind = plainLabel({}, TextStyle::subheadline, row);
        setTextColor(kind, secondary);
        StyledTextLabel* description = textLabel(row);
        layout->addWidget(kind, 0, Qt::AlignVCenter);
        layout->addWidget(description, 1);
        // Inserted at the row count so the rows stay above the "more" label, as with comments.
        s.bodyLayout->insertWidget(static_cast<int>(s.items.size()), row);
        s.items.push_back({row, kind, description});
    }
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const bool used = i < relations.size();
        if (used) {
            s.items[i].kind->setText(fromUtf8(relations[i].kind));
            s.items[i].text->setPlainText(fromUtf8(relations[i].description));
            s.items[i].row->setAccessibleName(fromUtf8(relations[i].accessibilityLabel()));
        }
        s.items[i].row->setVisible(used);
    }
}

void IssueDetailWidget::renderRemoteLinks(Section& s) {
    const std::vector<IssueDetailView::RemoteLinkRow> links = view_->remoteLinkRows();
    const QColor secondary = secondaryColor(this);
    const int iconSize = QFontMetrics(Platform::Fonts::font(TextStyle::body)).height();
    while (s.items.size() < links.size()) {
        auto* row = new QWidget(s.body);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(symbolLabel("arrow.up.forward.square", secondary, iconSize, row), 0, Qt::AlignTop);
        StyledTextLabel* text = textLabel(row);
        // As wide as its text, so that the flexible space after it takes the rest.
        text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        layout->addWidget(text);
        layout->addStretch(1);
        s.bodyLayout->insertWidget(static_cast<int>(s.items.size()), row);
        s.items.push_back({row, nullptr, text});
    }
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const bool used = i < links.size();
        if (used) {
            // A single run, with a link only when the row has a URL. The object name tells linked
            // entries apart from plain ones.
            std::vector<InlineRun> runs{InlineRun{links[i].text}};
            if (links[i].url) runs[0].link = *links[i].url;
            s.items[i].text->setRuns(runs);
            s.items[i].text->setObjectName(links[i].url ? "remoteLink" : "remoteLinkText");
            s.items[i].text->setAccessibleName(fromUtf8(links[i].text));
        }
        s.items[i].row->setVisible(used);
    }
}

// The label is created the first time this section has hidden rows. After that it is only shown or
// hidden, and its text is updated only while it is shown.
void IssueDetailWidget::renderMoreRows(Section& s) {
    const std::size_t hidden = view_->hiddenRows(s.kind);
    if (hidden > 0 && !s.more) {
        s.more = plainLabel({}, TextStyle::callout, s.body);
        s.more->setObjectName("moreRows");
        setTextColor(s.more, secondaryColor(this));
        s.bodyLayout->addWidget(s.more);
    }
    if (!s.more) return;
    if (hidden > 0) s.more->setText(fromUtf8(DisplayText::moreRowsText(hidden)));
    s.more->setVisible(hidden > 0);
}

// Turns inline runs into HTML. Text is escaped, and the tags wrap it with code innermost, then s,
// i, b, and a link outermost. Each link URL is added to links, and its anchor is "#index" so a
// click can be mapped back to that entry. Example: a strong linked run "x" with empty links gives
// an anchor with href "#0" around <b>x</b>. pre-wrap keeps spaces and line breaks.
QString IssueDetailWidget::richText(const std::vector<InlineRun>& runs, const QPalette& palette,
                                    std::vector<std::string>& links) {
    const QColor secondary = Platform::Palette::color(NamedColor::secondary, palette);
    const QString linkColor = palette.color(QPalette::Link).name();
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap;\">");
    for (const InlineRun& run : runs) {
        QString piece = fromUtf8(run.text).toHtmlEscaped();
        if (run.code)
            piece = QStringLiteral("<code style=\"font-family: monospace; background-color: %1;\">%2</code>")
                        .arg(rgba(secondary, 0.16), piece);
        if (run.strikethrough) piece = QStringLiteral("<s>%1</s>").arg(piece);
        if (run.emphasis) piece = QStringLiteral("<i>%1</i>").arg(piece);
        if (run.strong) piece = QStringLiteral("<b>%1</b>").arg(piece);
        if (!run.link.empty()) {
            links.push_back(run.link);
            piece = QStringLiteral("<a href=\"#%1\" style=\"color: %2;\">%3</a>")
                        .arg(links.size() - 1)
                        .arg(linkColor, piece);
        }
        html += piece;
    }
    html += QStringLiteral("</span>");
    return html;
}

void IssueDetailWidget::openLink(const std::string& url) {
    // Only links the view accepts as openable reach the opener.
    if (opener_ && IssueDetailView::isOpenableLink(url)) opener_->openURL(url);
}

// shown holds the text each editor was last given or last committed. A draft equal to it leaves
// the editor untouched, so typing is not rewritten under the cursor.
void IssueDetailWidget::syncEditors() {
    const struct {
        QPlainTextEdit* editor;
        const std::string& draft;
        std::string& shown;
    } editors[] = {{notesEditor_, view_->notesDraft(), notesShown_},
                   {resolutionEditor_, view_->resolutionDraft(), resolutionShown_}};
    // Another issue starts its editors afresh; the same issue (an undo, a reload) keeps the cursor at the change.
    const bool sameIssue = editorsIssue_ == view_->issue().uuid;
    editorsIssue_ = view_->issue().uuid;
    for (const auto& e : editors) {
        if (e.draft == e.shown) continue;
        // While seeding_ is set, the textChanged handler only refits the height and commits
        // nothing.
        seeding_ = true;
        if (sameIssue) replaceChangedPart(e.editor, fromUtf8(e.draft));
        else e.editor->setPlainText(fromUtf8(e.draft));
        seeding_ = false;
        e.shown = e.draft;
        fitEditor(e.editor);
    }
}

// shown is updated before the commit. If the commit comes back through render, syncEditors then
// finds the draft equal to shown and leaves the editor as typed.
void IssueDetailWidget::commitFromEditor(QPlainTextEdit* editor) {
    if (!view_) return;
    std::string text = editor->toPlainText().toStdString();
    if (editor == notesEditor_) {
        notesShown_ = text;
        view_->commitNotes(std::move(text));
    } else {
        resolutionShown_ = text;
        view_->commitResolution(std::move(text));
    }
}

} // namespace Snagwell
