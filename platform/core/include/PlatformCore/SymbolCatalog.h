#pragma once

// The symbol names the application draws ("ladybug.fill", "checkmark.circle", ...)
// and the vendored icon each one is drawn with. Qt drawing: Platform::Symbols.

#include <optional>
#include <string_view>
#include <vector>

namespace Platform {

struct SymbolCatalog {
    // The icon file's base name (resources/icons/<name>.svg), or none for an unknown symbol.
    static std::optional<std::string_view> iconName(std::string_view symbolName);
    // Every mapped symbol name, in a fixed order.
    static const std::vector<std::string_view>& symbolNames();
};

} // namespace Platform
