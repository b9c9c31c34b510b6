/*
 * Copies the five fields a list row shows, so differsFrom can tell whether a changed issue needs
 * the row rebuilt; changes to any other field do not count.
 */
#include "SnagwellViews/IssueRowView.h"

#include <cinttypes>
#include <cstdio>

namespace Snagwell {

IssueRowView::IssueRowView(const RuzezeRev::Issue& issue)
    : uuid(issue.uuid), number(issue.number), title(issue.title), type(issue.type), priority(issue.priority) {}

std::string IssueRowView::titleText() const { return title.empty() ? std::string("Untitled") : title; }

std::string IssueRowView::typeAccessibilityLabel() const { return std::string(RuzezeRev::displayName(type)); }

std::string IssueRowView::priorityAccessibilityLabel() const {
    return "Priority " + std::string(RuzezeRev::displayName(priority));
}

bool IssueRowView::differsFrom(const RuzezeRev::Issue& issue) const {
    return issue.uuid != uuid || issue.number != number || issue.type != type || issue.priority != priority ||
           issue.title != title;
}

// Same three-digit padding as the detail view's number: 42 gives "#042".
std::string IssueRowView::formatNumber(std::int64_t number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "#%03" PRId64, number);
    return buffer;
}

} // namespace Snagwell
