#pragma once

// The editor sheet on screen: a window-modal dialog whose controls write into
// IssueEditView's state; Save runs its save(), Cancel only closes.

#include "SnagwellViews/IssueEditView.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Snagwell {

class IssueEditDialog : public QDialog {
public:
    IssueEditDialog(const RuzezeRev::Issue& issue, std::function<void(const RuzezeRev::Issue&)> onSave,
                    QWidget* parent);

    const IssueEditView& view() const { return view_; }

private:
    IssueEditView view_;

    QLineEdit* lineField(const char* objectName, const std::string& text, std::function<void(std::string)> write);
    QPlainTextEdit* textEditor(const char* objectName, const std::string& text, int minimumHeight,
                               std::function<void(std::string)> write);
    template <typename E>
    QComboBox* picker(const char* objectName, E current, E& field);
};

} // namespace Snagwell
