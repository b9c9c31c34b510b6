/*
 * Builds a menu bar from a fixed set of standard actions plus commands that callers add by
 * placement. addCommands sets each added action's menu role, stores it under its placement and
 * emits commandsChanged so owners can rebuild their bars. populate clears a bar and lays out File,
 * Edit and an optional Help menu from the standard actions and the stored groups.
 */
#include "PlatformQt/AppMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace Platform {

AppMenus::AppMenus(StandardActions standard, QObject* parent) : QObject(parent), standard_(standard) {}

void AppMenus::addCommands(MenuPlacement placement, const QList<QAction*>& actions) {
    // Only actions still at TextHeuristicRole are changed, so a role the caller set stays as it
    // is.
    for (QAction* action : actions) {
        // macOS moves these into the application menu; elsewhere the roles change nothing.
        if (placement == MenuPlacement::appInfo && action->menuRole() == QAction::TextHeuristicRole)
            action->setMenuRole(QAction::AboutRole);
        if (placement == MenuPlacement::afterAppSettings && action->menuRole() == QAction::TextHeuristicRole)
            action->setMenuRole(QAction::ApplicationSpecificRole);
        // Every other placement gets NoRole, so Qt does not move these actions by guessing from
        // their text.
        if (placement != MenuPlacement::appInfo && placement != MenuPlacement::afterAppSettings &&
            action->menuRole() == QAction::TextHeuristicRole)
            action->setMenuRole(QAction::NoRole);
    }
    // Groups grow in call order and are never emptied here.
    commands_[placement].append(actions);
    // Nothing is rebuilt here; listeners repopulate their own bars.
    emit commandsChanged();
}

void AppMenus::populate(QMenuBar* bar) const {
    // Clearing first lets populate run again on the same bar after commandsChanged without
    // doubling the menus.
    bar->clear();
    // A placement with no commands yields an empty list, so the checks below skip its separator.
    auto group = [this](MenuPlacement placement) {
        auto it = commands_.find(placement);
        return it == commands_.end() ? QList<QAction*>{} : it->second;
    };

    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(standard_.newDocument);
    file->addAction(standard_.open);
    if (standard_.openRecent) file->addMenu(standard_.openRecent);
    file->addSeparator();
    file->addAction(standard_.save);
    file->addAction(standard_.saveAs);
    file->addAction(standard_.revert);
    if (const auto commands = group(MenuPlacement::afterImportExport); !commands.isEmpty()) {
        file->addSeparator();
        file->addActions(commands);
    }
    file->addSeparator();
    file->addAction(standard_.close);
    file->addAction(standard_.quit);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    // Refreshes the text actions each time the menu is about to show, so their enabled state
    // matches the focus at that moment.
    if (standard_.refreshEditActions) connect(edit, &QMenu::aboutToShow, edit, standard_.refreshEditActions);
    edit->addAction(standard_.undo);
    edit->addAction(standard_.redo);
    // The cut action alone decides whether the whole block of text actions and its separators is
    // added.
    if (standard_.cut) {
        edit->addSeparator();
        edit->addActions({standard_.cut, standard_.copy, standard_.paste, standard_.deleteSelection});
        edit->addSeparator();
        edit->addAction(standard_.selectAll);
    }
    if (const auto commands = group(MenuPlacement::afterAppSettings); !commands.isEmpty()) {
        edit->addSeparator();
        edit->addActions(commands);
    }

    const auto help = group(MenuPlacement::help);
    const auto info = group(MenuPlacement::appInfo);
    // Help appears only when it has something to show, and the separator only when both groups do:
    // two help actions and one info action give help, help, separator, info.
    if (!help.isEmpty() || !info.isEmpty()) {
        QMenu* menu = bar->addMenu(tr("&Help"));
        menu->addActions(help);
        if (!help.isEmpty() && !info.isEmpty()) menu->addSeparator();
        menu->addActions(info);
    }
}

} // namespace Platform
