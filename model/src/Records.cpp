// Field-by-field equality of the records; texts compare under canonical equivalence.
#include "RuzezeRev/AzureDevOpsIntegration.h"
#include "RuzezeRev/Comment.h"
#include "RuzezeRev/ExportSettings.h"
#include "RuzezeRev/GitHubIntegration.h"
#include "RuzezeRev/Issue.h"
#include "RuzezeRev/LabelDefinition.h"
#include "RuzezeRev/Milestone.h"
#include "RuzezeRev/Person.h"
#include "RuzezeRev/ProjectInfo.h"
#include "RuzezeRev/RemoteLink.h"
#include "RuzezeRev/TextRules.h"

#include <algorithm>

namespace RuzezeRev {

namespace {

// Texts compare under NFC, so precomposed "é" and "e" followed by U+0301 are the same text
// although their bytes differ.
bool sameText(const std::string& a, const std::string& b) { return TextRules::canonicallyEqual(a, b); }

// When one side is absent and the other present, they differ. Two absent values are equal, and two
// present ones compare as texts.
bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || sameText(*a, *b);
}

bool sameTexts(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Both ends are passed, so lists of different lengths are unequal. Order counts: ["a", "b"]
    // does not equal ["b", "a"].
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return sameText(x, y); });
}

// Both absent, or both present and numerically equal: NaN equals nothing, 0 equals -0.
bool sameEstimate(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) return false;
    // An estimate of NaN therefore makes an issue unequal even to itself.
    return !a || *a == *b;
}

} // namespace

bool operator==(const AzureDevOpsIntegration& a, const AzureDevOpsIntegration& b) {
    // Each field compares under canonical equivalence through the sameText overload that matches
    // its type.
    return sameText(a.organization, b.organization) && sameText(a.project, b.project) && sameText(a.team, b.team) &&
           sameText(a.areaPath, b.areaPath) && sameText(a.iterationPath, b.iterationPath) &&
           sameText(a.defaultWorkItemType, b.defaultWorkItemType);
}

bool operator==(const GitHubIntegration& a, const GitHubIntegration& b) {
    // The default labels and assignees compare as ordered lists, element by element.
    return sameText(a.owner, b.owner) && sameText(a.repository, b.repository) &&
           sameTexts(a.defaultLabels, b.defaultLabels) && sameTexts(a.defaultAssignees, b.defaultAssignees) &&
           sameText(a.defaultMilestone, b.defaultMilestone);
}

bool operator==(const LabelDefinition& a, const LabelDefinition& b) {
    return sameText(a.name, b.name) && sameText(a.colorHex, b.colorHex) && sameText(a.description, b.description);
}

bool operator==(const Milestone& a, const Milestone& b) {
    // The due date and the closed flag compare with their own ==, with no text rule.
    return sameText(a.name, b.name) && a.dueOn == b.dueOn && a.isClosed == b.isClosed;
}

bool operator==(const Person& a, const Person& b) {
    return sameText(a.handle, b.handle) && sameText(a.displayName, b.displayName) && sameText(a.email, b.email);
}

bool operator==(const ProjectInfo& a, const ProjectInfo& b) {
    // The id compares exactly; only the name and summary follow the text rule.
    return a.id == b.id && sameText(a.name, b.name) && sameText(a.summary, b.summary);
}

bool operator==(const ExportSettings& a, const ExportSettings& b) {
    return sameText(a.preambleMarkdown, b.preambleMarkdown);
}

bool operator==(const Comment& a, const Comment& b) {
    // The id and creation time compare exactly, while the author and body compare canonically.
    return a.id == b.id && sameText(a.author, b.author) && a.createdAt == b.createdAt && sameText(a.body, b.body);
}

bool operator==(const RemoteLink& a, const RemoteLink& b) {
    // The provider compares through RemoteProvider's ==, which is canonical on its raw value. The
    // url compares through Url's ==, which is byte for byte.
    return a.provider == b.provider && sameText(a.identifier, b.identifier) && a.url == b.url &&
           a.lastSyncedAt == b.lastSyncedAt && a.remoteUpdatedAt == b.remoteUpdatedAt;
}

bool operator==(const Issue& a, const Issue& b) {
    // Comments and remote links compare with ==, which for Comment and RemoteLink records uses the
    // overloads in this file. The estimate goes through sameEstimate, so NaN never matches.
    return a.uuid == b.uuid && a.number == b.number && sameText(a.title, b.title) && a.type == b.type &&
           a.priority == b.priority && a.status == b.status && a.resolutionKind == b.resolutionKind &&
           sameTexts(a.labels, b.labels) && sameTexts(a.assignees, b.assignees) && sameText(a.milestone, b.milestone) &&
           sameText(a.area, b.area) && sameEstimate(a.estimate, b.estimate) && sameText(a.reportedBy, b.reportedBy) &&
           a.reported == b.reported && a.createdAt == b.createdAt && a.updatedAt == b.updatedAt &&
           a.closedAt == b.closedAt && sameText(a.description, b.description) &&
           sameTexts(a.stepsToReproduce, b.stepsToReproduce) && sameText(a.environment, b.environment) &&
           sameText(a.notes, b.notes) && sameText(a.resolution, b.resolution) && a.comments == b.comments &&
           a.relations == b.relations && a.remoteLinks == b.remoteLinks;
}

} // namespace RuzezeRev
