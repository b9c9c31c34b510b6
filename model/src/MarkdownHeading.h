#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace RuzezeRev {

// An issue heading of a Markdown issues log ("### #012 — Title"), read from one raw line.
struct MarkdownHeading {
    std::optional<std::int64_t> number;
    std::string_view title; // a view into the line
    bool isResolved = false;

    // Whether the raw line is an issue heading at all: it begins with "### ".
    static bool isHeadingLine(std::string_view line);
    // None when the line is no issue heading; otherwise what could be read of it.
    static std::optional<MarkdownHeading> parse(std::string_view line);
};

} // namespace RuzezeRev
