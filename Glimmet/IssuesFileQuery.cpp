/*
 * Lists bookmarked documents as entities for the file picker: either every stored one or only
 * those matching the requested identifiers, always in store order.
 */
#include "GlimmetLogic/IssuesFileQuery.h"

#include "RuzezeRev/TextRules.h"

#include <algorithm>

namespace Snagwell {

std::vector<IssuesFileEntity> IssuesFileQuery::entitiesFor(const std::vector<std::string>& identifiers) const {
    std::vector<IssuesFileEntity> result;
    // Each stored entry is tested once, so duplicate identifiers add no duplicates, and its fields
    // are moved out of the temporary list that load returned.
    for (auto& entry : GlimmetBookmarks::load(store_)) {
        const bool requested = std::any_of(identifiers.begin(), identifiers.end(), [&](const std::string& id) {
            return RuzezeRev::TextRules::canonicallyEqual(entry.id, id);
        });
        if (requested) result.push_back({std::move(entry.id), std::move(entry.displayName)});
    }
    return result;
}

std::vector<IssuesFileEntity> IssuesFileQuery::suggestedEntities() const {
    std::vector<IssuesFileEntity> result;
    for (auto& entry : GlimmetBookmarks::load(store_))
        result.push_back({std::move(entry.id), std::move(entry.displayName)});
    return result;
}

} // namespace Snagwell
