/*
 * Creates the document commands (import and export of Markdown, project settings) and places them
 * in the application menus. Each action is bound through the focused values to the
 * DocumentCommandActions published under its focus key, so triggering it runs its lambda against
 * whatever actions the focus supplies at that moment.
 */
#include "SnagwellWidgets/IssuesCommands.h"

#include "SnagwellViews/DocumentCommandActions.h"

#include <QAction>

namespace Snagwell {

namespace {

using Run = void (*)(const DocumentCommandActions&);

// The action is parented to owner, which deletes it with itself; the object name identifies it.
// Run is a plain function pointer, so only lambdas without captures can be passed.
QAction* command(QObject* owner, Platform::FocusedValues& focus, const char* title, const char* objectName, Run run) {
    auto* action = new QAction(QString::fromUtf8(title), owner);
    action->setObjectName(objectName);
    Platform::bindCommand<DocumentCommandActions>(action, focus, std::string(DocumentCommandActions::focusKey), run);
    return action;
}

} // namespace

void IssuesCommands::add(Platform::AppMenus& menus, Platform::FocusedValues& focus, QObject* owner) {
    QAction* importMarkdown = command(owner, focus, "Import Legacy Markdown\u2026", "importMarkdownCommand",
                                      [](const DocumentCommandActions& a) { a.importMarkdown(); });
    QAction* exportMarkdown = command(owner, focus, "Export as Markdown\u2026", "exportMarkdownCommand",
                                      [](const DocumentCommandActions& a) { a.exportMarkdown(); });
    QAction* projectSettings = command(owner, focus, "Project Settings\u2026", "projectSettingsCommand",
                                       [](const DocumentCommandActions& a) { a.showProjectSettings(); });
    // Import and export go together after the import/export items, settings after the application
    // settings.
    menus.addCommands(Platform::MenuPlacement::afterImportExport, {importMarkdown, exportMarkdown});
    menus.addCommands(Platform::MenuPlacement::afterAppSettings, {projectSettings});
}

} // namespace Snagwell
