#pragma once

// The Edit menu's Cut, Copy, Paste, Delete and Select All, with the standard
// shortcuts, acting on the text field that has the keyboard focus (a line
// edit or a plain or rich text editor). Each is enabled only while it can act
// there: Cut and Delete need selected text in an editable field, Copy selected
// text, Paste an editable field and text on the clipboard, Select All some text.
// Elsewhere (a list, a button, no focus) all five are disabled. The menu bar
// and its menus take the focus while they are used from the keyboard and give
// it back when they close, so the field stays the target meanwhile.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace Platform {

class TextEditActions final : public QObject {
public:
    explicit TextEditActions(QObject* parent = nullptr);

    QAction* cut() const { return cut_; }
    QAction* copy() const { return copy_; }
    QAction* paste() const { return paste_; }
    QAction* deleteSelection() const { return delete_; }
    QAction* selectAll() const { return selectAll_; }

    // The field the actions act on; null when the focus is not in a text field.
    QWidget* target() const { return target_; }
    // Works the state out anew from the focused field and the clipboard. The Edit
    // menu runs it as it is about to show, however it was opened.
    void refresh();

private:
    void focusChanged(QWidget* now);
    void follow(QWidget* field);
    void update();

    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
    QAction* delete_;
    QAction* selectAll_;
    QPointer<QWidget> target_;
    QList<QMetaObject::Connection> targetConnections_;
};

} // namespace Platform
