#include "HelpCommands.h"

namespace Snagwell {

OpenHelpWindowAction::OpenHelpWindowAction(Platform::WindowOpener& openWindow, QObject* parent)
    : QAction(QStringLiteral("Snagwell Help"), parent) {
    setObjectName("helpCommand");
    // Ctrl+? as the help shortcut, and the help key that Linux desktops use.
    setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(QKeySequence::HelpContents)});
    connect(this, &QAction::triggered, this, [&openWindow] { openWindow.openWindow(HelpCommands::windowID); });
}

void HelpCommands::add(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, QObject* owner) {
    menus.addCommands(Platform::MenuPlacement::help, {new OpenHelpWindowAction(openWindow, owner)});
}

} // namespace Snagwell
