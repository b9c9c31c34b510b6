/*
 * Holds one cancel callback and runs it at most once, on reset, on destruction or when another
 * handle is move-assigned over it; a move hands the callback on and leaves the source empty.
 */
#pragma once

// A handle that ends a subscription when it is destroyed (or reset).

#include <functional>
#include <utility>

namespace Platform {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        // The callback is taken out before it runs, so a cancel that resets this handle again
        // finds it empty.
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }

private:
    std::function<void()> cancel_;
};

} // namespace Platform
