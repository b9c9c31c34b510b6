/*
 * Keeps a key-to-value table for each top-level window and answers lookups from the table of
 * whichever window is active. changed is emitted when the active window changes, when a value is
 * published to the active window, and when a tracked window is destroyed.
 */
#include "PlatformQt/FocusedValues.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

namespace Platform {

FocusedValues::FocusedValues(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this] { refreshActiveWindow(); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { refreshActiveWindow(); });
    active_ = QApplication::activeWindow();
}

void FocusedValues::refreshActiveWindow() {
    QWidget* now = QApplication::activeWindow();
    if (now == active_) return;
    active_ = now;
    emit changed();
}

void FocusedValues::publishAny(QWidget* window, std::string_view key, std::any value) {
    QWidget* top = window ? window->window() : nullptr;
    if (!top) return;
    // The destroyed hookup is made once, when a window gets its first table, so its entries go
    // away with it.
    if (!values_.contains(top)) {
        connect(top, &QObject::destroyed, this, [this, top] {
            values_.erase(top);
            refreshActiveWindow();
            emit changed();
        });
    }
    auto& table = values_[top];
    auto it = table.find(key);
    if (it == table.end()) table.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    // Refreshed first, so a publish that happens as activation moves is compared against the
    // current active window.
    refreshActiveWindow();
    if (top == active_) emit changed();
}

const std::any* FocusedValues::currentAny(std::string_view key) const {
    QWidget* active = QApplication::activeWindow();
    auto it = values_.find(active);
    if (it == values_.end()) return nullptr;
    auto entry = it->second.find(key);
    return entry == it->second.end() ? nullptr : &entry->second;
}

} // namespace Platform
