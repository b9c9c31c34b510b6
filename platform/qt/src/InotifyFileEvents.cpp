#include "PlatformQt/InotifyFileEvents.h"

#include "PlatformCore/FileEventDescriptor.h"

#include <QSocketNotifier>
#include <QTimer>

namespace Platform {

namespace {

class InotifyWatch final : public FileEvents::Watch {
public:
    InotifyWatch(std::unique_ptr<FileEventDescriptor> descriptor, std::function<void()> onEvent)
        : descriptor_(std::move(descriptor)), onEvent_(std::move(onEvent)),
          notifier_(descriptor_->descriptor(), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { readEvents(); });
    }

private:
    void readEvents() {
        if (!descriptor_->readEvents() || handlerPending_) return;
        // Events that arrive before the handler runs are seen by it: one call for them all.
        handlerPending_ = true;
        QTimer::singleShot(0, &notifier_, [this] {
            handlerPending_ = false;
            const std::function<void()> handler = onEvent_; // the handler may end this watch
            handler();
        });
    }

    // The notifier goes first, then the descriptor is closed.
    std::unique_ptr<FileEventDescriptor> descriptor_;
    std::function<void()> onEvent_;
    bool handlerPending_ = false;
    QSocketNotifier notifier_;
};

} // namespace

std::unique_ptr<FileEvents::Watch> InotifyFileEvents::watch(const std::filesystem::path& file,
                                                            std::function<void()> onEvent) {
    auto descriptor = FileEventDescriptor::open(file);
    if (!descriptor) return nullptr;
    return std::make_unique<InotifyWatch>(std::move(descriptor), std::move(onEvent));
}

} // namespace Platform
