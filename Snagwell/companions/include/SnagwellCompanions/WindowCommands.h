#pragma once

// A menu item that opens a single window by its identifier (or raises the open one):
//
//   addWindowCommand(menus, windows, {"help", "Snagwell Help", "helpCommand", Platform::MenuPlacement::help}, owner);

#include "PlatformCore/WindowOpener.h"
#include "PlatformQt/AppMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <string_view>

namespace Snagwell {

struct WindowCommand {
    std::string_view windowID;
    QString title;
    QString objectName;
    Platform::MenuPlacement placement;
    QAction::MenuRole menuRole = QAction::NoRole;
    QList<QKeySequence> shortcuts;
    bool separatedBefore = false;
};

// Adds the command's item to its place in the menus; the action is owned by `owner`,
// and `openWindow` must outlive it.
QAction* addWindowCommand(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, const WindowCommand& command,
                          QObject* owner);

} // namespace Snagwell
