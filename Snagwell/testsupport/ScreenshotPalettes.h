#pragma once

// The light and the dark palette that the review screenshots are taken in.

#include "PlatformQt/Palette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace ScreenshotPalettes {

// The application's own dark palette, the one a desktop that asks for dark gets.
inline QPalette dark() { return Platform::Palette::dark(); }

inline QPalette light() {
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xF6, 0xF5, 0xF4));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    return p;
}

} // namespace ScreenshotPalettes
