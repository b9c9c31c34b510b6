/*
 * Builds a QAction from a WindowCommand and connects it to open the command's window by ID. It
 * then adds the action at the command's menu placement, with a separator action before it when
 * separatedBefore is set.
 */
#include "SnagwellCompanions/WindowCommands.h"

#include <string>

namespace Snagwell {

QAction* addWindowCommand(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, const WindowCommand& command,
                          QObject* owner) {
    auto* action = new QAction(command.title, owner);
    action->setObjectName(command.objectName);
    action->setMenuRole(command.menuRole);
    action->setShortcuts(command.shortcuts);
    // The ID is copied into a std::string because the command's string_view need not outlive the
    // call.
    QObject::connect(action, &QAction::triggered, action,
                     [&openWindow, id = std::string(command.windowID)] { openWindow.openWindow(id); });
    QList<QAction*> actions;
    if (command.separatedBefore) {
        auto* separator = new QAction(owner);
        separator->setSeparator(true);
        actions.append(separator);
    }
    actions.append(action);
    menus.addCommands(command.placement, actions);
    return action;
}

} // namespace Snagwell
