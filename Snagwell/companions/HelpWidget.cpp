/*
 * Renders a HelpView as a scrolling column of Qt widgets. The constructor turns each HelpBlock
 * into a BlockView through HelpView::blockView. blockView then picks a widget for the block's
 * shape, and styledLabel builds the rich-text labels. A link in such a label holds only an index
 * into a vector that the label's handler captures. openLink checks the URL with
 * IssueDetailView::isOpenableLink before it goes to the opener. When no opener is passed in, the
 * widget owns a DesktopUrlOpener, so opener_ is never null once construction finishes.
 */
#include "SnagwellCompanions/HelpWidget.h"

#include "SnagwellWidgets/IssueDetailWidget.h"
#include "SnagwellWidgets/PaintedPanel.h"
#include "SnagwellWidgets/SecondaryLabel.h"

#include "PlatformQt/DesktopUrlOpener.h"
#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Palette.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Snagwell {
namespace {

using Platform::fromUtf8;

// Both plain and rich labels use these flags, so text can be selected and links followed with
// either the mouse or the keyboard.
constexpr Qt::TextInteractionFlags selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                                Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard;

// The text style sets the base font, and `bold` can only make it heavier; it never makes it
// lighter.
QFont styleFont(const HelpView::BlockView& block) {
    QFont font = Platform::Fonts::font(block.textStyle);
    if (block.bold) font.setWeight(QFont::Bold);
    return font;
}

// Pixel sizes are used only when `like` has no point size, because QFont reports -1 for whichever
// of the two is unset. If both are unset, the system's fixed font keeps its own size.
QFont monospaced(const QFont& like) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (like.pointSizeF() > 0) font.setPointSizeF(like.pointSizeF());
    else if (like.pixelSize() > 0) font.setPixelSize(like.pixelSize());
    return font;
}

// PlainText stops Qt from reading markers and code as HTML, so text such as "<b>" shows as typed.
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setTextInteractionFlags(selectable);
    return label;
}

} // namespace

HelpWidget::HelpWidget(HelpView view, Platform::UrlOpener* opener, QWidget* parent)
    : QScrollArea(parent), view_(std::move(view)), opener_(opener) {
    // Only the fallback opener is owned. A caller-supplied opener must outlive this widget.
    if (!opener_) {
        defaultOpener_ = std::make_unique<Platform::DesktopUrlOpener>();
        opener_ = defaultOpener_.get();
    }
    setObjectName("helpView");
    setFrameShape(QFrame::NoFrame);
    // A resizable widget tracks the viewport width, and with horizontal scrolling off, the labels
    // wrap their text instead of widening the canvas.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Full width, leading-aligned: the column keeps its maximum and the rest is empty.
    auto* canvas = new QWidget;
    canvas->setObjectName("helpCanvas");
    auto* row = new QHBoxLayout(canvas);
    row->setContentsMargins(0, 0, 0, 0);
    column_ = new QWidget(canvas);
    column_->setObjectName("helpColumn");
    column_->setMaximumWidth(HelpView::maximumColumnWidth);
    auto* stack = new QVBoxLayout(column_);
    const int pad = HelpView::columnPadding;
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(HelpView::blockSpacing);
    // Exactly one widget goes into the column per block, in block order. The stretch added on the
    // next line is a layout item, not a widget, so the column's direct children still match the
    // blocks one for one.
    for (const HelpBlock& block : view_.blocks()) stack->addWidget(blockView(HelpView::blockView(block), column_));
    stack->addStretch(1);
    // The column takes space up to its maximum width, and the zero-stretch spacer after it takes
    // whatever is left, which keeps the column at the leading edge.
    row->addWidget(column_, 1);
    row->addStretch(0);
    setWidget(canvas);
}

HelpWidget::~HelpWidget() = default;

// `links` is captured by value, so the handler keeps its own copy after this function returns.
// Because setOpenExternalLinks is false, every activation reaches the linkActivated handler rather
// than going straight to Qt.
QWidget* HelpWidget::styledLabel(const HelpView::BlockView& block, QWidget* parent) {
    std::vector<std::string> links;
    auto* label = new QLabel(IssueDetailWidget::richText(block.runs, palette(), links), parent);
    label->setTextFormat(Qt::RichText);
    label->setFont(styleFont(block));
    label->setWordWrap(true);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(selectable);
    label->setAccessibleName(fromUtf8(InlineMarkdown::plainText(block.runs)));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A wrapped label may be given more height than its lines need; the text stays at the top.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(label, &QLabel::linkActivated, this, [this, links](const QString& anchor) {
        bool ok = false;
        // The first character of the anchor is dropped and the rest is parsed as an index. For
        // example, "#1" gives index 1. "x" leaves an empty string, which fails to parse, and "#9"
        // with three links is out of range; both are ignored.
        const qsizetype index = anchor.mid(1).toLongLong(&ok);
        if (ok && index >= 0 && static_cast<std::size_t>(index) < links.size())
            openLink(links[static_cast<std::size_t>(index)]);
    });
    return label;
}

QWidget* HelpWidget::blockView(const HelpView::BlockView& block, QWidget* parent) {
    using BlockShape = HelpView::Shape; // QFrame has a Shape of its own
    // Every branch returns a new widget parented to `parent`.
    switch (block.shape) {
    case BlockShape::heading: {
        auto* box = new QWidget(parent);
        auto* layout = new QVBoxLayout(box);
        // The heading label sits inside a box so it can be padded above without changing the
        // label's own margins.
        layout->setContentsMargins(0, block.paddingAbove, 0, 0);
        layout->addWidget(styledLabel(block, box));
        box->setObjectName("heading");
        return box;
    }
    case BlockShape::paragraph: {
        QWidget* label = styledLabel(block, parent);
        label->setObjectName("paragraph");
        return label;
    }
    case BlockShape::bullet:
    case BlockShape::ordered: {
        auto* item = new QWidget(parent);
        item->setObjectName(block.shape == BlockShape::bullet ? "bullet" : "ordered");
        auto* layout = new QHBoxLayout(item);
        layout->setContentsMargins(HelpView::itemLeadingPadding, 0, 0, 0);
        layout->setSpacing(HelpView::itemSpacing);
        const QFont font = styleFont(block);
        QLabel* marker = nullptr;
        if (block.shape == BlockShape::ordered) {
            // Ordered markers use digits of equal width and the secondary label style. Bullet
            // markers use the item's own font.
            marker = new SecondaryLabel(fromUtf8(block.marker), item);
            marker->setTextFormat(Qt::PlainText);
            marker->setFont(Platform::Fonts::monospacedDigits(font));
        } else {
            marker = plainLabel(fromUtf8(block.marker), font, item);
        }
        marker->setObjectName("marker");
        marker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Same font and top alignment put both first lines on one baseline.
        layout->addWidget(marker, 0, Qt::AlignTop);
        layout->addWidget(styledLabel(block, item), 1);
        return item;
    }
    case BlockShape::code: {
        auto* panel = new PaintedPanel(
            HelpView::codeCornerRadius,
            [](const QPalette& p) {
                return PaintedPanel::Colors{PaintedPanel::faintText(p, 0.07), {}};
            },
            parent);
        panel->setObjectName("code");
        auto* layout = new QVBoxLayout(panel);
        const int pad = HelpView::codePadding;
        layout->setContentsMargins(pad, pad, pad, pad);
        // The code keeps the block's text size in the fixed-width font. Word wrap is on because
        // the scroll area never scrolls sideways.
        QLabel* text = plainLabel(fromUtf8(block.code), monospaced(styleFont(block)), panel);
        text->setWordWrap(true);
        layout->addWidget(text);
        return panel;
    }
    case BlockShape::rule: {
        auto* box = new QWidget(parent);
        box->setObjectName("rule");
        auto* layout = new QVBoxLayout(box);
        // The rule gets the same padding above and below its divider.
        layout->setContentsMargins(0, block.paddingAbove, 0, block.paddingAbove);
        layout->addWidget(PaintedPanel::divider(box));
        return box;
    }
    }
    // A shape value that matches no case still yields an empty widget, so the column keeps one
    // widget per block.
    return new QWidget(parent);
}

// A link must pass both checks: an opener is set, and isOpenableLink accepts the URL. Anything
// else is silently dropped.
void HelpWidget::openLink(const std::string& url) {
    if (opener_ && IssueDetailView::isOpenableLink(url)) opener_->openURL(url);
}

} // namespace Snagwell
