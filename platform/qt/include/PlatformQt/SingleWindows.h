#pragma once

// Single windows opened by identifier ("about", "help", "feedback"): each exists
// at most once; opening an open one raises it. A window is built fresh (new
// content, initial state) each time it is opened after being closed, opens at
// the size it had when last closed, or else at its default size (WindowSizes),
// and can be resized only within its content's minimum and maximum sizes.
// Escape and Ctrl+W close it.
//
//   windows.declare({"about", "About Snagwell", {480, 520}, [] { return new AboutWidget; }});
//   windows.openWindow("about");

#include "PlatformCore/WindowOpener.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string_view>

namespace Platform {

class SingleWindows : public QObject, public WindowOpener {
    Q_OBJECT
public:
    struct Declaration {
        QString identifier;
        QString title;
        QSize defaultSize;
        std::function<QWidget*()> makeContent;
    };

    explicit SingleWindows(QObject* parent = nullptr) : QObject(parent) {}
    ~SingleWindows() override;

    void declare(Declaration declaration);
    // Creates or raises the window; null for an undeclared identifier.
    QWidget* open(const QString& identifier);
    void openWindow(std::string_view identifier) override {
        open(QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size())));
    }
    // The open window with this identifier, or null.
    QWidget* window(const QString& identifier) const;
    void closeAll();

private:
    std::map<QString, Declaration> declarations_;
    std::map<QString, QPointer<QWidget>> windows_;
};

} // namespace Platform
