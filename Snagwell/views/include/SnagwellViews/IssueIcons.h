#pragma once

// The symbol and tint that show an issue's type, priority and status beside
// its text; shared by the sidebar row and the detail pane.

#include "PlatformCore/NamedColor.h"
#include "RuzezeRev/IssueEnums.h"

#include <string_view>

namespace Snagwell {

struct IssueIcon {
    std::string_view symbol;
    Platform::NamedColor tint;

    friend bool operator==(const IssueIcon&, const IssueIcon&) = default;
};

struct IssueIcons {
    static IssueIcon type(RuzezeRev::IssueType type);
    static IssueIcon priority(RuzezeRev::IssuePriority priority);
    static IssueIcon status(RuzezeRev::IssueStatus status);

    // Overloads by argument type, for generic callers.
    static IssueIcon icon(RuzezeRev::IssueType value) { return type(value); }
    static IssueIcon icon(RuzezeRev::IssuePriority value) { return priority(value); }
    static IssueIcon icon(RuzezeRev::IssueStatus value) { return status(value); }
};

} // namespace Snagwell
