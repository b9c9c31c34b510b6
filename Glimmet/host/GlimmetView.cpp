/*
 * Paints one widget card from a view model with QPainter, either on screen in paintEvent or into
 * an off-screen image through render, and both go through the static paint. paint builds a Theme
 * for the colour scheme, draws the bordered rounded card, insets the bounds by the padding and
 * dispatches on the model's content variant to the small layout or the list layout. The small
 * layout works up from its bottom caption; the list layout works down from the header and divider,
 * and stops adding rows before one would pass the bottom padding. Redacted content is drawn as
 * soft bars sized like the text or symbol it replaces. The widget's fixed size follows the model's
 * family and is reset on each setModel.
 */
#include "GlimmetHost/GlimmetView.h"

#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Symbols.h"
#include "RuzezeRev/TextRules.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Snagwell {

namespace {

using Platform::ColorScheme;
using Platform::NamedColor;
using Platform::TextStyle;

constexpr qreal padding = 16; // the default padding on all edges
constexpr qreal cornerRadius = 22;
constexpr qreal smallSpacing = 4; // the small family's stack
constexpr qreal listSpacing = 6;  // the list families' stack and rows
constexpr qreal statusFrameWidth = 12;
constexpr qreal labelIconGap = 5;
constexpr int countPixelSize = 40;
// Widgets are sized in desktop points; text styles scale from this body size.
constexpr int bodyPixelSize = 15;

// Colours for one scheme; named() returns the stored primary for NamedColor::primary and asks the
// palette for every other named colour.
struct Theme {
    ColorScheme scheme;
    QColor background, border, primary, secondary, divider, redaction;

    QColor named(NamedColor color) const {
        return color == NamedColor::primary ? primary : Platform::Palette::color(color, scheme);
    }
};

// Only dark gets the dark theme; any other scheme gets the light one. The themes differ in
// background and in white versus black translucent border, divider and redaction colours, while
// primary and secondary come from the palette in both.
Theme themeFor(ColorScheme scheme) {
    if (scheme == ColorScheme::dark)
        return {scheme,
                QColor(0x26, 0x26, 0x28),
                QColor(255, 255, 255, 28),
                Platform::Palette::color(NamedColor::primary, scheme),
                Platform::Palette::color(NamedColor::secondary, scheme),
                QColor(255, 255, 255, 36),
                QColor(255, 255, 255, 46)};
    return {scheme,
            QColor(0xFF, 0xFF, 0xFF),
            QColor(0, 0, 0, 22),
            Platform::Palette::color(NamedColor::primary, scheme),
            Platform::Palette::color(NamedColor::secondary, scheme),
            QColor(0, 0, 0, 30),
            QColor(0, 0, 0, 30)};
}

// Every text style derives from the application font pinned to the body pixel size, so the sizes
// do not follow the desktop's point size.
QFont styleFont(TextStyle style) {
    QFont base = QApplication::font();
    base.setPixelSize(bodyPixelSize);
    return Platform::Fonts::font(style, base);
}

QFont headerFont() {
    QFont font = styleFont(TextStyle::caption);
    font.setWeight(QFont::Bold);
    return font;
}

QFont countFont() {
    QFont font = QApplication::font();
    font.setPixelSize(countPixelSize);
    font.setWeight(QFont::Bold);
    return font;
}

// A fixed-width system font at the caption2 pixel size, so numbers with the same count of digits
// take the same width.
QFont numberFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(styleFont(TextStyle::caption2).pixelSize());
    return font;
}

using Platform::fromUtf8;

// A painter with no device falls back to a ratio of 1.
qreal deviceRatio(const QPainter& painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

void drawSymbol(QPainter& painter, std::string_view symbol, const QColor& tint, const QRectF& box, qreal size) {
    // The symbol is rasterized at the device ratio; a null pixmap draws nothing.
    const QPixmap pixmap = Platform::Symbols::pixmap(symbol, tint, qRound(size), deviceRatio(painter));
    if (pixmap.isNull()) return;
    // Pixel size divided by the pixmap's ratio gives the logical size used for centring: at ratio
    // 2, a 32-pixel pixmap is 16 points wide and its left edge sits 8 points left of the box
    // centre.
    const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    painter.drawPixmap(QPointF(box.center().x() - logical.width() / 2, box.center().y() - logical.height() / 2),
                       pixmap);
}

// The placeholder look: a soft bar where the content would be.
void drawRedaction(QPainter& painter, const QRectF& box, const Theme& theme) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.redaction);
    // The radius is capped at 4 and at half the height, so a 6-high bar gets radius 3 and becomes
    // a pill.
    const qreal radius = std::min(box.height() / 2, 4.0);
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

// A title or name on one line, elided from a bounded start of it: a huge one costs what a short one does.
QString lineText(std::string_view text) {
    // The text is cut to a bounded prefix before any measuring; the ellipsis is appended only when
    // that prefix is shorter than the text, so the cut stays visible even when the prefix itself
    // fits the width.
    const std::string_view prefix = RuzezeRev::TextRules::boundedPrefix(text, 512);
    QString line = QString::fromUtf8(prefix.data(), static_cast<qsizetype>(prefix.size()));
    if (prefix.size() < text.size()) line += QChar(0x2026);
    return line;
}

QRectF textBarBox(const QFontMetricsF& metrics, qreal x, qreal lineTop, qreal width) {
    // The bar covers 80% of the ascent and ends on the baseline: with an ascent of 30 the bar is
    // 24 high and its top is lineTop + 6, so it spans where letters stand and not their
    // descenders.
    const qreal height = metrics.ascent() * 0.8;
    const qreal top = lineTop + metrics.ascent() - height;
    return {x, top, width, height};
}

// Header label: the symbol, then the project name on one line.
qreal drawHeader(QPainter& painter, const QRectF& content, const std::string& text, const Theme& theme) {
    // Returns the header's line height so a caller can stack content below it. The icon square is
    // the ascent plus one, rounded (an ascent of 11.2 gives 12), and the text is elided to the
    // width left after the icon and the gap.
    const QFont font = headerFont();
    const QFontMetricsF metrics(font);
    const qreal height = metrics.height();
    const qreal iconSize = std::round(metrics.ascent() + 1);
    drawSymbol(painter, GlimmetViewModel::headerSymbol, theme.primary,
               QRectF(content.left(), content.top(), iconSize, height), iconSize);
    const qreal textLeft = content.left() + iconSize + labelIconGap;
    const qreal width = content.right() - textLeft;
    painter.setFont(font);
    painter.setPen(theme.primary);
    painter.drawText(QRectF(textLeft, content.top(), width, height), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(lineText(text), Qt::ElideRight, width));
    return height;
}

// Laid out from the edges: the header at the top, the caption on the last line, and the count just
// above the caption; the header's returned height is not used here.
void paintSmall(QPainter& painter, const QRectF& content, const SmallGlimmetView& view, const Theme& theme) {
    drawHeader(painter, content, view.header, theme);

    const QFont captionFont = styleFont(TextStyle::caption2);
    const QFontMetricsF captionMetrics(captionFont);
    const QRectF captionLine(content.left(), content.bottom() - captionMetrics.height(), content.width(),
                             captionMetrics.height());
    painter.setFont(captionFont);
    painter.setPen(theme.secondary);
    painter.drawText(captionLine, Qt::AlignLeft | Qt::AlignVCenter, fromUtf8(view.caption));

    const QFont font = countFont();
    const QFontMetricsF metrics(font);
    // For example, with a content bottom of 154 and a caption height of 13, the caption's top is
    // 141 and the count's top is 141 - 4 - the count font's height.
    const qreal countTop = captionLine.top() - smallSpacing - metrics.height();
    // When redacted, a bar at least as wide as "00" stands in for the count and the count text is
    // not drawn; the header and caption are still drawn.
    if (view.countRedacted) {
        const qreal width =
            std::max(metrics.horizontalAdvance(fromUtf8(view.countText)), metrics.horizontalAdvance("00"));
        drawRedaction(painter, textBarBox(metrics, content.left(), countTop, width), theme);
        return;
    }
    painter.setFont(font);
    painter.setPen(theme.primary);
    painter.drawText(QRectF(content.left(), countTop, content.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, fromUtf8(view.countText));
}

// One row from left to right: a fixed-width status frame, the number at its measured width, then
// the title, which takes whatever remains before a priority square pinned to the right edge.
void paintRow(QPainter& painter, const QRectF& line, const IssueWidgetRowView& row, bool redacted, const Theme& theme) {
    const QFont titleFont = styleFont(TextStyle::caption);
    const QFontMetricsF titleMetrics(titleFont);
    const QFont number = numberFont();
    const QFontMetricsF numberMetrics(number);
    const qreal statusSize = std::round(titleMetrics.ascent());
    const qreal prioritySize = std::round(QFontMetricsF(styleFont(TextStyle::caption2)).ascent());

    qreal x = line.left();
    const QRectF statusBox(x, line.top(), statusFrameWidth, line.height());
    x += statusFrameWidth + listSpacing;
    const qreal numberWidth = numberMetrics.horizontalAdvance(fromUtf8(row.numberText));
    const QRectF numberBox(x, line.top(), numberWidth, line.height());
    x += numberWidth + listSpacing;
    const QRectF priorityBox(line.right() - prioritySize, line.top(), prioritySize, line.height());
    // For example, on a 332-wide line from x 0: 12 + 6 for the status, a 30-wide number + 6 gives
    // x 54; a priority size of 10 puts its box at 322, so the title gets 322 - 6 - 54 = 262. When
    // the number crowds the title out, the width clamps to 0.
    const qreal titleWidth = std::max<qreal>(0, priorityBox.left() - listSpacing - x);
    const QString title = titleMetrics.elidedText(lineText(row.title), Qt::ElideRight, titleWidth);
    const QRectF titleBox(x, line.top(), titleWidth, line.height());

    // A redacted row keeps the same geometry and replaces each part with a bar: squares at 90% of
    // the symbol sizes, and text bars as wide as the number and as the elided title, the latter
    // capped by the title width.
    if (redacted) {
        const qreal side = statusSize * 0.9;
        drawRedaction(painter, QRectF(statusBox.center().x() - side / 2, statusBox.center().y() - side / 2, side, side),
                      theme);
        // Centres the number font's line height within the row; the title does the same with its
        // own metrics.
        const qreal numberTop = line.top() + (line.height() - numberMetrics.height()) / 2;
        drawRedaction(painter, textBarBox(numberMetrics, numberBox.left(), numberTop, numberWidth), theme);
        const qreal titleTop = line.top() + (line.height() - titleMetrics.height()) / 2;
        drawRedaction(painter,
                      textBarBox(titleMetrics, titleBox.left(), titleTop,
                                 std::min(titleWidth, titleMetrics.horizontalAdvance(title))),
                      theme);
        const qreal pside = prioritySize * 0.9;
        drawRedaction(painter,
                      QRectF(priorityBox.center().x() - pside / 2, priorityBox.center().y() - pside / 2, pside, pside),
                      theme);
        return;
    }

    drawSymbol(painter, row.statusSymbol, theme.named(row.statusColor), statusBox, statusSize);
    painter.setFont(number);
    painter.setPen(theme.secondary);
    painter.drawText(numberBox, Qt::AlignLeft | Qt::AlignVCenter, fromUtf8(row.numberText));
    painter.setFont(titleFont);
    painter.setPen(theme.primary);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    drawSymbol(painter, row.prioritySymbol, theme.named(row.priorityColor), priorityBox, prioritySize);
}

void paintList(QPainter& painter, const QRectF& content, const ListGlimmetView& view, const Theme& theme) {
    // The header's height plus spacing gives the divider's position.
    qreal y = content.top() + drawHeader(painter, content, view.header, theme) + listSpacing;
    painter.setPen(QPen(theme.divider, 1));
    // The +0.5 centres the 1-wide pen on a pixel row instead of splitting it across two.
    painter.drawLine(QPointF(content.left(), y + 0.5), QPointF(content.right(), y + 0.5));
    y += 1 + listSpacing;

    // A message replaces the rows entirely, centred and word-wrapped in the space below the
    // divider.
    if (view.message) {
        const QFont font = styleFont(TextStyle::caption);
        painter.setFont(font);
        painter.setPen(theme.secondary);
        painter.drawText(QRectF(content.left(), y, content.width(), content.bottom() - y),
                         Qt::AlignCenter | Qt::TextWordWrap, fromUtf8(*view.message));
        return;
    }
    // The row height is the caption line height, but never less than the status frame width.
    const qreal rowHeight = std::max(QFontMetricsF(styleFont(TextStyle::caption)).height(), statusFrameWidth);
    for (const IssueWidgetRowView& row : view.rows) {
        // The half-point tolerance lets a row that ends just past the bottom still draw; the first
        // row that does not fit ends the loop, so no later row is tried.
        if (y + rowHeight > content.bottom() + 0.5) break; // never draw past the padding
        paintRow(painter, QRectF(content.left(), y, content.width(), rowHeight), row, view.rowsRedacted, theme);
        y += rowHeight + listSpacing;
    }
}

} // namespace

// The translucent background lets the area outside the rounded card show what is behind it; the
// fixed size comes from the default model's family.
GlimmetView::GlimmetView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(familySize(model_.family));
}

void GlimmetView::setModel(GlimmetViewModel model) {
    model_ = std::move(model);
    // The size is reset before the repaint is queued because the new model may have another
    // family.
    setFixedSize(familySize(model_.family));
    update();
}

QSize GlimmetView::familySize(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::small: return {170, 170};
    case WidgetFamily::medium: return {364, 170};
    case WidgetFamily::large: return {364, 382};
    }
    // Reached only for a value outside the enum, which gets the medium size.
    return {364, 170};
}

void GlimmetView::paint(QPainter& painter, const QRectF& bounds, const GlimmetViewModel& model,
                        Platform::ColorScheme scheme) {
    const Theme theme = themeFor(scheme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The card is inset by half a point so its 1-wide border falls wholly inside the bounds.
    const QRectF card = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.background);
    painter.drawRoundedRect(card, cornerRadius, cornerRadius);

    const QRectF content = bounds.adjusted(padding, padding, -padding, -padding);
    // Any content that is not SmallGlimmetView is read as ListGlimmetView.
    if (const auto* small = std::get_if<SmallGlimmetView>(&model.content)) paintSmall(painter, content, *small, theme);
    else paintList(painter, content, std::get<ListGlimmetView>(model.content), theme);
    painter.restore();
}

QImage GlimmetView::render(const GlimmetViewModel& model, Platform::ColorScheme scheme, qreal devicePixelRatio) {
    const QSize size = familySize(model.family);
    // The image's pixels are the logical size times the ratio (a small widget at 2.0 is 340 by
    // 340); setting the ratio lets paint work in logical points, and the transparent fill keeps
    // the area outside the rounded corners clear.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, scheme);
    return image;
}

void GlimmetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour scheme is read from the widget's palette on every paint.
    paint(painter, QRectF(rect()), model_, Platform::Palette::schemeOf(palette()));
}

} // namespace Snagwell
