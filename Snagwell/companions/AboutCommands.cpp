/*
 * Builds the "About Snagwell" action and places it in the application-info spot of the menus.
 * Triggering it asks the opener for the "about" window.
 */
#include "AboutCommands.h"

namespace Snagwell {

OpenAboutWindowAction::OpenAboutWindowAction(Platform::WindowOpener& openWindow, QObject* parent)
    : QAction(QStringLiteral("About Snagwell"), parent) {
    setObjectName("aboutCommand");
    // A macOS build moves it into the application menu.
    setMenuRole(QAction::AboutRole);
    // The lambda holds openWindow by reference, which is why the opener must outlive the action.
    connect(this, &QAction::triggered, this, [&openWindow] { openWindow.openWindow(AboutCommands::windowID); });
}

void AboutCommands::add(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, QObject* owner) {
    menus.addCommands(Platform::MenuPlacement::appInfo, {new OpenAboutWindowAction(openWindow, owner)});
}

} // namespace Snagwell
