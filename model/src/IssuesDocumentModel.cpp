/*
 * Builds a fresh model and answers queries over its issues: the next free number, the open and
 * resolved subsets, lookup by UUID, and member-wise equality.
 */
#include "RuzezeRev/IssuesDocumentModel.h"

#include <algorithm>
#include <limits>

namespace RuzezeRev {

IssuesDocumentModel IssuesDocumentModel::makeEmpty() {
    IssuesDocumentModel model;
    model.schemaVersion = 1;
    // Each empty model gets a new random project id, and its name and summary start empty.
    model.project = ProjectInfo{Uuid::random(), {}, {}};
    return model;
}

// An empty list gives 1; otherwise the result is the largest number plus one, e.g. numbers 3, 7
// and 5 give 8.
std::int64_t IssuesDocumentModel::nextNumber() const {
    if (issues.empty()) return 1;
    const auto largest = std::max_element(issues.begin(), issues.end(), [](const Issue& a, const Issue& b) {
                             return a.number < b.number;
                         })->number;
    // No number follows the largest one; repeating it is harmless since numbers need not be unique.
    if (largest == std::numeric_limits<std::int64_t>::max()) return largest;
    return largest + 1;
}

// The pointers point into `issues` and stay valid only while that vector is not reallocated.
std::vector<const Issue*> IssuesDocumentModel::openIssues() const {
    std::vector<const Issue*> result;
    for (const Issue& issue : issues)
        if (!issue.isResolved()) result.push_back(&issue);
    return result;
}

std::vector<const Issue*> IssuesDocumentModel::resolvedIssues() const {
    std::vector<const Issue*> result;
    for (const Issue& issue : issues)
        if (issue.isResolved()) result.push_back(&issue);
    return result;
}

// A linear search: with duplicate UUIDs the first in list order wins, and no match gives nullptr.
const Issue* IssuesDocumentModel::issueWithID(const Uuid& id) const {
    const auto found = std::find_if(issues.begin(), issues.end(), [&](const Issue& issue) { return issue.uuid == id; });
    return found == issues.end() ? nullptr : &*found;
}

bool operator==(const IssuesDocumentModel& a, const IssuesDocumentModel& b) {
    return a.schemaVersion == b.schemaVersion && a.project == b.project && a.integrations == b.integrations &&
           a.labels == b.labels && a.milestones == b.milestones && a.people == b.people &&
           a.exportSettings == b.exportSettings && a.issues == b.issues;
}

} // namespace RuzezeRev
