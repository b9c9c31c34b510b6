#pragma once

// A sheet: a window-modal dialog over a window, shown while the caller's state
// is set. It does not block (QDialog::open); closing it in any way calls
// `onClosed`, where the caller clears its state. `dismiss` is the content's
// dismiss action.
//
//   auto* sheet = Platform::Sheet::present(window, editor, "Edit Issue", [&] { state.draft.reset(); });
//   ... editor's Save: sheet->dismiss();

#include <QDialog>

#include <functional>

namespace Platform {

class Sheet : public QDialog {
    Q_OBJECT
public:
    // Takes ownership of `content`; the sheet deletes itself after closing.
    static Sheet* present(QWidget* parent, QWidget* content, const QString& title, std::function<void()> onClosed);
    void dismiss() { done(QDialog::Accepted); }
    QWidget* content() const { return content_; }

private:
    Sheet(QWidget* parent, QWidget* content);
    QWidget* content_;
};

} // namespace Platform
