/*
 * Builds fonts for named text styles by scaling the system font and setting a weight, and picks a
 * font whose digits all share one width. Sizes follow whichever unit the base font uses, points or
 * pixels.
 */
#include "PlatformQt/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace Platform {

namespace {
struct Scale {
    double factor;
    QFont::Weight weight;
};

// Sizes relative to the body (system) font, after the usual desktop type ramp.
Scale scaleOf(TextStyle style) {
    switch (style) {
    // For example, a 10 pt system font gives title 10 × 22 / 13 ≈ 16.9 pt and footnote 10 × 10 /
    // 13 ≈ 7.7 pt.
    case TextStyle::largeTitle: return {26.0 / 13.0, QFont::Normal};
    case TextStyle::title: return {22.0 / 13.0, QFont::Normal};
    case TextStyle::title2: return {17.0 / 13.0, QFont::Normal};
    case TextStyle::title3: return {15.0 / 13.0, QFont::Normal};
    case TextStyle::headline: return {1.0, QFont::Bold};
    case TextStyle::subheadline: return {11.0 / 13.0, QFont::Normal};
    case TextStyle::body: return {1.0, QFont::Normal};
    case TextStyle::callout: return {12.0 / 13.0, QFont::Normal};
    case TextStyle::footnote: return {10.0 / 13.0, QFont::Normal};
    case TextStyle::caption: return {10.0 / 13.0, QFont::Normal};
    case TextStyle::caption2: return {10.0 / 13.0, QFont::Medium}; // the ramp sets it apart by weight
    }
    // Reached only for values outside the listed styles; they get body text.
    return {1.0, QFont::Normal};
}
} // namespace

QFont Fonts::font(TextStyle style) { return font(style, QApplication::font()); }

QFont Fonts::font(TextStyle style, const QFont& systemFont) {
    QFont result = systemFont;
    const Scale scale = scaleOf(style);
    if (systemFont.pointSizeF() > 0) result.setPointSizeF(systemFont.pointSizeF() * scale.factor);
    else if (systemFont.pixelSize() > 0) result.setPixelSize(qRound(systemFont.pixelSize() * scale.factor));
    result.setWeight(scale.weight);
    return result;
}

QFont Fonts::monospacedDigits(QFont font) {
    // Most desktop fonts already draw digits at one width; otherwise the fixed font stands in.
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('0'));
    bool tabular = true;
    // Each digit from 1 to 9 is compared with the width of 0; one mismatch marks the font as
    // proportional.
    for (char digit = '1'; digit <= '9'; ++digit)
        tabular = tabular && qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(digit)), width);
    if (tabular) return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font.pointSizeF() > 0) fixed.setPointSizeF(font.pointSizeF());
    else if (font.pixelSize() > 0) fixed.setPixelSize(font.pixelSize());
    fixed.setWeight(font.weight());
    return fixed;
}

} // namespace Platform
