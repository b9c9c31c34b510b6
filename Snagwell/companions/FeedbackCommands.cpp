/*
 * Adds a separator and "Send Feedback…" to the Help menu through a single call. Triggering the
 * item asks the opener for the "feedback" window.
 */
#include "FeedbackCommands.h"

namespace Snagwell {

OpenFeedbackWindowAction::OpenFeedbackWindowAction(Platform::WindowOpener& openWindow, QObject* parent)
    : QAction(QString::fromUtf8("Send Feedback\u2026"), parent) {
    setObjectName("feedbackCommand");
    connect(this, &QAction::triggered, this, [&openWindow] { openWindow.openWindow(FeedbackCommands::windowID); });
}

void FeedbackCommands::add(Platform::AppMenus& menus, Platform::WindowOpener& openWindow, QObject* owner) {
    // The separator, like the action, belongs to owner. Passing both in one list keeps the
    // separator right before the item.
    auto* separator = new QAction(owner);
    separator->setSeparator(true);
    menus.addCommands(Platform::MenuPlacement::help, {separator, new OpenFeedbackWindowAction(openWindow, owner)});
}

} // namespace Snagwell
