#pragma once

// Asks running widget hosts to reload every widget's timeline. The Qt
// implementation is Platform::WidgetCenter; tests count calls.

namespace Platform {

class TimelineReloader {
public:
    virtual ~TimelineReloader() = default;
    // Never blocks for long and reports nothing; a no-op when no host runs.
    virtual void reloadAllTimelines() = 0;
};

} // namespace Platform
