#pragma once

// The menu-bar contribution of the About window. Replaces the standard application-info item (the
// About item) with "About Snagwell", which opens the About window. No keyboard shortcut.

#include "PlatformQt/AppMenus.h"
#include "PlatformCore/WindowOpener.h"

#include <QAction>

namespace Snagwell {

// The menu item that opens the window with identifier "about" (or raises the open one).
class OpenAboutWindowAction : public QAction {
public:
    OpenAboutWindowAction(Platform::WindowOpener& openWindow, QObject* parent);
};

struct AboutCommands {
    static constexpr const char* windowID = "about";
    // The actions are owned by `owner`; `openWindow` must outlive them.
    static void add(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, QObject* owner);
};

} // namespace Snagwell
