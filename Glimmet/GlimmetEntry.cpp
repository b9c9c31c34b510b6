/*
 * Builds the fixed entries a widget shows before or instead of real data (a three-issue sample, a
 * no-file entry and a fallback that carries only a name) and turns an absolute path into the file
 * URL a tap opens.
 */
#include "GlimmetLogic/GlimmetEntry.h"

#include "PlatformCore/PercentEncoding.h"

namespace Snagwell {

namespace {

// Every sample issue gets a fresh random uuid, and all three of its times are the same instant.
RuzezeRev::Issue sampleIssue(std::int64_t number, std::string title, RuzezeRev::IssueType type,
                             RuzezeRev::IssuePriority priority, RuzezeRev::IssueStatus status, RuzezeRev::Instant now) {
    RuzezeRev::Issue issue;
    issue.uuid = RuzezeRev::Uuid::random();
    issue.number = number;
    issue.title = std::move(title);
    issue.type = type;
    issue.priority = priority;
    issue.status = status;
    issue.reported = now;
    issue.createdAt = now;
    issue.updatedAt = now;
    return issue;
}

// Unreserved characters and the separator stay; every other byte is escaped.
bool keptInPath(unsigned char c) { return Platform::PercentEncoding::isUnreserved(c) || c == '/'; }

} // namespace

GlimmetEntry GlimmetEntry::placeholder(RuzezeRev::Instant now) {
    using namespace RuzezeRev;
    // The count of 3 matches the three sample rows, and with no file URL the sample points at no
    // document.
    return {now,
            "My Project",
            {sampleIssue(1, "Fix login button tap area", IssueType::bug, IssuePriority::high, IssueStatus::open, now),
             sampleIssue(2, "Add dark mode support", IssueType::feature, IssuePriority::medium, IssueStatus::inProgress,
                         now),
             sampleIssue(3, "Update dependencies", IssueType::task, IssuePriority::low, IssueStatus::open, now)},
            true,
            false,
            std::nullopt,
            3};
}

GlimmetEntry GlimmetEntry::noFile(RuzezeRev::Instant now) {
    // The count is left at its default, and the entry carries no issues and no URL.
    return {now, "No file selected", {}, false, true, std::nullopt};
}

GlimmetEntry GlimmetEntry::fallback(std::string displayName, RuzezeRev::Instant now) {
    // Used when a bookmarked document's data cannot be read or decoded: the name still shows, with
    // no issues.
    return {now, std::move(displayName), {}, false, false, std::nullopt};
}

std::optional<std::string> GlimmetEntry::fileURLForPath(std::string_view path) {
    if (!path.starts_with('/')) return std::nullopt;
    return "file://" + Platform::PercentEncoding::encode(path, keptInPath);
}

} // namespace Snagwell
