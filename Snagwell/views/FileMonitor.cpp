/*
 * Holds at most one watch: start drops any previous watch first, and without an event source
 * nothing is watched afterwards.
 */
#include "SnagwellViews/FileMonitor.h"

namespace Snagwell {

void FileMonitor::start(const std::filesystem::path& path, std::function<void()> onChange) {
    stop();
    if (events_) source_ = events_->watch(path, std::move(onChange));
}

void FileMonitor::stop() { source_.reset(); }

} // namespace Snagwell
