#pragma once

// The named colours in light and dark forms; the scheme follows the widget's
// palette (a dark window background picks the dark forms).

#include "PlatformCore/NamedColor.h"

#include <QColor>
#include <QPalette>

namespace Platform {

enum class ColorScheme { light, dark };

struct Palette {
    static QColor color(NamedColor color, ColorScheme scheme);
    static QColor color(NamedColor color, const QPalette& palette) { return Palette::color(color, schemeOf(palette)); }
    static ColorScheme schemeOf(const QPalette& palette);
    // The application's dark window palette, for a desktop that asks for dark over a light Qt theme.
    static QPalette dark();
    // The colour `amount` of the way from `a` to `b` (0: a, 1: b), opaque: for tinted grounds and rules.
    static QColor mix(const QColor& a, const QColor& b, double amount);
};

} // namespace Platform
