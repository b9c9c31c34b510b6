/*
 * Turns an entry into what a widget draws: each issue becomes a row of symbol names, colors,
 * number and title, the small family gets a count view, and the other families get a header with
 * rows or a message. GlimmetViewModel::make picks the view by family and carries the entry's file
 * URL over as the tap target.
 */
#include "GlimmetLogic/GlimmetViewModel.h"

#include <algorithm>
#include <cstdio>

namespace Snagwell {

using Platform::NamedColor;
using RuzezeRev::IssuePriority;
using RuzezeRev::IssueStatus;

std::string IssueWidgetRowView::formatNumber(std::int64_t number) {
    char buffer[32];
    // The number is zero-padded to at least three characters: 7 gives "#007", 1234 gives "#1234",
    // and -5 gives "#-05".
    std::snprintf(buffer, sizeof buffer, "#%03lld", static_cast<long long>(number));
    return buffer;
}

std::string_view IssueWidgetRowView::statusSymbolFor(IssueStatus status) {
    switch (status) {
    case IssueStatus::open: return "circle";
    case IssueStatus::inProgress: return "clock";
    case IssueStatus::blocked: return "hand.raised.fill";
    case IssueStatus::resolved: return "checkmark.circle.fill";
    }
    // Values outside the enumerators get the same symbol and color as an open issue, just as
    // priority falls back to medium.
    return "circle";
}

NamedColor IssueWidgetRowView::statusColorFor(IssueStatus status) {
    switch (status) {
    case IssueStatus::open: return NamedColor::secondary;
    case IssueStatus::inProgress: return NamedColor::blue;
    case IssueStatus::blocked: return NamedColor::orange;
    case IssueStatus::resolved: return NamedColor::green;
    }
    return NamedColor::secondary;
}

std::string_view IssueWidgetRowView::prioritySymbolFor(IssuePriority priority) {
    switch (priority) {
    case IssuePriority::low: return "arrow.down.circle.fill";
    case IssuePriority::medium: return "equal.circle.fill";
    case IssuePriority::high: return "exclamationmark.triangle.fill";
    case IssuePriority::critical: return "exclamationmark.octagon.fill";
    }
    return "equal.circle.fill";
}

NamedColor IssueWidgetRowView::priorityColorFor(IssuePriority priority) {
    switch (priority) {
    case IssuePriority::low: return NamedColor::secondary;
    case IssuePriority::medium: return NamedColor::yellow;
    case IssuePriority::high: return NamedColor::orange;
    case IssuePriority::critical: return NamedColor::red;
    }
    return NamedColor::yellow;
}

IssueWidgetRowView IssueWidgetRowView::make(const RuzezeRev::Issue& issue) {
    // Each status and priority contributes one symbol name and one color, both taken from the
    // lookups above.
    return {issue.uuid,  statusSymbolFor(issue.status),     statusColorFor(issue.status),    formatNumber(issue.number),
            issue.title, prioritySymbolFor(issue.priority), priorityColorFor(issue.priority)};
}

SmallGlimmetView SmallGlimmetView::make(const GlimmetEntry& entry) {
    // The no-file entry is drawn like any other: its name, 0 and "open issues". The count is
    // the document's, not only the ten issues the entry carries for the lists.
    const std::size_t count = entry.openIssueCount;
    // Only a count of exactly 1 is singular, so 0 reads "0 open issues".
    return {entry.projectName, std::to_string(count), count == 1 ? "open issue" : "open issues", entry.isPlaceholder};
}

ListGlimmetView ListGlimmetView::make(const GlimmetEntry& entry, std::size_t maxItems) {
    ListGlimmetView view;
    view.header = entry.projectName;
    // The empty flag is tested first, so the no-file entry always shows its message, while a
    // loaded document with no open issues shows the no-issues message.
    if (entry.isEmpty) {
        view.message = std::string(noFileMessage);
    } else if (entry.openIssues.empty()) {
        view.message = std::string(noIssuesMessage);
    } else {
        // A medium widget with ten issues shows 3 rows, and a large one with two issues shows 2.
        const std::size_t shown = std::min(maxItems, entry.openIssues.size());
        view.rows.reserve(shown);
        for (std::size_t i = 0; i < shown; ++i) view.rows.push_back(IssueWidgetRowView::make(entry.openIssues[i]));
        // The redaction flag is set only when rows are drawn, so it follows the entry's
        // placeholder flag.
        view.rowsRedacted = entry.isPlaceholder;
    }
    return view;
}

std::size_t GlimmetViewModel::maxItems(WidgetFamily family) {
    switch (family) {
    // The small family shows no rows, only the count.
    case WidgetFamily::small: return 0;
    case WidgetFamily::large: return 8;
    case WidgetFamily::medium: return 3;
    }
    return 3;
}

GlimmetViewModel GlimmetViewModel::make(const GlimmetEntry& entry, WidgetFamily family) {
    GlimmetViewModel model;
    model.family = family;
    if (family == WidgetFamily::small) model.content = SmallGlimmetView::make(entry);
    else model.content = ListGlimmetView::make(entry, maxItems(family));
    model.tapURL = entry.fileURL;
    return model;
}

} // namespace Snagwell
