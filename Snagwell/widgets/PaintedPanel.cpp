/*
 * A widget whose colours come from a rule evaluated against its current palette on each paint, so
 * it follows palette changes without storing colours. With no radius and no border it fills its
 * rectangle plainly; otherwise it draws an antialiased rounded rectangle.
 */
#include "SnagwellWidgets/PaintedPanel.h"

#include <QPainter>

namespace Snagwell {

PaintedPanel::PaintedPanel(qreal radius, ColorRule colors, QWidget* parent)
    : QWidget(parent), radius_(radius), colors_(std::move(colors)) {}

// A 1-pixel-high line filled with the window text colour at 13% opacity and no border (a default,
// invalid QColor).
PaintedPanel* PaintedPanel::divider(QWidget* parent) {
    auto* line = new PaintedPanel(
        0,
        [](const QPalette& p) {
            return Colors{faintText(p, 0.13), {}};
        },
        parent);
    line->setObjectName("divider");
    line->setFixedHeight(1);
    return line;
}

QColor PaintedPanel::faintText(const QPalette& palette, qreal opacity) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

void PaintedPanel::paintEvent(QPaintEvent*) {
    // Without a rule, Colors is default-constructed.
    const Colors colors = colors_ ? colors_(palette()) : Colors{};
    QPainter painter(this);
    if (radius_ <= 0 && !colors.border.isValid()) {
        painter.fillRect(rect(), colors.fill);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colors.border.isValid() ? QPen(colors.border, 1) : QPen(Qt::NoPen));
    painter.setBrush(colors.fill);
    // The half-pixel inset puts the 1-pixel stroke on pixel centres, so the border stays sharp and
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

} // namespace Snagwell
