/*
 * Builds the feedback form around a FeedbackView, which holds the feedback type, subject and
 * message and decides canSend, sendFeedback and cancel. Each edit in the segmented type picker,
 * the summary line or the details editor is copied into the view, and the send button's enabled
 * state is refreshed from canSend. Escape cancels, and an unmodified Return or Enter sends when
 * canSend allows. The view's dismiss callback closes the window on a later turn of the event loop.
 * The segment colours are rebuilt whenever the palette changes.
 */
#include "SnagwellCompanions/FeedbackWidget.h"

#include "SnagwellWidgets/PaintedPanel.h"
#include "SnagwellWidgets/SecondaryLabel.h"

#include "PlatformQt/DesktopUrlOpener.h"
#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Snagwell {
namespace {

using Platform::fromUtf8;
// toStdString encodes as UTF-8, which is what the view's strings hold.
std::string utf8(const QString& text) { return text.toStdString(); }

constexpr int cardRadius = 8;
constexpr int cardPadding = 10;
constexpr int formMargin = 20;
constexpr int sectionSpacing = 16;

// One section of the grouped form: an optional header, the card, an optional footer.
QWidget* section(const QString& header, QWidget* content, const QString& footer, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    if (!header.isEmpty()) {
        auto* title = new QLabel(header, box);
        QFont font = Platform::Fonts::font(Platform::TextStyle::subheadline);
        font.setWeight(QFont::DemiBold);
        title->setFont(font);
        title->setContentsMargins(4, 0, 0, 0);
        stack->addWidget(title);
    }
    auto* card = new PaintedPanel(
        cardRadius,
        [](const QPalette& p) {
            // The card's colours are given as a function of the palette, not as fixed values.
            return PaintedPanel::Colors{p.color(QPalette::Base), PaintedPanel::faintText(p, 0.14)};
        },
        box);
    card->setObjectName("formCard");
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(cardPadding, 6, cardPadding, 6);
    // typeRow, summary_ and details_ are made without a parent, and this is where they get one.
    content->setParent(card);
    inside->addWidget(content);
    stack->addWidget(card);
    if (!footer.isEmpty()) {
        auto* note = new SecondaryLabel(footer, box);
        note->setObjectName("detailsFooter");
        note->setTextFormat(Qt::PlainText);
        note->setFont(Platform::Fonts::font(Platform::TextStyle::caption));
        note->setWordWrap(true);
        note->setContentsMargins(4, 0, 0, 0);
        stack->addWidget(note);
    }
    return box;
}

} // namespace

FeedbackWidget::FeedbackWidget(Services services, QWidget* parent) : QWidget(parent) {
    setObjectName("feedbackView");
    setFixedWidth(FeedbackView::width);
    Platform::UrlOpener* opener = services.openURL;
    // Without an opener from services, the widget makes and owns a desktop one, so view_ still has
    // an opener to refer to.
    if (!opener) {
        defaultOpener_ = std::make_unique<Platform::DesktopUrlOpener>();
        opener = defaultOpener_.get();
    }
    view_ = std::make_unique<FeedbackView>(
        FeedbackView::Environment{*opener, [this] { dismiss(); }, services.bundle, services.system});

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* form = new QWidget(this);
    auto* formStack = new QVBoxLayout(form);
    formStack->setContentsMargins(formMargin, formMargin, formMargin, formMargin);
    formStack->setSpacing(sectionSpacing);

    // The kind: a segmented picker titled "Type".
    auto* typeRow = new QWidget;
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(0, 2, 0, 2);
    auto* typeTitle = new QLabel("Type", typeRow);
    typeLayout->addWidget(typeTitle);
    typeLayout->addStretch(1);
    auto* segments = new QWidget(typeRow);
    segments->setObjectName("typePicker");
    segments_ = segments;
    auto* segmentLayout = new QHBoxLayout(segments);
    segmentLayout->setContentsMargins(0, 0, 0, 0);
    segmentLayout->setSpacing(0);
    types_ = new QButtonGroup(this);
    types_->setExclusive(true);
    // Each button's id is its index in allFeedbackTypes, which lets idClicked map a click back to
    // its type with at().
    for (std::size_t i = 0; i < allFeedbackTypes.size(); ++i) {
        const FeedbackType type = allFeedbackTypes[i];
        auto* segment = new QPushButton(fromUtf8(rawValue(type)), segments);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        // The initially checked segment follows the view's starting type.
        segment->setChecked(type == view_->feedbackType);
        segment->setMinimumWidth(130);
        segment->setCursor(Qt::PointingHandCursor);
        // The stylesheet keys on these names. Any type other than bug is named featureSegment.
        segment->setObjectName(type == FeedbackType::bug ? "bugSegment" : "featureSegment");
        types_->addButton(segment, static_cast<int>(i));
        segmentLayout->addWidget(segment);
    }
    typeTitle->setBuddy(types_->button(0));
    connect(types_, &QButtonGroup::idClicked, this,
            [this](int id) { view_->feedbackType = allFeedbackTypes.at(static_cast<std::size_t>(id)); });
    typeLayout->addWidget(segments);
    formStack->addWidget(section({}, typeRow, {}, form));

    summary_ = new QLineEdit;
    summary_->setObjectName("summary");
    summary_->setPlaceholderText("Brief title");
    summary_->setFrame(false);
    summary_->setAccessibleName("Summary");
    // Every edit stores the text in the view first and then re-asks canSend, so the button always
    // matches the current text.
    connect(summary_, &QLineEdit::textChanged, this, [this](const QString& text) {
        view_->subject = utf8(text);
        syncSendButton();
    });
    formStack->addWidget(section("Summary", summary_, {}, form));

    details_ = new QPlainTextEdit;
    details_->setObjectName("details");
    details_->setMinimumHeight(FeedbackView::minimumDetailsHeight);
    details_->setFrameShape(QFrame::NoFrame);
    // Tab moves focus instead of typing a tab character.
    details_->setTabChangesFocus(true);
    details_->setAccessibleName("Details");
    // With no fill of its own, the viewport lets the card's background show through.
    details_->viewport()->setAutoFillBackground(false);
    connect(details_, &QPlainTextEdit::textChanged, this, [this] {
        view_->message = utf8(details_->toPlainText());
        syncSendButton();
    });
    // Stretch factor 1 gives the details section the form's spare height.
    formStack->addWidget(section("Details", details_, fromUtf8(FeedbackView::detailsFooter()), form), 1);
    stack->addWidget(form, 1);

    stack->addWidget(PaintedPanel::divider(this));

    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(FeedbackView::buttonRowHorizontalPadding, FeedbackView::buttonRowVerticalPadding,
                            FeedbackView::buttonRowHorizontalPadding, FeedbackView::buttonRowVerticalPadding);
    auto* cancel = new QPushButton("Cancel", buttons);
    cancel->setObjectName("cancelButton");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { view_->cancel(); });
    row->addWidget(cancel);
    row->addStretch(1);
    send_ = new QPushButton(QString::fromUtf8("Open in Mail\u2026"), buttons);
    send_->setObjectName("sendButton");
    send_->setDefault(true);
    connect(send_, &QPushButton::clicked, this, [this] {
        // canSend is checked again before sending, not only through the button's enabled state.
        if (view_->canSend()) view_->sendFeedback();
    });
    row->addWidget(send_);
    stack->addWidget(buttons);
    // syncSendButton reads send_, so the first call has to come after the button exists.
    syncSendButton();
    styleSegments();
}

FeedbackWidget::~FeedbackWidget() = default;

void FeedbackWidget::syncSendButton() { send_->setEnabled(view_->canSend()); }

void FeedbackWidget::styleSegments() {
    // One rounded control of two halves; the chosen half takes the selection colour,
    // so the choice reads in the light and the dark palette alike.
    const QPalette& p = palette();
    QColor border = p.color(QPalette::WindowText);
    border.setAlphaF(0.22);
    // The border colour goes in as HexArgb to keep its 0.22 alpha. %4, the highlight colour, fills
    // both the checked background and the borders. The featureSegment half drops its left border,
    // so the two halves share a single dividing line.
    const QString css =
        QStringLiteral("QPushButton { padding: 4px 14px; border: 1px solid %1; background: %2; color: %3; }"
                       "QPushButton:checked { background: %4; color: %5; border-color: %4; }"
                       "QPushButton:focus:!checked { border-color: %4; }"
                       "QPushButton#bugSegment { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }"
                       "QPushButton#featureSegment { border-top-right-radius: 6px; border-bottom-right-radius: 6px; "
                       "border-left: none; }")
            .arg(border.name(QColor::HexArgb), p.color(QPalette::Button).name(), p.color(QPalette::ButtonText).name(),
                 p.color(QPalette::Highlight).name(), p.color(QPalette::HighlightedText).name());
    segments_->setStyleSheet(css);
}

// The colours are written into the stylesheet text, so a palette change, for example light to
// dark, must rebuild it.
void FeedbackWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) styleSegments();
}

void FeedbackWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window opens ready for typing the summary (the desktop would give the focus to the first segment).
    if (!window()->focusWidget()) summary_->setFocus(Qt::OtherFocusReason);
}

void FeedbackWidget::keyPressEvent(QKeyEvent* event) {
    // Keys the fields leave unhandled arrive here: the details editor keeps Return for line breaks.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        view_->cancel();
        return;
    }
    // A keypad Enter arrives with KeypadModifier, so it is accepted as well. Shift+Return and
    // other combinations go on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)) {
        if (view_->canSend()) view_->sendFeedback();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FeedbackWidget::dismiss() {
    // Closing deletes the window and this content; let the current event finish first.
    QWidget* top = window();
    // With top as the context, the queued close is dropped if the window is deleted before it
    // runs.
    QTimer::singleShot(0, top, [top] { top->close(); });
}

} // namespace Snagwell
