#pragma once

// The menu-bar contribution of the Help window. Puts "Snagwell Help" at the top of the Help menu in
// place of the standard help item; it opens the Help window. Shortcuts: Ctrl+? and the desktop's help
// key (F1).

#include "PlatformQt/AppMenus.h"
#include "PlatformCore/WindowOpener.h"

#include <QAction>

namespace Snagwell {

// The menu item that opens the window with identifier "help" (or raises the open one).
class OpenHelpWindowAction : public QAction {
public:
    OpenHelpWindowAction(Platform::WindowOpener& openWindow, QObject* parent);
};

struct HelpCommands {
    static constexpr const char* windowID = "help";
    // The actions are owned by `owner`; `openWindow` must outlive them.
    static void add(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, QObject* owner);
};

} // namespace Snagwell
