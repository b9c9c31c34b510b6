#pragma once

#include "GlimmetLogic/IssuesFileEntity.h"
#include "WidgetStore/GlimmetBookmarks.h"

#include <string>
#include <vector>

namespace Snagwell {

// Offers the stored recent documents as choices and resolves stored choices.
// Every call reads the store anew.
class IssuesFileQuery {
public:
    explicit IssuesFileQuery(GlimmetBookmarks::Services store = GlimmetBookmarks::Services::standard())
        : store_(std::move(store)) {}

    // The stored entries whose id equals one of the identifiers, in stored order, each once.
    std::vector<IssuesFileEntity> entitiesFor(const std::vector<std::string>& identifiers) const;
    // Every stored entry, in stored order (newest first).
    std::vector<IssuesFileEntity> suggestedEntities() const;

private:
    GlimmetBookmarks::Services store_;
};

} // namespace Snagwell
