#include "SnagwellViews/WidgetSnapshotWriter.h"

#include "RuzezeRev/TextRules.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Snagwell {

WidgetSnapshotWriter::WidgetSnapshotWriter(GlimmetBookmarks::Services store, std::function<void()> stored)
    : services_(std::move(store)), stored_(std::move(stored)), thread_([this] { run(); }) {}

WidgetSnapshotWriter::~WidgetSnapshotWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WidgetSnapshotWriter::store(std::string path, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        pending_.insert_or_assign(std::move(path), std::move(bytes));
        ++handedOver_;
    }
    wake_.notify_one();
}

void WidgetSnapshotWriter::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handedOver_;
    done_.wait(lock, [&] { return written_ >= target; });
}

void WidgetSnapshotWriter::write(const std::map<std::string, std::string>& batch) {
    // One suite for the batch; a store that cannot open writes nothing, as on the UI thread.
    // A document no longer among the recent ones can never be shown: its copy is not kept.
    auto suite = services_.openSuite();
    if (!suite) return;
    const std::vector<GlimmetBookmarks::Entry> listed = GlimmetBookmarks::load(services_);
    for (const auto& [path, bytes] : batch) {
        // clang 14 cannot capture a structured binding, hence the named capture.
        const bool shown =
            std::any_of(listed.begin(), listed.end(), [&path = path](const GlimmetBookmarks::Entry& entry) {
                return RuzezeRev::TextRules::canonicallyEqual(entry.id, path);
            });
        if (shown) suite->setData(GlimmetBookmarks::documentKey(path), bytes);
    }
}

void WidgetSnapshotWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return; // stopping, nothing left
        std::map<std::string, std::string> batch;
        batch.swap(pending_);
        const std::uint64_t covered = handedOver_;
        lock.unlock();
        // A batch that cannot be written (memory runs out, the store fails) is dropped, as a
        // step that only serves the widget is: the widget keeps the copies it had. Nothing that
        // fails here may end the program, and flush() must still return.
        try {
            write(batch);
            if (stored_) stored_();
        } catch (...) {
        }
        batch.clear();
        lock.lock();
        written_ = covered;
        done_.notify_all();
    }
}

} // namespace Snagwell
