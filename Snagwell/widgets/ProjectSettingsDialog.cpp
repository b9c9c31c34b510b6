/*
 * Builds the project settings sheet: a project card with name and summary fields, and a skill card
 * with an install menu and a save-to-file button, framed with Cancel and Save buttons. Field edits
 * write into view_ as they happen; the buttons call view_'s cancel and save, and view_ holds a
 * callback that accepts the dialog. view_'s folder requests go through the services' file panels.
 * Cards and secondary texts are collected as they are built, so applyColors can restyle them when
 * the palette changes.
 */
#include "ProjectSettingsDialog.h"

#include "SheetFrame.h"

#include "PlatformQt/DialogPresenter.h"
#include "PlatformQt/FileExporter.h"
#include "PlatformQt/FilePanels.h"
#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Palette.h"
#include "PlatformQt/PathText.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace Snagwell {

namespace {

using Platform::fromUtf8;

// The rounded panel of one form section, drawn from the palette so that it follows light and dark.
class Card final : public QWidget {
public:
    // The object name identifies the card widget.
    explicit Card(QWidget* parent) : QWidget(parent) { setObjectName("settingsCard"); }

protected:
    // Light schemes fill with Base; dark ones with the Window colour 18% lighter. The border is
    // window text at alpha 30 (light) or 38 (dark) out of 255.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, 10, 10);
        const QPalette& colors = palette();
        const bool dark = Platform::Palette::schemeOf(colors) == Platform::ColorScheme::dark;
        QColor fill = colors.color(QPalette::Base);
        if (dark) fill = colors.color(QPalette::Window).lighter(118);
        QColor border = colors.color(QPalette::WindowText);
        border.setAlpha(dark ? 38 : 30);
        painter.fillPath(path, fill);
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }
};

// Plain-text format, so the text is shown literally and never parsed as rich text; it wraps to the
// card's width.
QLabel* plainLabel(std::string_view text, QWidget* parent) {
    auto* label = new QLabel(fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Headline font, with a 4-pixel left margin that sets the header slightly in from the card's edge.
QLabel* sectionHeader(std::string_view text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    QFont font = Platform::Fonts::font(Platform::TextStyle::headline);
    label->setFont(font);
    label->setContentsMargins(4, 0, 0, 0);
    return label;
}

} // namespace

ProjectSettingsDialog::ProjectSettingsDialog(Platform::DocumentBinding<IssuesDocument> document, Services services,
                                             QWidget* parent)
    : QDialog(parent), services_(services),
      view_(
          document, [this] { accept(); },
          [this](const ClaudeSkill::FolderChooserRequest& request) -> std::optional<std::filesystem::path> {
              // A cancelled panel gives nullopt to the view; a chosen folder is converted to a
              // filesystem path.
              const auto folder =
                  services_.panels.chooseFolder(this, {fromUtf8(request.prompt), fromUtf8(request.message)});
              if (!folder) return std::nullopt;
              return Platform::toPath(*folder);
          }) {
    setObjectName("projectSettings");
    // Window-modal: only the parent window is blocked, not the whole application.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(fromUtf8(ProjectSettingsView::navigationTitle));
    setMinimumSize(460, 560);
    resize(520, 600);

    SheetFrame frame(this, QMargins(22, 20, 22, 16), 0);
    QVBoxLayout* column = frame.column();
    column->addWidget(buildProjectSection(frame.form()));
    column->addSpacing(22);
    column->addWidget(buildSkillSection(frame.form()));
    column->addStretch(1);

    const SheetFrame::Buttons buttons = frame.addButtons(
        fromUtf8(ProjectSettingsView::cancelTitle), fromUtf8(ProjectSettingsView::saveTitle), QMargins(22, 10, 22, 16));
    // Both buttons only forward to view_; whether the dialog closes is up to view_ and the accept
    // callback.
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { view_.cancel(); });
    connect(buttons.save, &QPushButton::clicked, this, [this] { view_.save(); });
    // Escape and the window's close button cancel: closing writes nothing.

    applyColors();
}

QWidget* ProjectSettingsDialog::buildProjectSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(sectionHeader(ProjectSettingsView::projectHeader, section));

    auto* card = new Card(section);
    // Collected so applyColors repaints the card after a palette change.
    cards_ << card;
    auto* rows = new QFormLayout(card);
    rows->setContentsMargins(16, 14, 16, 14);
    rows->setHorizontalSpacing(14);
    rows->setVerticalSpacing(10);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    nameField_ = new QLineEdit(fromUtf8(view_.name), card);
    nameField_->setObjectName("nameField");
    nameField_->setPlaceholderText(fromUtf8(ProjectSettingsView::nameTitle));
    // Shows the start of a long name rather than its end.
    nameField_->setCursorPosition(0);
    // Only the user's edits write back: a seeded text goes back exactly as it came.
    connect(nameField_, &QLineEdit::textEdited, this, [this](const QString& text) { view_.name = text.toStdString(); });
    // The label doubles as the placeholder text of an empty field.
    rows->addRow(plainLabel(ProjectSettingsView::nameTitle, card), nameField_);

    summaryField_ = new QTextEdit(card);
    summaryField_->setObjectName("summaryField");
    // Plain text only, so pasted formatting is dropped; Tab moves focus instead of inserting a tab
    // character.
    summaryField_->setAcceptRichText(false);
    summaryField_->setTabChangesFocus(true);
    summaryField_->setPlaceholderText(fromUtf8(ProjectSettingsView::summaryTitle));
    summaryField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryField_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Seeded before textChanged is connected, so filling the field does not write back into
    // view_.summary.
    summaryField_->setPlainText(fromUtf8(view_.summary));
    connect(summaryField_, &QTextEdit::textChanged, this, [this] {
        // The raw text keeps no-break spaces; paragraph and line separators are the typed line feeds.
        QString text = summaryField_->document()->toRawText();
        // Replaces U+2029 and U+2028 with line feeds, so the stored summary contains only '\n'
        // breaks.
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
        view_.summary = text.toStdString();
    });
    // Refits the height whenever the document's laid-out size changes, as text is typed or the
    // field's width re-wraps it.
    connect(summaryField_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitSummaryHeight(); });
    auto* summaryLabel = plainLabel(ProjectSettingsView::summaryTitle, card);
    rows->addRow(summaryLabel, summaryField_);
    // Top-aligned so the label stays beside the first line of a multi-line summary.
    rows->setAlignment(summaryLabel, Qt::AlignLeft | Qt::AlignTop);
    // Fits the height to the seeded text before the first show.
    fitSummaryHeight();

    layout->addWidget(card);
    return section;
}

QWidget* ProjectSettingsDialog::buildSkillSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(sectionHeader(ProjectSettingsView::skillHeader, section));

    auto* card = new Card(section);
    cards_ << card;
    auto* content = new QVBoxLayout(card);
    content->setContentsMargins(16, 14, 16, 14);
    content->setSpacing(12);
    QLabel* explanation = plainLabel(ProjectSettingsView::skillExplanation, card);
    explanation->setObjectName("skillExplanation");
    explanation->setFont(Platform::Fonts::font(Platform::TextStyle::callout));
    // Collected so applyColors gives it the secondary colour, now and after palette changes.
    secondaryTexts_ << explanation;
    content->addWidget(explanation);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto* install = new QPushButton(fromUtf8(ProjectSettingsView::installMenuTitle), card);
    install->setObjectName("installMenuButton");
    // Not auto-default, so Return in the sheet does not press these buttons.
    install->setAutoDefault(false);
    auto* menu = new QMenu(install);
    menu->setObjectName("installMenu");
    // One menu item per engine; its object name carries the engine's integer value, and the engine
    // is captured by value for the handler.
    for (ClaudeSkill::AIEngine engine : ClaudeSkill::allEngines) {
        QAction* item = menu->addAction(fromUtf8(ClaudeSkill::displayName(engine)));
        item->setObjectName(QStringLiteral("install.%1").arg(static_cast<int>(engine)));
        connect(item, &QAction::triggered, this, [this, engine] { installSkill(engine); });
    }
    install->setMenu(menu);
    auto* saveFile = new QPushButton(fromUtf8(ProjectSettingsView::saveSkillTitle), card);
    saveFile->setObjectName("saveSkillButton");
    saveFile->setAutoDefault(false);
    connect(saveFile, &QPushButton::clicked, this, [this] { saveSkillFile(); });
    actions->addWidget(install);
    actions->addWidget(saveFile);
    actions->addStretch(1);
    content->addLayout(actions);
    layout->addWidget(card);

    // Parented to the section, not the card, so the footer sits below the card.
    QLabel* footer = plainLabel(ProjectSettingsView::skillFooter, section);
    footer->setObjectName("skillFooter");
    footer->setFont(Platform::Fonts::font(Platform::TextStyle::footnote));
    footer->setContentsMargins(4, 0, 4, 0);
    secondaryTexts_ << footer;
    layout->addWidget(footer);
    return section;
}

// The view acts first; any alert it prepared is presented afterwards.
void ProjectSettingsDialog::installSkill(ClaudeSkill::AIEngine engine) {
    view_.installSkill(engine);
    presentSkillAlert();
}

void ProjectSettingsDialog::saveSkillFile() {
    // beginSkillExport comes before the panel opens and endSkillExport runs in the completion
    // handler, whatever the outcome.
    view_.beginSkillExport();
    Platform::SavePanelRequest request{fromUtf8(ProjectSettingsView::saveSkillTitle),
                                       Platform::ContentType::plainText(),
                                       fromUtf8(ProjectSettingsView::skillFileName),
                                       {}};
    // Saved, cancelled or failed: the outcome is not reported.
    Platform::FileExporter::exportFile(
        services_.panels, this, request, this,
        [] { return std::optional<std::string>(ClaudeSkillDocument().fileContents()); },
        [this](const Platform::ExportResult&) { view_.endSkillExport(); });
}

// With no pending request nothing is shown; the view clears the alert when the dialog finishes.
void ProjectSettingsDialog::presentSkillAlert() {
    const auto request = view_.skillAlertRequest();
    if (!request) return;
    services_.dialogs.present(this, *request, this, [this] { view_.clearSkillAlert(); });
}

// With line spacing 16, frame width 1 and document margin 4, the height is clamped between 42 and
// 138. Content 300 gives 138, and since 302 exceeds 138 the scroll bar appears.
void ProjectSettingsDialog::fitSummaryHeight() {
    // Grows downward with the wrapped text, from two lines up to about eight.
    const int line = summaryField_->fontMetrics().lineSpacing();
    const int frame = 2 * summaryField_->frameWidth();
    const int margins = static_cast<int>(2 * summaryField_->document()->documentMargin());
    const int content = static_cast<int>(summaryField_->document()->size().height());
    const int height = std::clamp(content + frame, 2 * line + margins + frame, 8 * line + margins + frame);
    summaryField_->setFixedHeight(height);
    summaryField_->setVerticalScrollBarPolicy(content + frame > height ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
}

// Secondary texts get the secondary colour of the dialog's palette; cards only need a repaint,
// since Card reads the palette each time it paints.
void ProjectSettingsDialog::applyColors() {
    for (QWidget* text : secondaryTexts_) {
        QPalette colors = text->palette();
        colors.setColor(QPalette::WindowText, Platform::Palette::color(Platform::NamedColor::secondary, palette()));
        text->setPalette(colors);
    }
    for (QWidget* card : cards_) card->update();
}

// The base handler runs first, and only palette changes trigger the restyle.
void ProjectSettingsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) applyColors();
}

} // namespace Snagwell
