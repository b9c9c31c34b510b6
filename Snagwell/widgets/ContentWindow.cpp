/*
 * Shows one issues document in two panes: a sidebar with the document title, the issue list and a
 * bottom bar, and a detail column that switches between an empty state and the selected issue. A
 * ContentView holds the state, and its state and document callbacks both end in render(), which
 * updates the title, the Reload button, the detail pane, the list selection and the published menu
 * commands. Selection runs in both directions: a click in the list goes to view_->select, and
 * syncListSelection copies the view's selection back, with syncingSelection_ keeping those
 * programmatic changes from being read as clicks. Each dialog sets a flag on the view before it
 * opens and clears it when it closes, and the editor_ and settings_ pointers allow one open editor
 * and one open settings sheet at a time.
 */
#include "SnagwellWidgets/ContentWindow.h"

#include "SnagwellViews/DisplayText.h"

#include "IssueEditDialog.h"
#include "IssueRowDelegate.h"
#include "ProjectSettingsDialog.h"
#include "SnagwellWidgets/IssueDetailWidget.h"
#include "SnagwellWidgets/SidebarListModel.h"

#include "PlatformQt/DialogPresenter.h"
#include "PlatformQt/FileExporter.h"
#include "PlatformQt/FocusedValues.h"
#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Palette.h"
#include "PlatformQt/PathText.h"
#include "PlatformQt/Symbols.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Snagwell {

namespace {
using Platform::NamedColor;
using Platform::TextStyle;

// Sidebar width bounds in pixels; the ideal width is only the splitter's starting size, and the
// user may drag anywhere between the minimum and maximum.
constexpr int sidebarMinimumWidth = 240;
constexpr int sidebarIdealWidth = 300;
constexpr int sidebarMaximumWidth = 520;
// Dynamic property that holds a symbol name on buttons, actions and the empty-state label;
// refreshIcons looks for it to know what to draw and in which colour.
const char* const symbolProperty = "snagwellSymbol";

using Platform::fromUtf8;

// Named "separator" so that refreshIcons can find every such line and give it the same colour as
// the splitter handle.
QFrame* separator(Qt::Orientation orientation) {
    auto* line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setObjectName("separator");
    return line;
}
} // namespace

// Builds both panes first, because render() writes to widgets the build functions create
// (titleLabel_, reloadButton_, list_, detailStack_). Only then are the view's callbacks connected
// and the first render run.
ContentWindow::ContentWindow(Platform::DocumentBinding<IssuesDocument> document,
                             std::optional<std::filesystem::path> filePath, Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      view_(std::make_unique<ContentView>(document, std::move(filePath), services_.view)), document_(document) {
    setObjectName("contentWindow");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splitView");
    // With collapsing off, neither pane can be dragged down to zero width. The one-pixel handle is
    // drawn as a line whose colour refreshIcons sets.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(1);
    splitter->addWidget(buildSidebar());
    splitter->addWidget(buildDetailColumn());
    // Only the detail column takes the extra width when the window grows. Because 10000 is far
    // larger than any real width, the splitter gives the detail column all the room beyond the
    // sidebar's 300.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({sidebarIdealWidth, 10000});
    layout->addWidget(splitter);

    // Both callbacks capture this, which is why the destructor empties them before anything else
    // is torn down.
    view_->setOnStateChange([this] { render(); });
    view_->setOnDocumentChange([this](const SectionChange& change) { documentChanged(change); });
    view_->syncFileMonitor();
    refreshIcons();
    render();
}

ContentWindow::~ContentWindow() {
    // The view's callbacks point here; nothing may reach this widget while it goes.
    view_->setOnStateChange({});
    view_->setOnDocumentChange({});
    // Dialogs are parented to dialogParent(), which may be the host window, so they can outlive
    // this widget. Their callbacks reach view_, so any dialog still open is deleted here.
    if (editor_) delete editor_.data();
    if (settings_) delete settings_.data();
    // The list and its model read the view; they go before it does.
    delete list_;
    delete model_;
}

// Makes a tool button that is still missing its icon. The symbol is stored as a property, and
// refreshIcons draws the icon in the current palette's colours. The button has no parent until a
// layout takes it.
QToolButton* ContentWindow::makeIconButton(const char* objectName, const char* title, const char* symbol) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    // The title names the control for assistive technology; only the symbol is drawn.
    button->setText(QString::fromUtf8(title));
    button->setAccessibleName(QString::fromUtf8(title));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setIconSize({18, 18});
    // Tab can reach the button, but a mouse click does not take focus away from the list or an
    // editor.
    button->setFocusPolicy(Qt::TabFocus);
    button->setProperty(symbolProperty, QString::fromUtf8(symbol));
    return button;
}

QWidget* ContentWindow::buildSidebar() {
    auto* sidebar = new QWidget;
    sidebar->setObjectName("sidebar");
    sidebar->setMinimumWidth(sidebarMinimumWidth);
    sidebar->setMaximumWidth(sidebarMaximumWidth);
    sidebar->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 10, 8, 6);
    headerRow->setSpacing(4);
    titleLabel_ = new QLabel;
    titleLabel_->setObjectName("navigationTitle");
    QFont titleFont = Platform::Fonts::font(TextStyle::title3);
    titleFont.setWeight(QFont::Bold);
    titleLabel_->setFont(titleFont);
    // The document title is shown as plain text, so markup inside it is never rendered.
    titleLabel_->setTextFormat(Qt::PlainText);
    headerRow->addWidget(titleLabel_, 1);
    // The same Add Issue action also appears in the detail toolbar. Both buttons call addIssue,
    // which does nothing while an editor is open.
    QToolButton* add = makeIconButton("sidebarAddIssueButton", "Add Issue", "plus");
    connect(add, &QToolButton::clicked, this, [this] { addIssue(); });
    headerRow->addWidget(add);
    column->addWidget(header);

    list_ = new QListView;
    list_->setObjectName("issueList");
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setMouseTracking(true);
    list_->viewport()->setAttribute(Qt::WA_Hover);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    // Rows are laid out in batches, so opening a very long document paints at once.
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(500);
    // The model reads *view_ directly, which is why the destructor deletes the list and the model
    // before the view goes.
    model_ = new SidebarListModel(*view_, this);
    delegate_ = new IssueRowDelegate(this);
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    // This signal fires for user clicks and also for syncListSelection and model updates;
    // userSelectionChanged ignores the last two through syncingSelection_.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { userSelectionChanged(); });
    column->addWidget(list_, 1);

    column->addWidget(separator(Qt::Horizontal));
    column->addWidget(buildBottomBar());
    return sidebar;
}

QWidget* ContentWindow::buildBottomBar() {
    auto* bar = new QWidget;
    bar->setObjectName("bottomBar");
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(4);

    QToolButton* settings = makeIconButton("projectSettingsButton", "Project Settings", "gearshape");
    connect(settings, &QToolButton::clicked, this, [this] { showProjectSettings(); });
    row->addWidget(settings);
    reloadButton_ = makeIconButton("reloadButton", "Reload", "arrow.clockwise");
    // render() enables this button only when view_->canReload() allows it, so a document with no
    // file cannot ask for a reload.
    connect(reloadButton_, &QToolButton::clicked, this, [this] { view_->reloadFromDisk(); });
    row->addWidget(reloadButton_);
    row->addStretch(1);

    QToolButton* markdown = makeIconButton("markdownMenuButton", "Markdown", "ellipsis.circle");
    // InstantPopup opens the menu on any click, and the style sheet hides the drop-down arrow
    // because the ellipsis symbol already hints at a menu.
    markdown->setPopupMode(QToolButton::InstantPopup);
    markdown->setStyleSheet("QToolButton::menu-indicator { image: none; width: 0px; }");
    auto* menu = new QMenu(markdown);
    menu->setObjectName("markdownMenu");
    // The trailing ellipsis in each title signals that a file panel follows.
    QAction* exportAction = menu->addAction(QString::fromUtf8("Export as Markdown\u2026"));
    exportAction->setObjectName("exportMarkdownAction");
    // Menu actions carry a symbol too. refreshIcons gives them only a normal icon in the primary
    // colour, with no faint variant for the disabled state.
    exportAction->setProperty(symbolProperty, QStringLiteral("square.and.arrow.up"));
    QAction* importAction = menu->addAction(QString::fromUtf8("Import Legacy Markdown\u2026"));
    importAction->setObjectName("importMarkdownAction");
    importAction->setProperty(symbolProperty, QStringLiteral("square.and.arrow.down"));
    connect(exportAction, &QAction::triggered, this, [this] { exportMarkdown(); });
    connect(importAction, &QAction::triggered, this, [this] { importMarkdown(); });
    markdown->setMenu(menu);
    row->addWidget(markdown);
    return bar;
}

// The symbol label starts empty; refreshIcons sets it to a 56-pixel pixmap in the secondary
// colour, so the symbol follows the palette.
QWidget* ContentWindow::buildEmptyState() {
    auto* empty = new QWidget;
    empty->setObjectName("emptyState");
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(8);
    column->addStretch(1);
    emptySymbol_ = new QLabel;
    emptySymbol_->setObjectName("emptyStateSymbol");
    emptySymbol_->setAlignment(Qt::AlignCenter);
    emptySymbol_->setProperty(symbolProperty, QString::fromUtf8(ContentView::emptyStateSymbol));
    column->addWidget(emptySymbol_);
    auto* title = new QLabel(QString::fromUtf8(ContentView::emptyStateTitle));
    title->setObjectName("emptyStateTitle");
    QFont titleFont = Platform::Fonts::font(TextStyle::title2);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* description = new QLabel(QString::fromUtf8(ContentView::emptyStateDescription));
    description->setObjectName("emptyStateDescription");
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addStretch(1);
    return empty;
}

// The stack holds two pages: the empty state first, then the detail page. renderDetail chooses
// between them.
QWidget* ContentWindow::buildDetailColumn() {
    detailStack_ = new QStackedWidget;
    detailStack_->setObjectName("detailColumn");
    emptyState_ = buildEmptyState();
    detailStack_->addWidget(emptyState_);

    detailPage_ = new QWidget;
    detailPage_->setObjectName("detailPage");
    auto* column = new QVBoxLayout(detailPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toolbar = new QWidget;
    toolbar->setObjectName("detailToolbar");
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(20, 6, 12, 6);
    row->setSpacing(4);
    detailTitle_ = new QLabel;
    detailTitle_->setObjectName("detailNavigationTitle");
    QFont titleFont = Platform::Fonts::font(TextStyle::headline);
    detailTitle_->setFont(titleFont);
    row->addWidget(detailTitle_);
    row->addStretch(1);
    QToolButton* add = makeIconButton("detailAddIssueButton", "Add Issue", "plus");
    connect(add, &QToolButton::clicked, this, [this] { addIssue(); });
    QToolButton* edit = makeIconButton("editButton", "Edit", "pencil");
    connect(edit, &QToolButton::clicked, this, [this] { editSelectedIssue(); });
    QToolButton* remove = makeIconButton("deleteButton", "Delete", "trash");
    connect(remove, &QToolButton::clicked, this, [this] { confirmDelete(); });
    row->addWidget(add);
    row->addWidget(edit);
    row->addWidget(remove);
    column->addWidget(toolbar);
    column->addWidget(separator(Qt::Horizontal));
    detail_ = new IssueDetailWidget(detailPage_);
    detail_->setObjectName("issueDetail");
    // Edits made in the detail pane (editors and quick actions) are saved with the typing undo
    // grouping. Saves from the editor dialog use the default grouping (see openEditor).
    detail_->setOnUpdate(
        [this](const RuzezeRev::Issue& issue) { view_->saveIssue(issue, ContentView::UndoGrouping::typing); });
    column->addWidget(detail_, 1);
    detailStack_->addWidget(detailPage_);
    return detailStack_;
}

// Recolours every palette-dependent part. It runs from the constructor and after each palette or
// style change. Icons are built from symbol names and the palette's primary and secondary colours;
// sidebar, bottom bar and separators get tinted palettes.
void ContentWindow::refreshIcons() {
    const QPalette& colors = palette();
    const QColor lineColor =
        Platform::Palette::mix(colors.color(QPalette::Window), colors.color(QPalette::WindowText), 0.15);
    // First: a new style sheet polishes the panes again, which puts back the palettes they had.
    if (auto* splitter = findChild<QSplitter*>("splitView"))
        splitter->setStyleSheet(QString("QSplitter::handle { background: %1; }").arg(lineColor.name()));
    const QColor primary = Platform::Palette::color(NamedColor::primary, colors);
    const QColor secondary = Platform::Palette::color(NamedColor::secondary, colors);
    // A disabled control (Reload without a file) shows its symbol faint, as the desktop dims disabled buttons.
    QColor faint = secondary;
    faint.setAlphaF(0.45f);
    // Each button with a symbol gets a normal icon in the primary colour plus faint disabled
    // pixmaps at four sizes, so whatever size the style asks for has a dimmed version.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QString symbol = button->property(symbolProperty).toString();
        if (symbol.isEmpty()) continue;
        QIcon icon = Platform::Symbols::icon(symbol.toStdString(), primary);
        for (int size : {16, 24, 32, 48})
            icon.addPixmap(Platform::Symbols::pixmap(symbol.toStdString(), faint, size), QIcon::Disabled);
        button->setIcon(icon);
    }
    for (QAction* action : findChildren<QAction*>()) {
        const QString symbol = action->property(symbolProperty).toString();
        if (!symbol.isEmpty()) action->setIcon(Platform::Symbols::icon(symbol.toStdString(), primary));
    }
    if (emptySymbol_)
        emptySymbol_->setPixmap(
            Platform::Symbols::pixmap(ContentView::emptyStateSymbol, secondary, 56, devicePixelRatioF()));
    if (auto* description = findChild<QLabel*>("emptyStateDescription")) {
        // A fresh QPalette with only WindowText set gives the label just that one role of its own;
        // every other role still comes from its parent.
        QPalette dimmed;
        dimmed.setColor(QPalette::WindowText, secondary);
        description->setPalette(dimmed);
    }

    // The sidebar sits on a slightly tinted ground, the bar a little deeper, as desktop sidebars do.
    const QColor window = colors.color(QPalette::Window);
    const QColor base = colors.color(QPalette::Base);
    const bool dark = Platform::Palette::schemeOf(colors) == Platform::ColorScheme::dark;
    // Only the tinted colour is the pane's own; the rest follows the window's palette, old or new.
    if (auto* sidebar = findChild<QWidget*>("sidebar")) {
        QPalette tinted;
        // The sidebar is mixed toward the Base colour, by 35% in dark mode and 25% in light mode.
        // The bottom bar is mixed toward black, by 12% in dark mode and only 3.5% in light mode,
        // because darkening shows much more on a light window.
        tinted.setColor(QPalette::Window, Platform::Palette::mix(window, base, dark ? 0.35 : 0.25));
        sidebar->setPalette(tinted);
    }
    if (auto* bar = findChild<QWidget*>("bottomBar")) {
        QPalette tinted;
        tinted.setColor(QPalette::Window, Platform::Palette::mix(window, Qt::black, dark ? 0.12 : 0.035));
        bar->setPalette(tinted);
    }
    for (QFrame* line : findChildren<QFrame*>("separator")) {
        QPalette tinted;
        tinted.setColor(QPalette::WindowText, lineColor);
        line->setPalette(tinted);
    }
}

void ContentWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // refreshIcons sets palettes and style sheets on child widgets only, so their change events go
    // to those children and do not bring control back here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refreshIcons();
}

// Applying the change can insert or remove rows, and the selection model reacts by emitting
// selectionChanged. The flag keeps that from being sent to the view as a user choice. detailStale_
// makes renderDetail refill the pane even when the same issue stays selected, because its fields
// may have changed.
void ContentWindow::documentChanged(const SectionChange& change) {
    syncingSelection_ = true;
    model_->apply(change);
    syncingSelection_ = false;
    detailStale_ = true;
    render();
}

// The detail pane is drawn before the list selection is synced. publishCommands runs on every
// render but only publishes when the project ID has changed.
void ContentWindow::render() {
    titleLabel_->setText(fromUtf8(DisplayText::shortened(view_->displayTitle(), DisplayText::lineLimit)));
    reloadButton_->setEnabled(view_->canReload());
    renderDetail();
    syncListSelection();
    publishCommands();
}

void ContentWindow::setFilePath(std::optional<std::filesystem::path> filePath) {
    view_->setFilePath(std::move(filePath));
}

// With nothing selected, the empty state shows and detailShows_ is reset, so selecting the same
// issue again fills the pane afresh.
void ContentWindow::renderDetail() {
    const RuzezeRev::Issue* issue = view_->selectedIssue();
    if (!issue) {
        detailStack_->setCurrentWidget(emptyState_);
        detailShows_.reset();
        return;
    }
    // Only a change of the document or of the selection gives the pane a new value.
    if (detailStale_ || detailShows_ != issue->uuid) {
        detail_->setIssue(*issue, [this](const RuzezeRev::Uuid& uuid) { return view_->issueWithID(uuid); });
        detailTitle_->setText(detail_->navigationTitle());
        detailShows_ = issue->uuid;
        detailStale_ = false;
    }
    detailStack_->setCurrentWidget(detailPage_);
}

// Makes the list show the view's selection. Example: if the view wants issue X and the list
// already has X's row selected, it returns at once. If X has no row (rowOf gives -1), any
// selection is cleared. Otherwise the row is selected and scrolled into view.
void ContentWindow::syncListSelection() {
    QItemSelectionModel* selection = list_->selectionModel();
    const auto& wanted = view_->state().selection;
    const QModelIndexList current = selection->selectedRows();
    // A choice made in the list is already shown there: no search through the rows.
    if (wanted && current.size() == 1)
        if (const IssueRowView* shown = model_->rowView(current.front().row()); shown && shown->uuid == *wanted) return;
    const int row = wanted ? model_->rowOf(*wanted) : -1;
    if (row < 0) {
        if (current.isEmpty()) return;
        syncingSelection_ = true;
        selection->clearSelection();
        syncingSelection_ = false;
        return;
    }
    // This also covers a uuid match that failed the quick check only because rowView returned
    // null.
    if (current.size() == 1 && current.front().row() == row) return;
    syncingSelection_ = true;
    const QModelIndex index = model_->index(row);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    syncingSelection_ = false;
    // Scrolling does not change the selection, so it runs after the flag is cleared.
    list_->scrollTo(index);
}

// The list allows single selection, so only the first row matters. An empty selection, or a row
// without a row view, sends nullopt, which deselects in the view.
void ContentWindow::userSelectionChanged() {
    if (syncingSelection_) return;
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    std::optional<RuzezeRev::Uuid> uuid;
    if (!selected.isEmpty())
        if (const IssueRowView* row = model_->rowView(selected.front().row())) uuid = row->uuid;
    view_->select(uuid);
}

void ContentWindow::publishCommands() {
    const RuzezeRev::Uuid id = view_->model().project.id;
    // Commands are published once per project ID, not on every render. Without a host window
    // nothing is published, and publishedDocumentID_ stays unchanged, so a later render tries
    // again.
    if (publishedDocumentID_ == id || !services_.hostWindow) return;
    publishedDocumentID_ = id;
    services_.focus.publish(services_.hostWindow, DocumentCommandActions::focusKey, commandActions());
}

DocumentCommandActions ContentWindow::commandActions() {
    // The menu keeps these; they do nothing once this window is gone.
    QPointer<ContentWindow> self(this);
    // Turns a member function pointer into a callable that checks the QPointer first. A command
    // chosen after this window is destroyed then does nothing.
    auto call = [self](void (ContentWindow::*slot)()) {
        return [self, slot] {
            if (self) (self.data()->*slot)();
        };
    };
    return {view_->model().project.id, call(&ContentWindow::showProjectSettings), call(&ContentWindow::exportMarkdown),
            call(&ContentWindow::importMarkdown)};
}

// Dialogs attach to the host window when there is one, otherwise to this widget's top-level
// window.
QWidget* ContentWindow::dialogParent() { return services_.hostWindow ? services_.hostWindow : window(); }

// The view creates the draft, and openEditor reads it from the view's state. While an editor is
// already open, both steps are skipped, so the draft being edited is not replaced.
void ContentWindow::addIssue() {
    if (editor_) return;
    view_->addIssue();
    openEditor();
}

void ContentWindow::editSelectedIssue() {
    if (editor_) return;
    view_->editSelectedIssue();
    openEditor();
}

// Only a draft in the view's state opens an editor. Window modality with open() blocks input to
// the parent window without blocking this call; the result comes back through the save callback
// and the finished signal.
void ContentWindow::openEditor() {
    const std::optional<RuzezeRev::Issue>& draft = view_->state().draft;
    if (!draft) return;
    auto* editor = new IssueEditDialog(
        *draft, [this](const RuzezeRev::Issue& issue) { view_->saveIssue(issue); }, dialogParent());
    editor->setObjectName("issueEditor");
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowModality(Qt::WindowModal);
    // The closed editor is deleted later; the next draft must not wait for that.
    connect(editor, &QDialog::finished, this, [this] {
        editor_.clear();
        view_->clearDraft();
    });
    editor_ = editor;
    editor->open();
}

void ContentWindow::showProjectSettings() {
    if (settings_) return;
    view_->setShowingProjectSettings(true);
    // The sheet works on the document binding directly, not through the view, and gets the panel
    // and dialog services it needs.
    auto* sheet = new ProjectSettingsDialog(document_, {services_.panels, services_.dialogs}, dialogParent());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // However the sheet closes (Save, Cancel, Escape), the flag goes back.
    connect(sheet, &QDialog::finished, this, [this] {
        settings_.clear();
        view_->setShowingProjectSettings(false);
    });
    settings_ = sheet;
    sheet->open();
}

// Asks for a delete only when an issue is selected and no confirmation is already up. The close
// callback clears the flag however the dialog ends; the deletion itself is part of the request the
// view builds.
void ContentWindow::confirmDelete() {
    const RuzezeRev::Issue* shown = view_->selectedIssue();
    if (!shown || view_->state().isConfirmingDelete) return;
    view_->setConfirmingDelete(true);
    services_.dialogs.present(dialogParent(), view_->deleteConfirmation(*shown), this,
                              [this] { view_->setConfirmingDelete(false); });
}

// Shows the view's pending error alert, if there is one, and clears it when the alert closes.
void ContentWindow::showErrorAlert() {
    if (auto alert = view_->errorAlertRequest())
        services_.dialogs.present(dialogParent(), *alert, this, [this] { view_->clearErrorAlert(); });
}

void ContentWindow::exportMarkdown() {
    if (view_->state().isExportingMarkdown) return;
    view_->setExportingMarkdown(true);
    // The suggested file name is the document's display title; the last field is left empty.
    const Platform::SavePanelRequest request{
        QStringLiteral("Export as Markdown"), markdownType(), fromUtf8(view_->displayTitle()), {}};
    // The Markdown is made from the model as it is when the user has chosen the file.
    Platform::FileExporter::exportFile(
        services_.panels, dialogParent(), request, this,
        [this]() -> std::optional<std::string> {
            // With no payload nothing is written, so the result handler decides whether the
            // outcome needs an alert.
            auto payload = view_->exportPayload();
            return payload ? std::optional<std::string>(payload->fileContents()) : std::nullopt;
        },
        [this](const Platform::ExportResult& result) {
            // The flag is cleared on every outcome; only a failure is reported, through the view's
            // error state and then an alert.
            view_->setExportingMarkdown(false);
            if (result.outcome != Platform::ExportResult::Outcome::failed) return;
            view_->exportFailed(result.errorDescription);
            showErrorAlert();
        });
}

void ContentWindow::importMarkdown() {
    if (view_->state().isImportingMarkdown) return;
    view_->setImportingMarkdown(true);
    services_.panels.askFileToOpen(dialogParent(),
                                   {QStringLiteral("Import Legacy Markdown"), ContentView::importContentTypes()}, this,
                                   [this](std::optional<QString> chosen) {
                                       // The flag is cleared before the choice is checked, so
                                       // cancelling the panel also ends the import state.
                                       view_->setImportingMarkdown(false);
                                       if (!chosen) return;
                                       view_->importFileChosen(Platform::toPath(*chosen));
                                       confirmImport();
                                   });
}

// Runs after the chosen file has been handed to the view. The view either asks to confirm
// replacing the contents, or has already finished (or failed) the import.
void ContentWindow::confirmImport() {
    auto confirmation = view_->importConfirmation();
    // Nothing to confirm: the import has already run, and may have failed.
    if (!confirmation) return showErrorAlert();
    // "Replace Contents" runs before the pending file is cleared; any other closing only clears it.
    services_.dialogs.present(dialogParent(), *confirmation, this, [this] {
        view_->cancelImport();
        showErrorAlert();
    });
}

} // namespace Snagwell
