#pragma once

// The menu-bar contribution of the Feedback window. After the help item of the Help menu: a separator
// and "Send Feedback…", which opens the Feedback window. No keyboard shortcut. Add after HelpCommands
// so the item follows the help item.

#include "PlatformQt/AppMenus.h"
#include "PlatformCore/WindowOpener.h"

#include <QAction>

namespace Snagwell {

// The menu item that opens the window with identifier "feedback" (or raises the open one).
class OpenFeedbackWindowAction : public QAction {
public:
    OpenFeedbackWindowAction(Platform::WindowOpener& openWindow, QObject* parent);
};

struct FeedbackCommands {
    static constexpr const char* windowID = "feedback";
    // The actions are owned by `owner`; `openWindow` must outlive them.
    static void add(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, QObject* owner);
};

} // namespace Snagwell
