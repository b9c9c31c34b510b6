#pragma once

// Values that the active window publishes for the menu bar (focused-scene values).
// A document window publishes, say, its DocumentCommandActions under a key;
// menu actions bound with `bindCommand` are enabled only while the active window
// has published a value and, when triggered, read the value at that moment.
//
//   focus.publish(window, "documentCommands", actions);
//   Platform::bindCommand<DocumentCommandActions>(exportAction, focus, "documentCommands",
//       [](const DocumentCommandActions& a) { a.exportMarkdown(); });

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class QAction;

namespace Platform {

class FocusedValues : public QObject {
    Q_OBJECT
public:
    explicit FocusedValues(QObject* parent = nullptr);

    // Publishes (or replaces) the value of `window` under `key`; the value goes with the window.
    template <class T>
    void publish(QWidget* window, std::string_view key, T value) {
        publishAny(window, key, std::any(std::move(value)));
    }

    // The value that the active window published under `key`, if any.
    template <class T>
    std::optional<T> current(std::string_view key) const {
        const std::any* value = currentAny(key);
        if (!value) return std::nullopt;
        if (const T* typed = std::any_cast<T>(value)) return *typed;
        return std::nullopt;
    }

    // The active top-level window (QApplication::activeWindow), tracked as it changes.
    QWidget* activeWindow() const { return active_; }

signals:
    // The active window or one of its values changed; menus re-evaluate.
    void changed();

private:
    void publishAny(QWidget* window, std::string_view key, std::any value);
    const std::any* currentAny(std::string_view key) const;
    void refreshActiveWindow();

    QPointer<QWidget> active_;
    std::map<QWidget*, std::map<std::string, std::any, std::less<>>> values_;
};

// Enables `action` exactly while the active window publishes a T under `key`;
// triggering reads the value again and runs `run` once if it is present.
template <class T>
void bindCommand(QAction* action, FocusedValues& focus, std::string key, std::function<void(const T&)> run);

} // namespace Platform

#include <QAction>

template <class T>
void Platform::bindCommand(QAction* action, FocusedValues& focus, std::string key, std::function<void(const T&)> run) {
    auto update = [action, &focus, key] { action->setEnabled(focus.current<T>(key).has_value()); };
    update();
    QObject::connect(&focus, &FocusedValues::changed, action, update);
    QObject::connect(action, &QAction::triggered, action, [&focus, key, run = std::move(run)] {
        if (auto value = focus.current<T>(key)) run(*value);
    });
}
