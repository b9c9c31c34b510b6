#pragma once

#include <string>
#include <string_view>

namespace Snagwell {

// One choosable document of the widget's configuration: a stored recent
// document without its bookmark.
struct IssuesFileEntity {
    static constexpr std::string_view typeDisplayName = "Issues File";

    std::string id;          // the document's file path
    std::string displayName; // its file name without the extension

    // What the configuration shows for the entity (no subtitle, no image).
    const std::string& title() const { return displayName; }

    friend bool operator==(const IssuesFileEntity&, const IssuesFileEntity&) = default;
};

} // namespace Snagwell
