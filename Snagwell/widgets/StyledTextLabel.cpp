/*
 * Draws wrapped text that may carry inline styles and links, using one QTextLayout whose character
 * positions match the shown text one to one. setPlainText and setRuns feed setContent, which
 * stores text and runs, picks out the links, clears the selection and rebuilds the formats; layOut
 * then lays the text out lazily for a width, and heightForWidth keeps the last four widths'
 * heights. Painting, hit testing and selection all call layOut first and share anchor_ and
 * cursor_, which index the text itself.
 */
#include "StyledTextLabel.h"

#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Palette.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace Snagwell {

namespace {

using Platform::fromUtf8;

// QTextLayout breaks lines only at U+2028; each break of the text becomes one, CR LF included.
QString layoutText(const QString& text) {
    QString shown = text;
    QChar* c = shown.data();
    const qsizetype n = shown.size();
    // Each character is replaced in place, so positions in the layout stay those of text_, which
    // run, link and selection offsets rely on.
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] == u'\n') c[i] = QChar::LineSeparator;
        else if (c[i] == u'\r') c[i] = (i + 1 < n && c[i + 1] == u'\n') ? QChar(0x200B) : QChar(QChar::LineSeparator);
    }
    return shown;
}

} // namespace

StyledTextLabel::StyledTextLabel(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Click focus lets the Copy and Select All keys reach a label the user has clicked; mouse
    // tracking lets the cursor change over links.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    layout_.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
}

StyledTextLabel::~StyledTextLabel() = default;

void StyledTextLabel::setWholeWords(bool wholeWords) {
    if (wholeWords == wholeWords_) return;
    wholeWords_ = wholeWords;
    QTextOption option = layout_.textOption();
    option.setWrapMode(wholeWords ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    // The wrap mode changes where lines break, so the current layout and all cached heights are
    // dropped.
    laidOutWidth_ = -1;
    heights_.fill({-1, 0});
    updateGeometry();
    update();
}

void StyledTextLabel::setPlainText(const QString& text) { setContent(text, {}); }

void StyledTextLabel::setRuns(const std::vector<InlineRun>& runs) {
    QString text;
    std::vector<Run> styled;
    for (const InlineRun& run : runs) {
        const QString piece = fromUtf8(run.text);
        // Only styled, non-empty runs are kept, at their offset in the joined text: a plain "See "
        // followed by a strong "this" gives one run at 4, length 4.
        const bool plain = !run.emphasis && !run.strong && !run.strikethrough && !run.code && run.link.empty();
        if (!plain && !piece.isEmpty())
            styled.push_back({static_cast<int>(text.size()), static_cast<int>(piece.size()), run});
        text += piece;
    }
    setContent(std::move(text), std::move(styled));
}

void StyledTextLabel::setContent(QString text, std::vector<Run> runs) {
    // Unchanged text and runs keep the current layout and selection as they are.
    const bool same = text == text_ && runs.size() == runs_.size() &&
                      std::equal(runs.begin(), runs.end(), runs_.begin(), [](const Run& a, const Run& b) {
                          return a.start == b.start && a.length == b.length && a.style == b.style;
                      });
    if (same) return;
    text_ = std::move(text);
    runs_ = std::move(runs);
    links_.clear();
    for (const Run& run : runs_)
        if (!run.style.link.empty()) links_.push_back({run.start, run.length, run.style.link});
    // links_ was refilled, so a pointer to a pressed link would dangle; the old selection offsets
    // may no longer fit the new text.
    pressedLink_ = nullptr;
    anchor_ = cursor_ = -1;
    layout_.setText(layoutText(text_));
    rebuildFormats();
    laidOutWidth_ = -1;
    updateGeometry();
    update();
}

void StyledTextLabel::rebuildFormats() {
    formats_.clear();
    // Colors and the monospace family are read here, so a palette or font change has to run this
    // again.
    const QColor secondary = Platform::Palette::color(Platform::NamedColor::secondary, palette());
    QColor codeBackground = secondary;
    // Code runs get a faint background of the secondary color, at 16 percent opacity.
    codeBackground.setAlphaF(0.16f);
    const QColor linkColor = palette().color(QPalette::Link);
    const QString monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (const Run& run : runs_) {
        QTextCharFormat format;
        if (run.style.strong) format.setFontWeight(QFont::Bold);
        if (run.style.emphasis) format.setFontItalic(true);
        if (run.style.strikethrough) format.setFontStrikeOut(true);
        if (run.style.code) {
            format.setFontFamilies({monospace});
            format.setFontFixedPitch(true);
            format.setBackground(codeBackground);
        }
        if (!run.style.link.empty()) {
            format.setForeground(linkColor);
            format.setFontUnderline(true);
        }
        formats_.push_back({run.start, run.length, format});
    }
    layout_.setFormats(formats_);
    layout_.setFont(font());
    // Formats and font change how lines wrap, so the laid-out width and every cached height are
    // invalidated.
    laidOutWidth_ = -1;
    heights_.fill({-1, 0});
}

int StyledTextLabel::layOut(int width) const {
    // Widths below 1 are laid out as 1, the same clamp heightForWidth looks up.
    width = std::max(width, 1);
    if (width == laidOutWidth_) return height_;
    qreal y = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_.endLayout();
    laidOutWidth_ = width;
    // Empty text reports a height of 0, whatever line heights the layout gave.
    height_ = text_.isEmpty() ? 0 : static_cast<int>(std::ceil(y));
    // The heights cache is a ring of four: after widths 300, 310, 320 and 330, laying out 340
    // overwrites the entry for 300.
    heights_[nextHeight_] = {width, height_};
    nextHeight_ = (nextHeight_ + 1) % heights_.size();
    return height_;
}

int StyledTextLabel::heightForWidth(int width) const {
    // Layouts ask for several widths while they settle; each is laid out once per text.
    for (const auto& [cachedWidth, height] : heights_)
        if (cachedWidth == std::max(width, 1)) return height;
    // A miss lays the text out at the asked width, which the next paint lays out again if the
    // label's own width differs.
    return layOut(width);
}

QSize StyledTextLabel::sizeHint() const {
    // The size it last had: asking for the hint lays nothing out (the height comes from heightForWidth).
    if (laidOutWidth_ > 0) return {laidOutWidth_, height_};
    // Before any layout, about sixty average characters wide and one line tall, or 0 tall when
    // empty.
    return {fontMetrics().averageCharWidth() * 60, text_.isEmpty() ? 0 : fontMetrics().height()};
}

QSize StyledTextLabel::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 4, text_.isEmpty() ? 0 : fontMetrics().height()};
}

bool StyledTextLabel::overflows(const QTextLine& line) const {
    // Only whole-word wrapping can leave a line wider than the label; otherwise long words break.
    return wholeWords_ && line.naturalTextWidth() > width();
}

QString StyledTextLabel::lineText(const QTextLine& line) const {
    // Trailing spaces are dropped, then an overflowing line is elided to the label's width.
    QString text = text_.mid(line.textStart(), line.textLength());
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    if (overflows(line)) text = QFontMetrics(font()).elidedText(text, Qt::ElideRight, width());
    return text;
}

QStringList StyledTextLabel::shownLines() const {
    layOut(width());
    QStringList lines;
    for (int i = 0; i < layout_.lineCount(); ++i) lines << lineText(layout_.lineAt(i));
    return lines;
}

void StyledTextLabel::paintEvent(QPaintEvent* event) {
    layOut(width());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QList<QTextLayout::FormatRange> selections;
    // The selection is drawn as an extra format range from its lower end, as long as anchor and
    // cursor differ.
    if (anchor_ >= 0 && cursor_ != anchor_) {
        QTextCharFormat selected;
        selected.setBackground(palette().brush(QPalette::Highlight));
        selected.setForeground(palette().brush(QPalette::HighlightedText));
        const int start = std::min(anchor_, cursor_);
        selections.push_back({start, std::abs(cursor_ - anchor_), selected});
    }
    // Lines too wide for the label are drawn cut short below; the layout draws the rest.
    QRegion clip(event->rect());
    std::vector<QTextLine> cut;
    for (int i = 0; wholeWords_ && i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        if (!overflows(line)) continue;
        cut.push_back(line);
        // Each overflowing line's rectangle is cut from the clip, so the layout does not draw the
        // too-long word under its elided form.
        clip -= line.rect().toAlignedRect();
    }
    if (!cut.empty()) painter.setClipRegion(clip);
    // Lines outside the exposed rectangle are skipped.
    layout_.draw(&painter, QPointF(0, 0), selections, QRectF(event->rect()));
    painter.setClipping(false);
    // The cut lines are drawn at their baseline with the painter's pen and font, so they show no
    // run styles or selection.
    for (const QTextLine& line : cut) painter.drawText(QPointF(0, line.y() + line.ascent()), lineText(line));
}

void StyledTextLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Formats hold palette colors and the layout holds the font, so both are rebuilt before the
    // geometry is updated.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        rebuildFormats();
        updateGeometry();
        update();
    }
}

int StyledTextLabel::positionAt(const QPoint& point) const {
    layOut(width());
    const int count = layout_.lineCount();
    if (count == 0) return 0;
    // Lines are stacked in order; find the one at this height.
    int low = 0, high = count - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (layout_.lineAt(mid).y() <= point.y()) low = mid;
        else high = mid - 1;
    }
    const QTextLine line = layout_.lineAt(low);
    // Above the first line the position is that line's start; below the last line it is the end of
    // the text.
    if (point.y() < line.y()) return line.textStart();
    if (low == count - 1 && point.y() > line.y() + line.height()) return static_cast<int>(text_.size());
    return line.xToCursor(point.x());
}

const StyledTextLabel::Link* StyledTextLabel::linkAt(const QPoint& point) const {
    if (links_.empty()) return nullptr;
    layOut(width());
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        if (point.y() < line.y() || point.y() >= line.y() + line.height()) continue;
        // Points beside the drawn text of their line hit no link, even where the line's box
        // extends further.
        if (point.x() < 0 || point.x() >= line.naturalTextWidth()) return nullptr;
        // CursorOnCharacter gives the character under the point, not the nearest gap, so a link's
        // last character still counts.
        const int at = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
        for (const Link& link : links_)
            if (at >= link.start && at < link.start + link.length) return &link;
        return nullptr;
    }
    return nullptr;
}

void StyledTextLabel::activateLink(std::size_t index) {
    if (index < links_.size() && onLink_) onLink_(links_[index].url);
}

void StyledTextLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A press puts anchor and cursor at the same spot, so nothing is selected until the mouse
    // moves.
    anchor_ = cursor_ = positionAt(event->position().toPoint());
    dragged_ = false;
    pressedLink_ = linkAt(event->position().toPoint());
    update();
}

void StyledTextLabel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton && anchor_ >= 0) {
        const int at = positionAt(point);
        if (at != cursor_) {
            cursor_ = at;
            // Once the drag has moved off the anchor it stays a drag, even if it comes back.
            dragged_ = dragged_ || cursor_ != anchor_;
            update();
        }
    }
    setCursor(linkAt(point) ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void StyledTextLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const Link* link = linkAt(event->position().toPoint());
    // A link opens only on a click that did not drag and was released on the same link it was
    // pressed on.
    if (!dragged_ && link && link == pressedLink_) {
        pressedLink_ = nullptr;
        const std::string url = link->url; // the handler may change this label
        if (onLink_) onLink_(url);
        return;
    }
    pressedLink_ = nullptr;
}

QString StyledTextLabel::selectedText() const {
    // Offsets are in text_, so a selection spanning a CR LF copies both characters.
    if (anchor_ < 0 || cursor_ == anchor_) return {};
    return text_.mid(std::min(anchor_, cursor_), std::abs(cursor_ - anchor_));
}

void StyledTextLabel::selectAll() {
    anchor_ = 0;
    cursor_ = static_cast<int>(text_.size());
    update();
}

void StyledTextLabel::copySelection() const {
    const QString selected = selectedText();
    if (!selected.isEmpty()) QApplication::clipboard()->setText(selected);
}

void StyledTextLabel::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) return copySelection();
    if (event->matches(QKeySequence::SelectAll)) return selectAll();
    QWidget::keyPressEvent(event);
}

void StyledTextLabel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Copy"), this, [this] { copySelection(); });
    // Copy is offered only while something is selected; Select All always is.
    copy->setEnabled(!selectedText().isEmpty());
    menu.addAction(QStringLiteral("Select All"), this, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void StyledTextLabel::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The context menu takes the focus for a moment; the selection stays for its Copy.
    if (event->reason() != Qt::PopupFocusReason && anchor_ >= 0) {
        anchor_ = cursor_ = -1;
        update();
    }
}

} // namespace Snagwell
