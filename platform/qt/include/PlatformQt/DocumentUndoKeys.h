#pragma once

// A text editor whose every change is already a change of the document: one
// undo history, the document's. The editor's own history is turned off, and
// its undo and redo keys (Ctrl+Z, Ctrl+Shift+Z) reach the window's Undo and
// Redo actions instead, exactly as Edit > Undo would. Its context menu offers
// no undo of its own.
//
//   Platform::DocumentUndoKeys::install(notesEditor);

#include <QObject>

class QPlainTextEdit;

namespace Platform {

class DocumentUndoKeys final : public QObject {
public:
    // Owned by the editor.
    static void install(QPlainTextEdit* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DocumentUndoKeys(QPlainTextEdit* editor);
    QPlainTextEdit* editor_;
};

} // namespace Platform
