#pragma once

// A change observer: the window's "after each change of the model" hook.
//
//   Platform::ChangeObserver<IssuesDocumentModel> publish{[&](const auto& model) { publishWidgetSnapshot(model); }};
//   publish.observe(document.value().model); // after every change notification

#include <functional>
#include <optional>
#include <utility>

namespace Platform {

// Runs its action after each change of an observed value, not for the first value.
template <class T>
class ChangeObserver {
public:
    explicit ChangeObserver(std::function<void(const T&)> action) : action_(std::move(action)) {}
    // Tells the observer the current value; true when the action ran.
    bool observe(const T& value) {
        if (!last_) {
            last_ = value;
            return false;
        }
        if (*last_ == value) return false;
        last_ = value;
        action_(value);
        return true;
    }

private:
    std::function<void(const T&)> action_;
    std::optional<T> last_;
};

} // namespace Platform
