#pragma once

// Stores the widget's copies of open documents on a thread of its own, so that
// the settings database never holds up a keystroke: the window hands over the
// encoded bytes and goes on. Only the newest bytes of each path are written (a
// copy that a newer one replaced before its turn is never read by anyone), and
// only for documents in the recent list: the widget cannot show any other.

#include "WidgetStore/GlimmetBookmarks.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Snagwell {

class WidgetSnapshotWriter {
public:
    // `stored` runs on the writer's thread after each batch has been written. A batch whose
    // writing fails (an exception from the store, `stored` or the allocator) is dropped.
    WidgetSnapshotWriter(GlimmetBookmarks::Services store, std::function<void()> stored);
    // Writes what is still pending, then stops.
    ~WidgetSnapshotWriter();
    WidgetSnapshotWriter(const WidgetSnapshotWriter&) = delete;
    WidgetSnapshotWriter& operator=(const WidgetSnapshotWriter&) = delete;

    void store(std::string path, std::string bytes);
    // Returns once everything handed over so far is in the store.
    void flush();

private:
    void run();
    void write(const std::map<std::string, std::string>& batch);

    GlimmetBookmarks::Services services_;
    std::function<void()> stored_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<std::string, std::string> pending_;
    std::uint64_t handedOver_ = 0;
    std::uint64_t written_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Snagwell
