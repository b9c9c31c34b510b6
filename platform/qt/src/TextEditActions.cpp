/*
 * Keeps one shared set of Cut, Copy, Paste, Delete and Select All actions pointed at whichever
 * line, plain or rich text edit has focus, enabling each only when that field allows it. A focus
 * change picks the target through follow(), which rewires the field's selection, text and
 * destruction signals so update() runs as the field changes. Clipboard changes also run update(),
 * and refresh() re-reads focus and the active window on demand. A triggered action calls the
 * matching method of the target's own class and then updates the enabled states.
 */
#include "PlatformQt/TextEditActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Platform {

namespace {

QAction* makeAction(QObject* parent, const QString& text, QKeySequence::StandardKey key) {
    auto* action = new QAction(text, parent);
    action->setShortcuts(key);
    // NoRole keeps Qt from moving these items into a platform application menu.
    action->setMenuRole(QAction::NoRole);
    // Every action starts disabled; update() enables them once a target is known.
    action->setEnabled(false);
    return action;
}

bool isTextField(QWidget* widget) {
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
           qobject_cast<QTextEdit*>(widget);
}

bool isMenu(QWidget* widget) { return qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget); }

bool clipboardHasText() {
    // Only text counts: clipboard data without text leaves Paste disabled.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// What the field allows at this moment.
struct FieldState {
    bool editable = false;
    bool hasSelection = false;
    bool mayCopy = false;
    bool hasText = false;
};

FieldState stateOf(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        const bool selected = line->hasSelectedText();
        // A password field's text never leaves it.
        return {!line->isReadOnly(), selected, selected && line->echoMode() == QLineEdit::Normal,
                !line->text().isEmpty()};
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        const bool selected = plain->textCursor().hasSelection();
        // Plain and rich edits may copy whenever something is selected; only a line edit's echo
        // mode can bar copying.
        return {!plain->isReadOnly(), selected, selected, !plain->document()->isEmpty()};
    }
    if (auto* rich = qobject_cast<QTextEdit*>(field)) {
        const bool selected = rich->textCursor().hasSelection();
        return {!rich->isReadOnly(), selected, selected, !rich->document()->isEmpty()};
    }
    // Any other widget gets every flag false, which disables every action.
    return {};
}

template <class Edit>
void removeSelection(Edit* edit) {
    // These edits have no del() of their own, so the selection is removed through a copy of the
    // cursor, which is then set back on the edit.
    QTextCursor cursor = edit->textCursor();
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
}

} // namespace

TextEditActions::TextEditActions(QObject* parent)
    : QObject(parent), cut_(makeAction(this, tr("Cu&t"), QKeySequence::Cut)),
      copy_(makeAction(this, tr("&Copy"), QKeySequence::Copy)),
      paste_(makeAction(this, tr("&Paste"), QKeySequence::Paste)),
      delete_(makeAction(this, tr("&Delete"), QKeySequence::Delete)),
      selectAll_(makeAction(this, tr("Select &All"), QKeySequence::SelectAll)) {
    // Builds a slot that checks the target's class each time it fires, so the target may change
    // after connecting. With no text field targeted, the slot only calls update().
    auto onTarget = [this](auto lineEdit, auto plainEdit, auto richEdit) {
        return [this, lineEdit, plainEdit, richEdit] {
            if (auto* line = qobject_cast<QLineEdit*>(target_)) lineEdit(line);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(target_)) plainEdit(plain);
            else if (auto* rich = qobject_cast<QTextEdit*>(target_)) richEdit(rich);
            // States are re-read after every action, whatever the field itself signals.
            update();
        };
    };
    connect(
        cut_, &QAction::triggered, this,
        onTarget([](QLineEdit* e) { e->cut(); }, [](QPlainTextEdit* e) { e->cut(); }, [](QTextEdit* e) { e->cut(); }));
    connect(copy_, &QAction::triggered, this,
            onTarget([](QLineEdit* e) { e->copy(); }, [](QPlainTextEdit* e) { e->copy(); },
                     [](QTextEdit* e) { e->copy(); }));
    connect(paste_, &QAction::triggered, this,
            onTarget([](QLineEdit* e) { e->paste(); }, [](QPlainTextEdit* e) { e->paste(); },
                     [](QTextEdit* e) { e->paste(); }));
    // QLineEdit::del() removes the selection, or the character after the cursor when nothing is
    // selected. The action, though, is enabled only while there is a selection.
    connect(delete_, &QAction::triggered, this,
            onTarget([](QLineEdit* e) { e->del(); }, [](QPlainTextEdit* e) { removeSelection(e); },
                     [](QTextEdit* e) { removeSelection(e); }));
    connect(selectAll_, &QAction::triggered, this,
            onTarget([](QLineEdit* e) { e->selectAll(); }, [](QPlainTextEdit* e) { e->selectAll(); },
                     [](QTextEdit* e) { e->selectAll(); }));

    // focusChanged belongs to QApplication, so it is connected only when the running application
    // is a widget application.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { update(); });
    // The widget that has focus at construction becomes the first target.
    focusChanged(QApplication::focusWidget());
}

void TextEditActions::focusChanged(QWidget* now) {
    // No focus at all (another application is active), or the menus have it for now: the last field stays the target.
    if (!now || isMenu(now)) return;
    // A widget that is not a text field taking focus clears the target, which disables the
    // actions.
    follow(isTextField(now) ? now : nullptr);
}

void TextEditActions::refresh() {
    QWidget* focus = QApplication::focusWidget();
    // Does what focusChanged does, but on demand, and also handles the case where nothing has
    // focus.
    if (focus && !isMenu(focus)) follow(isTextField(focus) ? focus : nullptr);
    // A field left behind in a window that is no longer active is not what this window's menu acts on.
    else if (target_ && target_->window() != QApplication::activeWindow()) follow(nullptr);
    // Runs even when follow() kept the same target, because follow() returns early without
    // updating in that case.
    update();
}

void TextEditActions::follow(QWidget* field) {
    // The same target keeps its connections, so there is nothing to rewire.
    if (field == target_) return;
    // The previous field's signals are dropped first so it no longer drives update().
    for (const QMetaObject::Connection& connection : targetConnections_) disconnect(connection);
    targetConnections_.clear();
    target_ = field;
    auto changed = [this] { update(); };
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        targetConnections_ << connect(line, &QLineEdit::selectionChanged, this, changed)
                           << connect(line, &QLineEdit::textChanged, this, changed);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        targetConnections_ << connect(plain, &QPlainTextEdit::selectionChanged, this, changed)
                           << connect(plain, &QPlainTextEdit::textChanged, this, changed);
    } else if (auto* rich = qobject_cast<QTextEdit*>(field)) {
        targetConnections_ << connect(rich, &QTextEdit::selectionChanged, this, changed)
                           << connect(rich, &QTextEdit::textChanged, this, changed);
    }
    if (field)
        targetConnections_ << connect(field, &QObject::destroyed, this, [this] {
            targetConnections_.clear();
            target_ = nullptr;
            update();
        });
    update();
}

void TextEditActions::update() {
    // With no target every flag is false. An editable password field with text selected enables
    // Delete, Select All and, with text on the clipboard, Paste, but neither Cut nor Copy.
    const FieldState state = target_ ? stateOf(target_) : FieldState{};
    cut_->setEnabled(state.editable && state.mayCopy);
    copy_->setEnabled(state.mayCopy);
    paste_->setEnabled(state.editable && clipboardHasText());
    delete_->setEnabled(state.editable && state.hasSelection);
    selectAll_->setEnabled(state.hasText);
}

} // namespace Platform
