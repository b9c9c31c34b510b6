#pragma once

#include "RuzezeRev/Instant.h"
#include "RuzezeRev/Issue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

// One timeline entry: what a placed widget draws until the next one arrives.
struct GlimmetEntry {
    static constexpr std::size_t maximumIssues = 10;

    RuzezeRev::Instant date;
    std::string projectName;
    std::vector<RuzezeRev::Issue> openIssues; // at most ten, document order
    bool isPlaceholder = false;               // sample data, drawn redacted
    bool isEmpty = false;                     // no document chosen, or no longer stored
    std::optional<std::string> fileURL;       // the tap target
    // All the document's open issues, also those beyond the ten in `openIssues`: the small family shows it.
    std::size_t openIssueCount = 0;

    // Sample data for the gallery and for widgets still loading; new issues on every call.
    static GlimmetEntry placeholder(RuzezeRev::Instant now);
    static GlimmetEntry noFile(RuzezeRev::Instant now);
    // A stored document whose cached bytes are missing or unreadable.
    static GlimmetEntry fallback(std::string displayName, RuzezeRev::Instant now);

    // "file://" and the percent-encoded path; none for a path that is not absolute,
    // which names no file the system could open.
    static std::optional<std::string> fileURLForPath(std::string_view path);

    friend bool operator==(const GlimmetEntry&, const GlimmetEntry&) = default;
};

} // namespace Snagwell
