/*
 * A QLabel drawn in the platform's secondary color, set at construction and set again on each
 * palette change that comes from outside.
 */
#include "SnagwellWidgets/SecondaryLabel.h"

#include "PlatformQt/Palette.h"

#include <QEvent>

namespace Snagwell {

SecondaryLabel::SecondaryLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { applyTint(); }

void SecondaryLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !tinting_) applyTint();
    QLabel::changeEvent(event);
}

void SecondaryLabel::applyTint() {
    // setPalette below sends its own PaletteChange; the flag keeps changeEvent from tinting again.
    tinting_ = true;
    QPalette p = palette();
    const QColor tint = Platform::Palette::color(Platform::NamedColor::secondary, p);
    p.setColor(QPalette::WindowText, tint);
    p.setColor(QPalette::Text, tint);
    setPalette(p);
    tinting_ = false;
}

} // namespace Snagwell
