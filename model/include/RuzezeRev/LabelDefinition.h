#pragma once

#include <optional>
#include <string>

namespace RuzezeRev {

// One label of the catalog; identified by its name.
struct LabelDefinition {
    std::string name;
    std::optional<std::string> colorHex;
    std::string description;

    const std::string& id() const { return name; }
    friend bool operator==(const LabelDefinition& a, const LabelDefinition& b);
};

} // namespace RuzezeRev
