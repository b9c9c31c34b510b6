/*
 * Supplies the colours the Qt interface draws with: a lightness test that sorts a palette into
 * dark or light, a fixed colour per named colour for either scheme, a complete dark QPalette, and
 * a linear blend of two colours. schemeOf reads only the Window role, so a palette built by dark()
 * reports the dark scheme, and color() then picks its dark variants. No function here keeps state
 * between calls.
 */
#include "PlatformQt/Palette.h"

namespace Platform {

ColorScheme Palette::schemeOf(const QPalette& palette) {
    // Lightness below one half counts as dark, and 0.5 or above as light. The window colour dark()
    // sets, with channels 0x24, 0x24 and 0x27, has lightness of about 0.15, so it reads as dark.
    return palette.color(QPalette::Window).lightnessF() < 0.5 ? ColorScheme::dark : ColorScheme::light;
}

QColor Palette::color(NamedColor color, ColorScheme scheme) {
    const bool dark = scheme == ColorScheme::dark;
    // Each named colour has one variant per scheme, and any scheme other than dark gets the light
    // one.
    switch (color) {
    case NamedColor::primary: return dark ? QColor(0xF2, 0xF2, 0xF7) : QColor(0x1C, 0x1C, 0x1E);
    case NamedColor::secondary: return dark ? QColor(0x98, 0x98, 0x9F) : QColor(0x6E, 0x6E, 0x73);
    case NamedColor::red: return dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xE0, 0x2E, 0x24);
    case NamedColor::orange: return dark ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xE8, 0x7D, 0x00);
    case NamedColor::yellow: return dark ? QColor(0xFF, 0xD6, 0x0A) : QColor(0xC9, 0x9A, 0x00);
    case NamedColor::green: return dark ? QColor(0x30, 0xD1, 0x58) : QColor(0x24, 0xA1, 0x48);
    case NamedColor::mint: return dark ? QColor(0x63, 0xE6, 0xE2) : QColor(0x00, 0xA8, 0xA0);
    case NamedColor::teal: return dark ? QColor(0x40, 0xC8, 0xE0) : QColor(0x1C, 0x9A, 0xB0);
    case NamedColor::cyan: return dark ? QColor(0x64, 0xD2, 0xFF) : QColor(0x1E, 0x9F, 0xD8);
    case NamedColor::blue: return dark ? QColor(0x0A, 0x84, 0xFF) : QColor(0x00, 0x6E, 0xE6);
    case NamedColor::indigo: return dark ? QColor(0x5E, 0x5C, 0xE6) : QColor(0x50, 0x4E, 0xCC);
    case NamedColor::purple: return dark ? QColor(0xBF, 0x5A, 0xF2) : QColor(0x9A, 0x3F, 0xC8);
    case NamedColor::pink: return dark ? QColor(0xFF, 0x37, 0x5F) : QColor(0xE6, 0x2A, 0x50);
    case NamedColor::brown: return dark ? QColor(0xAC, 0x8E, 0x68) : QColor(0x8E, 0x70, 0x4C);
    case NamedColor::gray: return dark ? QColor(0x8E, 0x8E, 0x93) : QColor(0x80, 0x80, 0x86);
    }
    // Reached for a value the switch does not list, such as one cast from an integer. It falls
    // back to plain white on dark and black on light.
    return dark ? Qt::white : Qt::black;
}

QPalette Palette::dark() {
    QPalette p;
    // dim serves both for placeholder text and, further down, for disabled text.
    const QColor window(0x24, 0x24, 0x27), base(0x1C, 0x1C, 0x1F), text(0xEE, 0xEE, 0xF0), dim(0x80, 0x80, 0x86);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x37));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dim);
    p.setColor(QPalette::Mid, QColor(0x3A, 0x3A, 0x3E));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x44));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1A));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4C));
    p.setColor(QPalette::Link, QColor(0x6C, 0xB4, 0xFF));
    p.setColor(QPalette::LinkVisited, QColor(0xB4, 0x8C, 0xFF));
    // setColor without a group sets every group, so only the Disabled group of these three text
    // roles is overridden here. Active and inactive text keep the bright colour.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dim);
    return p;
}

QColor Palette::mix(const QColor& a, const QColor& b, double amount) {
    // Blends each channel in floating point: amount 0 gives a, 1 gives b, and 0.5 the midpoint. A
    // red of 0.2 towards 0.6 at amount 0.25 gives 0.3. Alpha is not blended, so the result is
    // opaque.
    const auto between = [amount](float from, float to) { return static_cast<float>(from + (to - from) * amount); };
    return QColor::fromRgbF(between(a.redF(), b.redF()), between(a.greenF(), b.greenF()),
                            between(a.blueF(), b.blueF()));
}

} // namespace Platform
