#pragma once

// Text styles as fonts scaled from the system font (body = the system font).

#include "PlatformCore/TextStyle.h"

#include <QFont>

namespace Platform {

struct Fonts {
    static QFont font(TextStyle style);
    static QFont font(TextStyle style, const QFont& systemFont);
    // The font with tabular (equal-width) digits.
    static QFont monospacedDigits(QFont font);
};

} // namespace Platform
