#pragma once

// A wrapped, selectable text of the detail pane, plain or with inline Markdown
// styles. It is laid out once per width with one QTextLayout (no rich-text
// document to build) and paints only the lines that an update exposes, so
// showing another issue costs little more than the text itself. The user can
// select and copy the text and click its links.

#include "SnagwellMarkdown/InlineMarkdown.h"

#include <QTextLayout>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Snagwell {

class StyledTextLabel final : public QWidget {
    Q_OBJECT // so that tests and tools find these labels by type

        public : explicit StyledTextLabel(QWidget* parent = nullptr);
    ~StyledTextLabel() override;

    // Lines break only between words; a word longer than the line is cut short
    // with "…" instead of being broken (off by default: long words break anywhere).
    void setWholeWords(bool wholeWords);
    void setPlainText(const QString& text);
    // Styled runs; a run with a link is drawn as a link and opens through the handler.
    void setRuns(const std::vector<InlineRun>& runs);
    // What is shown, without styles.
    const QString& text() const { return text_; }
    bool isStyled() const { return !formats_.empty(); }

    std::size_t linkCount() const { return links_.size(); }
    void setOnLinkActivated(std::function<void(const std::string& url)> action) { onLink_ = std::move(action); }
    // As a click on the link does.
    void activateLink(std::size_t index);
    // The selected part of the text, as Copy puts it on the clipboard.
    QString selectedText() const;
    void selectAll();
    // The lines as drawn at the label's width, without their line breaks.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Link {
        int start;
        int length;
        std::string url;
    };
    struct Run {
        int start;
        int length;
        InlineRun style;
    };

    void setContent(QString text, std::vector<Run> runs);
    void rebuildFormats();
    // Lays the text out for `width` unless it already is; returns the height.
    int layOut(int width) const;
    // A line wider than the label: only with whole words, where it holds one long word.
    bool overflows(const QTextLine& line) const;
    QString lineText(const QTextLine& line) const;
    int positionAt(const QPoint& point) const;
    const Link* linkAt(const QPoint& point) const;
    void copySelection() const;

    QString text_;
    std::vector<Run> runs_;
    std::vector<Link> links_;
    QList<QTextLayout::FormatRange> formats_;
    std::function<void(const std::string&)> onLink_;
    bool wholeWords_ = false;

    mutable QTextLayout layout_;
    mutable int laidOutWidth_ = -1;
    mutable int height_ = 0;
    mutable std::array<std::pair<int, int>, 4> heights_{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}}; // width, height
    mutable std::size_t nextHeight_ = 0;

    int anchor_ = -1; // selection: where the drag started and where it is now
    int cursor_ = -1;
    bool dragged_ = false;
    const Link* pressedLink_ = nullptr;
};

} // namespace Snagwell
