#pragma once

#include "GlimmetLogic/GlimmetEntry.h"
#include "GlimmetLogic/SelectIssuesFileIntent.h"
#include "WidgetStore/GlimmetBookmarks.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Snagwell {

// What the host tells the provider about a request.
struct TimelineContext {
    bool isPreview = false; // true in the widget gallery
};

// A timeline and when the host should ask for the next one.
struct GlimmetTimeline {
    std::vector<GlimmetEntry> entries;
    RuzezeRev::Instant reloadAfter;
};

// Turns a widget's configuration into entries, from the cached documents of the
// widget store only. Never reports an error: each failure is an entry shape.
// Keeps nothing between requests, so calls may run on any thread at once.
class GlimmetProvider {
public:
    static constexpr std::chrono::minutes reloadInterval{15};

    struct Services {
        GlimmetBookmarks::Services store;
        std::function<RuzezeRev::Instant()> now;
        // The user's widget store and the system clock.
        static Services standard();
    };

    explicit GlimmetProvider(Services services = Services::standard()) : services_(std::move(services)) {}

    // Answered at once, reading nothing.
    GlimmetEntry placeholder(const TimelineContext& context = {}) const;
    GlimmetEntry snapshot(const SelectIssuesFileIntent& configuration, const TimelineContext& context) const;
    // Exactly one entry, reloaded fifteen minutes after it was made.
    GlimmetTimeline timeline(const SelectIssuesFileIntent& configuration, const TimelineContext& context = {}) const;
    GlimmetEntry loadEntry(const SelectIssuesFileIntent& configuration) const;

private:
    Services services_;
};

} // namespace Snagwell
