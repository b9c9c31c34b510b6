/*
 * Shared builders for model tests: a UUID from a literal, instants offset from one fixed moment,
 * and a two-issue document that sets every field. Equality tests copy the full document and change
 * one field at a time.
 */
#pragma once

#include <RuzezeRev/IssuesDocumentModel.h>

#include <chrono>
#include <string>

namespace ModelFixtures {

using namespace RuzezeRev;
using namespace std::chrono_literals;

// Dereferences the result of fromString without a check, so the text must be a well-formed UUID.
inline Uuid uuid(const char* text) { return *Uuid::fromString(text); }

// 2025-01-15T14:30:00Z plus the given offset.
inline Instant at(std::chrono::seconds offset = 0s) {
    // Offsets may be negative; a step of 60 years of 365 days back lands before 1970.
    return Instant(std::chrono::sys_days(2025y / 1 / 15) + 14h + 30min + offset);
}

// A document that uses every field, with texts that need escapes and non-ASCII characters.
inline IssuesDocumentModel fullDocument() {
    // Default-constructed rather than made by makeEmpty, so each field below is set explicitly.
    IssuesDocumentModel model;
    model.schemaVersion = 1;
    model.project = ProjectInfo{uuid("0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9"), "Snagwell", "Tracker — “café”\nline 2"};
    model.integrations.github = GitHubIntegration{"corvane", "snagwell", {"bug", "triage"}, {}, "1.0"};
    model.integrations.azureDevOps =
        AzureDevOpsIntegration{"org", "proj", std::nullopt, "Area\\Path", std::nullopt, ""};
    // Two definitions share the name 'ui', so the tests see duplicate label definitions.
    model.labels = {LabelDefinition{"ui", "#FF0000", "User interface"}, LabelDefinition{"ui", std::nullopt, ""}};
    model.milestones = {Milestone{"1.0", at(86400s), true}, Milestone{"2.0", std::nullopt, false}};
    model.people = {Person{"ana", "Ana Ñúñez", "ana@example.org"}};
    model.exportSettings.preambleMarkdown = "# Log\n";

    Issue first;
    first.uuid = uuid("11111111-2222-4333-8444-555555555555");
    first.number = 7;
    first.title = "Crash with \"quotes\", back\\slash, tab\t and control \x01 chars";
    first.type = IssueType::bug;
    first.priority = IssuePriority::critical;
    first.status = IssueStatus::resolved;
    first.resolutionKind = ResolutionKind::wontFix;
    // The repeated label and the order are kept as given; an equality test swaps the first and
    // third entries.
    first.labels = {"ui", "ui", "data-loss"};
    first.assignees = {"ana"};
    first.milestone = "1.0";
    first.area = "Editor";
    first.estimate = 2.5;
    first.reportedBy = "björn";
    first.reported = at();
    first.createdAt = at(60s);
    first.updatedAt = at(120s);
    first.closedAt = at(3600s);
    first.description = "Line one\nLine two\r\nnon-ASCII: 日本語 İ ΣΑΣ e\xCC\x81 — https://example.org/a/b";
    first.stepsToReproduce = {"Open", "Save \u2028 now", ""};
    first.environment = "Debian 12";
    first.notes = "";
    first.resolution = "By design.";
    first.comments = {Comment{uuid("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE"), "chen", at(7200s), "Seen\n\ttoo"}};
    first.relations = {Relation{RelationKind::duplicateOf, uuid("99999999-9999-4999-8999-999999999999")}};
    // The second link leaves the URL and both dates absent, so the tests see both the set and the
    // absent forms.
    first.remoteLinks = {RemoteLink{RemoteProvider::github(), "42",
                                    Url::fromString("https://github.com/corvane/snagwell/issues/42"), at(10s), at(20s)},
                         RemoteLink{RemoteProvider::other("jira"), "SNAG-1", std::nullopt, std::nullopt, std::nullopt}};

    Issue second;
    second.uuid = uuid("22222222-3333-4444-8555-666666666666");
    // The second issue keeps its defaults except for a negative number, early timestamps and a
    // negative-zero estimate, which compares equal to 0.0.
    second.number = -3;
    second.reported = second.createdAt = second.updatedAt = at(-86400s * 365 * 60); // before 1970
    second.estimate = -0.0;
    model.issues = {first, second};
    return model;
}

} // namespace ModelFixtures
