#pragma once

// What each widget family draws for an entry: texts, symbols, colours and
// which parts are redacted. GlimmetView only paints this.

#include "GlimmetLogic/Glimmet.h"
#include "GlimmetLogic/GlimmetEntry.h"

#include "PlatformCore/NamedColor.h"
#include "RuzezeRev/IssueEnums.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Snagwell {

struct IssueWidgetRowView {
    RuzezeRev::Uuid id;
    std::string_view statusSymbol;
    Platform::NamedColor statusColor;
    std::string numberText; // "#%03d"
    std::string title;      // verbatim, an empty title stays empty
    std::string_view prioritySymbol;
    Platform::NamedColor priorityColor;

    static IssueWidgetRowView make(const RuzezeRev::Issue& issue);
    static std::string formatNumber(std::int64_t number);
    static std::string_view statusSymbolFor(RuzezeRev::IssueStatus status);
    static Platform::NamedColor statusColorFor(RuzezeRev::IssueStatus status);
    static std::string_view prioritySymbolFor(RuzezeRev::IssuePriority priority);
    static Platform::NamedColor priorityColorFor(RuzezeRev::IssuePriority priority);
};

// The project name and the count of the entry's issues.
struct SmallGlimmetView {
    std::string header;
    std::string countText;
    std::string caption; // "open issue" or "open issues"
    bool countRedacted = false;

    static SmallGlimmetView make(const GlimmetEntry& entry);
};

// The project name and a list of rows, or one message in their place.
struct ListGlimmetView {
    std::string header;
    std::optional<std::string> message; // shown centred instead of rows
    std::vector<IssueWidgetRowView> rows;
    bool rowsRedacted = false;

    static constexpr std::string_view noFileMessage = "Open a .issues file in Snagwell to add it to the widget";
    static constexpr std::string_view noIssuesMessage = "No open issues";

    static ListGlimmetView make(const GlimmetEntry& entry, std::size_t maxItems);
};

struct GlimmetViewModel {
    static constexpr std::string_view headerSymbol = "list.bullet.clipboard";

    WidgetFamily family = WidgetFamily::medium;
    std::variant<SmallGlimmetView, ListGlimmetView> content;
    std::optional<std::string> tapURL; // none: the host's default, which opens the application

    static std::size_t maxItems(WidgetFamily family);
    static GlimmetViewModel make(const GlimmetEntry& entry, WidgetFamily family);
};

} // namespace Snagwell
