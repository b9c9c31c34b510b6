#include "Platform/MessageBoxPresenter.h"

#include <QMessageBox>
#include <QPushButton>

namespace Platform {

namespace {
QMessageBox::ButtonRole roleFor(DialogButton::Role role) {
    switch (role) {
    case DialogButton::Role::cancel: return QMessageBox::RejectRole;
    case DialogButton::Role::destructive: return QMessageBox::DestructiveRole;
    case DialogButton::Role::defaultAction:
    case DialogButton::Role::normal: return QMessageBox::AcceptRole;
    }
    return QMessageBox::AcceptRole;
}
} // namespace

int MessageBoxPresenter::choose(QWidget* parent, const DialogRequest& request) {
    QMessageBox box(parent);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.setIcon(request.style == DialogRequest::Style::alert ? QMessageBox::Warning : QMessageBox::Question);
    box.setText(QString::fromStdString(request.title));
    box.setInformativeText(QString::fromStdString(request.message));
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> buttons;
    int cancelIndex = -1;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        const auto& button = request.buttons[i];
        QPushButton* pushButton = box.addButton(QString::fromStdString(button.title), roleFor(button.role));
        buttons.push_back(pushButton);
        if (button.role == DialogButton::Role::cancel) {
            cancelIndex = static_cast<int>(i);
            box.setEscapeButton(pushButton);
        }
        if (button.role == DialogButton::Role::defaultAction) box.setDefaultButton(pushButton);
    }
    if (buttons.empty()) box.addButton(QMessageBox::Ok);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return cancelIndex;
}

} // namespace Platform
