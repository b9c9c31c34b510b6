#pragma once

// Symbols by name ("ladybug.fill"), drawn from the vendored icons and tinted at
// draw time. Unknown names draw nothing (null pixmap / icon).
//
//   label->setPixmap(Platform::Symbols::pixmap("checkmark.circle.fill", Platform::Palette::color(NamedColor::green, palette()), 16));

#include "PlatformCore/NamedColor.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace Platform {

struct Symbols {
    static bool has(std::string_view symbolName);
    // A square pixmap of `pixelSize` logical pixels at the device pixel ratio.
    static QPixmap pixmap(std::string_view symbolName, const QColor& tint, int pixelSize, qreal devicePixelRatio = 1.0);
    static QIcon icon(std::string_view symbolName, const QColor& tint);

private:
    static QPixmap render(std::string_view symbolName, const QColor& tint, int pixelSize, qreal devicePixelRatio);
};

} // namespace Platform
