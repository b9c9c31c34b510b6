#pragma once

#include "RuzezeRev/ExportSettings.h"
#include "RuzezeRev/IntegrationSettings.h"
#include "RuzezeRev/Issue.h"
#include "RuzezeRev/LabelDefinition.h"
#include "RuzezeRev/Milestone.h"
#include "RuzezeRev/Person.h"
#include "RuzezeRev/ProjectInfo.h"

#include <cstdint>
#include <vector>

namespace RuzezeRev {

// The root value of one `.issues` document.
struct IssuesDocumentModel {
    static constexpr std::int64_t supportedSchemaVersion = 1;

    std::int64_t schemaVersion = 1;
    ProjectInfo project;
    IntegrationSettings integrations;
    std::vector<LabelDefinition> labels;
    std::vector<Milestone> milestones;
    std::vector<Person> people;
    ExportSettings exportSettings; // JSON key "export" (a C++ keyword)
    std::vector<Issue> issues;

    // A new document: schema 1, a fresh random project id, the default preamble, nothing else.
    static IssuesDocumentModel makeEmpty();

    // Largest number plus one (1 without issues). At INT64_MAX it stays INT64_MAX: numbers need not be unique.
    std::int64_t nextNumber() const;
    // Issues not resolved / resolved, in document order; the pointers live as long as `issues` is unchanged.
    std::vector<const Issue*> openIssues() const;
    std::vector<const Issue*> resolvedIssues() const;
    // The first issue with this uuid, or null.
    const Issue* issueWithID(const Uuid& id) const;

    friend bool operator==(const IssuesDocumentModel& a, const IssuesDocumentModel& b);
};

} // namespace RuzezeRev
