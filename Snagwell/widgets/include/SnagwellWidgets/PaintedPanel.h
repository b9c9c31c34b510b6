#pragma once

// A rounded (or square) panel whose fill and border come from the widget's
// palette at paint time, so it follows a light/dark switch without a style
// sheet (which would reset the palettes of the widgets inside it).

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <functional>

namespace Snagwell {

class PaintedPanel : public QWidget {
public:
    struct Colors {
        QColor fill;
        QColor border; // invalid: no border
    };
    using ColorRule = std::function<Colors(const QPalette&)>;

    PaintedPanel(qreal radius, ColorRule colors, QWidget* parent = nullptr);

    // A one-pixel line in a faint form of the text colour.
    static PaintedPanel* divider(QWidget* parent = nullptr);
    // The text colour at the given opacity, for faint fills and lines.
    static QColor faintText(const QPalette& palette, qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    ColorRule colors_;
};

} // namespace Snagwell
