#pragma once

// The document commands of the menu bar: "Import Legacy Markdown…" and
// "Export as Markdown…" in the File menu after the import/export group, and
// "Project Settings…" after the application-settings group. Each acts on the
// key document window through its published DocumentCommandActions and is
// disabled while no document window is key. No keyboard shortcuts.

#include "PlatformQt/AppMenus.h"
#include "PlatformQt/FocusedValues.h"

namespace Snagwell {

struct IssuesCommands {
    // The actions are owned by `owner`; `focus` must outlive them.
    static void add(Platform::AppMenus& menus, Platform::FocusedValues& focus, QObject* owner);
};

} // namespace Snagwell
