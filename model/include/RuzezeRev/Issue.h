/*
 * Declares the record of one issue: its identity and number, its classification through the enums,
 * people, dates, free text, and lists of comments, relations and remote links. A
 * default-constructed issue is an open task of medium priority with number 0. Optional fields stay
 * empty until set. Equality is declared field by field.
 */
#pragma once

#include "RuzezeRev/Comment.h"
#include "RuzezeRev/Instant.h"
#include "RuzezeRev/IssueEnums.h"
#include "RuzezeRev/Relation.h"
#include "RuzezeRev/RemoteLink.h"
#include "RuzezeRev/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RuzezeRev {

// One issue of a project; identified by `uuid`. No rule is kept between fields.
struct Issue {
    Uuid uuid;
    // 0 until a number is assigned; `IssuesDocumentModel::nextNumber` gives the next free one.
    std::int64_t number = 0;
    std::string title;
    IssueType type = IssueType::task;
    IssuePriority priority = IssuePriority::medium;
    IssueStatus status = IssueStatus::open;
    // Empty when no kind is set; no status rule ties it to `status`.
    std::optional<ResolutionKind> resolutionKind;
    std::vector<std::string> labels;
    std::vector<std::string> assignees;
    std::optional<std::string> milestone;
    std::string area;
    std::optional<double> estimate;
    std::string reportedBy;
    Instant reported;
    Instant createdAt;
    Instant updatedAt;
    // Empty when the issue has no close time; no rule ties it to `status`.
    std::optional<Instant> closedAt;
    std::string description;
    std::vector<std::string> stepsToReproduce;
    std::string environment;
    std::string notes;
    std::string resolution;
    std::vector<Comment> comments;
    std::vector<Relation> relations;
    std::vector<RemoteLink> remoteLinks;

    const Uuid& id() const { return uuid; }
    // Only `resolved` counts here; `inProgress` and `blocked` remain unresolved.
    bool isResolved() const { return status == IssueStatus::resolved; }

    // Field by field; a NaN estimate equals nothing, itself included.
    friend bool operator==(const Issue& a, const Issue& b);
};

} // namespace RuzezeRev
