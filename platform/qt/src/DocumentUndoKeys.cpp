/*
 * Hands Undo and Redo in a plain text editor over to the window's own shortcuts. install turns off
 * the editor's undo history and attaches a filter parented to the editor, so the filter is deleted
 * with it. The filter declines the undo and redo key shortcuts so window actions get them,
 * swallows any such key press that still arrives, and shows the standard context menu without its
 * undo and redo entries.
 */
#include "PlatformQt/DocumentUndoKeys.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

namespace Platform {

namespace {
bool isUndoOrRedo(const QKeyEvent* key) { return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo); }
} // namespace

DocumentUndoKeys::DocumentUndoKeys(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {}

void DocumentUndoKeys::install(QPlainTextEdit* editor) {
    editor->setUndoRedoEnabled(false);
    editor->installEventFilter(new DocumentUndoKeys(editor));
}

bool DocumentUndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Left unclaimed, the key goes on to the window's shortcuts: the document's Undo and Redo.
        if (isUndoOrRedo(static_cast<QKeyEvent*>(event))) {
            // Ignoring the event while returning true keeps the editor from claiming the key, so
            // it is offered to the window's shortcuts instead.
            event->ignore();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        // Reached only when the document has nothing to undo or redo.
        return isUndoOrRedo(static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu: {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = editor_->createStandardContextMenu(request->pos());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QList<QAction*> actions = menu->actions();
        // actions is a copy taken before any removal, so indices stay stable as items leave the
        // menu; the separator after Redo goes too, so no stray separator is left behind.
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const QString name = actions[i]->objectName();
            if (name != QLatin1String("edit-undo") && name != QLatin1String("edit-redo")) continue;
            menu->removeAction(actions[i]);
            if (i + 1 < actions.size() && actions[i + 1]->isSeparator() && name == QLatin1String("edit-redo"))
                menu->removeAction(actions[i + 1]);
        }
        menu->popup(request->globalPos());
        return true;
    }
    default: return false;
    }
}

} // namespace Platform
