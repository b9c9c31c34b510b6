#pragma once

// The menu bar of document windows, in the standard Linux order:
//   File: New, Open…, Open Recent, | Save, Save As…, Revert to Saved, | import/export commands, | Close, Quit
//   Edit: Undo, Redo, | Cut, Copy, Paste, Delete, | Select All, | settings commands
//   Help: help commands, | About
// Apps add their own command groups at named places; About-like actions get
// QAction::AboutRole and settings-like ones ApplicationSpecificRole so that a
// macOS build moves them into the application menu.
//
//   menus.addCommands(Platform::MenuPlacement::afterImportExport, {importAction, exportAction});
//   menus.addCommands(Platform::MenuPlacement::appInfo, {aboutAction});

#include <QList>
#include <QObject>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;

namespace Platform {

enum class MenuPlacement {
    afterImportExport, // File menu, after Save/Revert
    afterAppSettings,  // Edit menu (application menu on macOS)
    help,              // Help menu, top
    appInfo,           // Help menu, bottom (About; application menu on macOS)
};

// The standard actions the document machinery owns.
struct StandardActions {
    QAction* newDocument = nullptr;
    QAction* open = nullptr;
    QMenu* openRecent = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* revert = nullptr;
    QAction* close = nullptr;
    QAction* quit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    // On the focused text field.
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* deleteSelection = nullptr;
    QAction* selectAll = nullptr;
    // Run as the Edit menu is about to show, to bring those five up to date.
    std::function<void()> refreshEditActions;
};

class AppMenus : public QObject {
    Q_OBJECT
public:
    AppMenus(StandardActions standard, QObject* parent = nullptr);

    void addCommands(MenuPlacement placement, const QList<QAction*>& actions);
    // Clears the bar and fills it with the standard menus and the app's commands.
    void populate(QMenuBar* bar) const;
    const StandardActions& standard() const { return standard_; }

signals:
    void commandsChanged();

private:
    StandardActions standard_;
    std::map<MenuPlacement, QList<QAction*>> commands_;
};

} // namespace Platform
