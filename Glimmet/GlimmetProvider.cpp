/*
 * Produces the entries a widget shows: the sample for gallery previews, and otherwise one built
 * from the configured document, found through the bookmark store and decoded from its stored copy.
 * timeline wraps that single entry together with the time the host should ask again.
 */
#include "GlimmetLogic/GlimmetProvider.h"

#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/TextRules.h"
#include "WidgetStore/WidgetDocumentCopy.h"

#include <algorithm>

namespace Snagwell {

GlimmetProvider::Services GlimmetProvider::Services::standard() {
    return {GlimmetBookmarks::Services::standard(), &RuzezeRev::now};
}

GlimmetEntry GlimmetProvider::placeholder(const TimelineContext&) const {
    return GlimmetEntry::placeholder(services_.now());
}

GlimmetEntry GlimmetProvider::snapshot(const SelectIssuesFileIntent& configuration,
                                       const TimelineContext& context) const {
    // The gallery shows the sample, never the user's data.
    if (context.isPreview) return placeholder(context);
    return loadEntry(configuration);
}

GlimmetTimeline GlimmetProvider::timeline(const SelectIssuesFileIntent& configuration, const TimelineContext&) const {
    GlimmetEntry entry = loadEntry(configuration);
    // The reload time counts from the entry's own date, which loadEntry sets to the clock's
    // current time.
    const RuzezeRev::Instant reloadAfter = entry.date + reloadInterval;
    return {{std::move(entry)}, reloadAfter};
}

GlimmetEntry GlimmetProvider::loadEntry(const SelectIssuesFileIntent& configuration) const {
    const auto now = services_.now();
    // A configuration with no file shows the no-file entry.
    if (!configuration.file) return GlimmetEntry::noFile(now);
    const std::string& id = configuration.file->id;

    // Only the id counts: the stored entry's name wins over the one the configuration carries.
    const auto entries = GlimmetBookmarks::load(services_.store);
    const auto stored = std::find_if(entries.begin(), entries.end(), [&](const GlimmetBookmarks::Entry& entry) {
        return RuzezeRev::TextRules::canonicallyEqual(entry.id, id);
    });
    // A document that is no longer bookmarked also shows as no file, not under the name the
    // configuration still carries.
    if (stored == entries.end()) return GlimmetEntry::noFile(now);

    const auto bytes = GlimmetBookmarks::documentData(id, services_.store);
    // Data that cannot be read keeps the bookmarked name but shows no issues.
    if (!bytes) return GlimmetEntry::fallback(stored->displayName, now);

    WidgetDocumentCopy::Contents copy;
    try {
        copy = WidgetDocumentCopy::decode(*bytes);
    } catch (const RuzezeRev::IssuesError&) {
        // The widget shows what it can and never reports: the message is dropped.
        return GlimmetEntry::fallback(stored->displayName, now);
    }
    const RuzezeRev::IssuesDocumentModel& model = copy.model;

    GlimmetEntry entry;
    entry.date = now;
    // An empty project name in the document falls back to the bookmarked name.
    entry.projectName = model.project.name.empty() ? stored->displayName : model.project.name;
    const auto open = model.openIssues();
    // At most maximumIssues are copied, in the order openIssues returns them, while openIssueCount
    // comes from the copy and can exceed the list's length.
    const std::size_t kept = std::min(open.size(), GlimmetEntry::maximumIssues);
    entry.openIssues.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) entry.openIssues.push_back(*open[i]);
    entry.openIssueCount = copy.openIssueCount;
    // An id that is not an absolute path leaves the entry without a URL.
    entry.fileURL = GlimmetEntry::fileURLForPath(id);
    return entry;
}

} // namespace Snagwell
