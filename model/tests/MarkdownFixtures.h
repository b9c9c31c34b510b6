/*
 * Builders shared by the markdown tests: utc makes an Instant at a GMT calendar time, and issue
 * makes an open issue with a fresh uuid and all three timestamps at 2024-03-05 10:30. document
 * wraps issues in an empty model with the given preamble.
 */
#pragma once

#include "RuzezeRev/Instant.h"
#include "RuzezeRev/Issue.h"
#include "RuzezeRev/IssuesDocumentModel.h"

#include <chrono>

namespace MarkdownFixtures {

using namespace std::chrono;

inline RuzezeRev::Instant utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    // sys_days counts days in UTC, so the result does not depend on the machine's zone. Hour
    // values above 23 roll over into the next day.
    return RuzezeRev::Instant(sys_days(year(y) / month(m) / day(d)) + hours(hh) + minutes(mm) + seconds(ss));
}

inline RuzezeRev::Issue issue(std::int64_t number, std::string title,
                              RuzezeRev::IssueStatus status = RuzezeRev::IssueStatus::open) {
    RuzezeRev::Issue result;
    result.uuid = RuzezeRev::Uuid::random();
    result.number = number;
    result.title = std::move(title);
    result.status = status;
    // The time is 10:30 rather than midnight, because the export prints only the day. Tests
    // comparing a round-tripped date must first reset it to the start of the day.
    result.reported = utc(2024, 3, 5, 10, 30);
    result.createdAt = result.reported;
    result.updatedAt = result.reported;
    return result;
}

// Replaces makeEmpty's default preamble with the given text, which is empty unless passed, so
// exports start straight at "## Open".
inline RuzezeRev::IssuesDocumentModel document(std::vector<RuzezeRev::Issue> issues, std::string preamble = "") {
    RuzezeRev::IssuesDocumentModel model = RuzezeRev::IssuesDocumentModel::makeEmpty();
    model.exportSettings.preambleMarkdown = std::move(preamble);
    model.issues = std::move(issues);
    return model;
}

} // namespace MarkdownFixtures
