#pragma once

// A task keyed on a value: it runs on the first `update` and again whenever
// the key changes. Tasks here are synchronous, so "cancelling the previous
// run" is that a newer key simply runs again.
//
//   Platform::KeyedTask<std::optional<std::filesystem::path>> registration{[](const auto& url) { ... }};
//   registration.update(filePath); // on each render / location change

#include <functional>
#include <optional>
#include <utility>

namespace Platform {

template <class Key>
class KeyedTask {
public:
    explicit KeyedTask(std::function<void(const Key&)> action) : action_(std::move(action)) {}
    // Runs the action when the key is new; true when it ran.
    bool update(const Key& key) {
        if (key_ && *key_ == key) return false;
        key_ = key;
        action_(key);
        return true;
    }

private:
    std::function<void(const Key&)> action_;
    std::optional<Key> key_;
};

} // namespace Platform
