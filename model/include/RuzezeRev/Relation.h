#pragma once

#include "RuzezeRev/IssueEnums.h"
#include "RuzezeRev/Uuid.h"

namespace RuzezeRev {

// A typed link to another issue of the same document, by that issue's uuid.
struct Relation {
    RelationKind kind = RelationKind::relatedTo;
    Uuid issueID;

    friend bool operator==(const Relation&, const Relation&) = default;
};

} // namespace RuzezeRev
