#pragma once

// Text styles that plain logic names; Platform::Fonts scales them from the system font.

namespace Platform {

enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption,
    caption2
};

} // namespace Platform
