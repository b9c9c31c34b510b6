#pragma once

// The named colours that plain logic may ask for; the Qt layer (Platform::Palette)
// turns them into light or dark colours at draw time.

#include <optional>
#include <string_view>

namespace Platform {

enum class NamedColor {
    primary,
    secondary,
    red,
    orange,
    yellow,
    green,
    mint,
    teal,
    cyan,
    blue,
    indigo,
    purple,
    pink,
    brown,
    gray
};

std::string_view colorName(NamedColor color);
std::optional<NamedColor> namedColorFromName(std::string_view name);

} // namespace Platform
