/*
 * Paints the sidebar list's rows and reports their heights, choosing each row's drawing from the
 * kind role its index carries. Headers and empty-section texts are one line of secondary-coloured
 * text. Issue rows read their content from the model's row view and draw a capsule holding the
 * type symbol, the title over the number, and the priority symbol. Symbol pixmaps come through
 * symbol(), which caches them by name, tint, size and pixel ratio. sizeHint and paintIssue use the
 * same padding constants, so a row's height matches what paintIssue lays out inside it.
 */
#include "IssueRowDelegate.h"

#include "SnagwellViews/DisplayText.h"
#include "SnagwellWidgets/SidebarListModel.h"

#include "PlatformQt/Fonts.h"
#include "PlatformQt/Palette.h"
#include "PlatformQt/Symbols.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace Snagwell {

namespace {
using Platform::NamedColor;
using Platform::TextStyle;

// The row's own spacing (12 between parts, 2 between lines, 2 above and below),
// inside a selection capsule inset from the list's edges.
constexpr int outerInset = 8;
// Horizontal gap between the capsule's edge and the symbols and text inside it. Headers and empty
// texts indent by outerInset + innerPadding, so their text lines up with the issue content.
constexpr int innerPadding = 8;
constexpr int partSpacing = 12;
constexpr int lineSpacing = 2;
constexpr int rowPadding = 2;
// Vertical padding inside the capsule, added together with rowPadding at both the top and the
// bottom, in sizeHint and in paintIssue alike.
constexpr int capsulePadding = 5;

// Resolves a text style against the item's option font, so the view's font is the base that every
// style is derived from.
QFont fontFor(TextStyle style, const QStyleOptionViewItem& option) { return Platform::Fonts::font(style, option.font); }

// The kind is stored as an int under kindRole and cast back here; every branch in paint and
// sizeHint depends on it.
SidebarListModel::Kind kindOf(const QModelIndex& index) {
    return static_cast<SidebarListModel::Kind>(index.data(SidebarListModel::kindRole).toInt());
}

// Yields null when the index's model is not a SidebarListModel or it has no row view for the row;
// paintIssue then draws nothing.
const IssueRowView* rowOf(const QModelIndex& index) {
    auto* model = dynamic_cast<const SidebarListModel*>(index.model());
    return model ? model->rowView(index.row()) : nullptr;
}
} // namespace

// The key joins name, ARGB tint, size and ratio, e.g. "name|#ff112233|16|2", so the same symbol in
// another colour, alpha, size or screen density renders once more and is cached separately.
QPixmap IssueRowDelegate::symbol(std::string_view name, const QColor& tint, int size, qreal ratio) const {
    const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + '|' +
                        tint.name(QColor::HexArgb) + '|' + QString::number(size) + '|' + QString::number(ratio);
    auto it = symbols_.constFind(key);
    if (it != symbols_.constEnd()) return *it;
    const QPixmap pixmap = Platform::Symbols::pixmap(name, tint, size, ratio);
    symbols_.insert(key, pixmap);
    return pixmap;
}

// Width 0 leaves the width to the view. For an issue row with a headline height of 17 and a
// subheadline height of 15, the result is 17 + 2 + 15 + 2 * (2 + 5) = 48.
QSize IssueRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    switch (kindOf(index)) {
    case SidebarListModel::Kind::header: {
        const QFontMetrics metrics(fontFor(TextStyle::subheadline, option));
        // The 18 adds room around the header text; paint places that text in an area inset 8 from
        // the top and 2 from the bottom of this height.
        return {0, metrics.height() + 18};
    }
    case SidebarListModel::Kind::emptyText: {
        const QFontMetrics metrics(fontFor(TextStyle::callout, option));
        return {0, metrics.height() + 12};
    }
    // Issue rows fall through to the two-line height computed below.
    case SidebarListModel::Kind::issue: break;
    }
    const QFontMetrics headline(fontFor(TextStyle::headline, option));
    const QFontMetrics subheadline(fontFor(TextStyle::subheadline, option));
    return {0, headline.height() + lineSpacing + subheadline.height() + 2 * (rowPadding + capsulePadding)};
}

// The secondary colour is resolved once from the option's palette and used by both single-line
// kinds; a kind value outside the three enumerators draws nothing.
void IssueRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QColor secondary = Platform::Palette::color(NamedColor::secondary, option.palette);
    switch (kindOf(index)) {
    case SidebarListModel::Kind::header: {
        // save and restore keep the font and pen from leaking into the next item, which is painted
        // with the same painter.
        painter->save();
        QFont font = fontFor(TextStyle::subheadline, option);
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        painter->setPen(secondary);
        // The left inset matches the issue rows' content edge; the larger top inset separates a
        // header from the section above it.
        const QRect area = option.rect.adjusted(outerInset + innerPadding, 8, -outerInset, -2);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
        painter->restore();
        return;
    }
    case SidebarListModel::Kind::emptyText: {
        painter->save();
        painter->setFont(fontFor(TextStyle::callout, option));
        painter->setPen(secondary);
        painter->drawText(option.rect.adjusted(outerInset + innerPadding, 0, -outerInset, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
        painter->restore();
        return;
    }
    case SidebarListModel::Kind::issue: paintIssue(painter, option, index); return;
    }
}

void IssueRowDelegate::paintIssue(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const IssueRowView* row = rowOf(index);
    if (!row) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPalette& palette = option.palette;
    // The 1-pixel vertical inset leaves a 2-pixel gap between the capsules of adjacent rows.
    const QRect capsule = option.rect.adjusted(outerInset, 1, -outerInset, -1);
    const bool selected = option.state & QStyle::State_Selected;
    // With no widget in the option, the row is treated as unfocused and a selection gets the
    // dimmer fill.
    const bool focused = option.widget && option.widget->hasFocus();
    // Fill alpha: 0.26 when selected in a focused list, 0.18 when selected otherwise, 0.07 on
    // hover only; other rows get no capsule.
    if (selected || (option.state & QStyle::State_MouseOver)) {
        QColor fill = palette.color(QPalette::Highlight);
        fill.setAlphaF(selected ? (focused ? 0.26 : 0.18) : 0.07);
        QPainterPath path;
        path.addRoundedRect(QRectF(capsule), 7, 7);
        painter->fillPath(path, fill);
    }

    const QFont headline = fontFor(TextStyle::headline, option);
    const QFont subheadline = fontFor(TextStyle::subheadline, option);
    const QFontMetrics headlineMetrics(headline);
    const QFontMetrics subheadlineMetrics(subheadline);
    // Falls back to a ratio of 1 without a paint device, so pixmaps are rendered at logical size.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    const IssueIcon typeIcon = row->typeIcon();
    const IssueIcon priorityIcon = row->priorityIcon();
    // The type symbol is sized to a title3 line and the priority symbol to one pixel less than a
    // body line.
    const int typeSize = QFontMetrics(fontFor(TextStyle::title3, option)).height();
    const int prioritySize = QFontMetrics(fontFor(TextStyle::body, option)).height() - 1;

    // The same insets that sizeHint adds, so the content height equals the two text lines plus
    // lineSpacing.
    const QRect content =
        capsule.adjusted(innerPadding, capsulePadding + rowPadding, -innerPadding, -(capsulePadding + rowPadding));
    int x = content.left();
    const int midY = content.center().y();
    // Both symbols are vertically centred on midY, the centre of the content.
    painter->drawPixmap(x, midY - typeSize / 2,
                        symbol(typeIcon.symbol, Platform::Palette::color(typeIcon.tint, palette), typeSize, ratio));
    x += typeSize + partSpacing;

    // right() is left + width - 1, hence the + 1: with content left 16 and width 200, right is
    // 215, and a 14-pixel symbol starts at 202 and covers 202 to 215.
    const int priorityX = content.right() - prioritySize + 1;
    painter->drawPixmap(
        priorityX, midY - prioritySize / 2,
        symbol(priorityIcon.symbol, Platform::Palette::color(priorityIcon.tint, palette), prioritySize, ratio));

    // At least 8 points between the text and the priority symbol.
    const int textWidth = std::max(0, priorityX - 8 - x);
    // Centres the two-line block (title, lineSpacing, number) on midY.
    const int textTop = midY - (headlineMetrics.height() + lineSpacing + subheadlineMetrics.height()) / 2;
    painter->setFont(headline);
    painter->setPen(palette.color(QPalette::Text));
    // Elided from a bounded start of the title, so that a huge title costs what a short one does.
    QString oneLine = QString::fromStdString(DisplayText::shortened(row->titleText(), DisplayText::lineLimit));
    // One line only: line breaks in a title are drawn as spaces.
    oneLine.replace(QChar('\n'), QChar(' ')).replace(QChar('\r'), QChar(' '));
    // The rectangle and the elision share textWidth; at width 0 the title elides to nothing.
    painter->drawText(QRect(x, textTop, textWidth, headlineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      headlineMetrics.elidedText(oneLine, Qt::ElideRight, textWidth));
    painter->setFont(subheadline);
    painter->setPen(Platform::Palette::color(NamedColor::secondary, palette));
    // The number sits one lineSpacing below the title, in the secondary colour.
    painter->drawText(
        QRect(x, textTop + headlineMetrics.height() + lineSpacing, textWidth, subheadlineMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(row->numberText()));
    painter->restore();
}

} // namespace Snagwell
