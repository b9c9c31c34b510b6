#include "Platform/MessageBoxPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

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
    // The application's icon, as desktop alerts show it; the generic question mark only without one.
    const QIcon appIcon = QApplication::windowIcon();
    if (!appIcon.isNull()) box.setIconPixmap(appIcon.pixmap(QSize(56, 56), box.devicePixelRatioF()));
    else box.setIcon(request.style == DialogRequest::Style::alert ? QMessageBox::Warning : QMessageBox::Question);
    box.setText(QString::fromStdString(request.title));
    box.setInformativeText(QString::fromStdString(request.message));
    box.setTextFormat(Qt::PlainText);
    // The title reads as the heading; the message wraps at a comfortable width rather than a narrow column.
    if (auto* title = box.findChild<QLabel*>("qt_msgbox_label")) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    if (auto* message = box.findChild<QLabel*>("qt_msgbox_informativelabel")) message->setMinimumWidth(300);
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
    // Return must not run a destructive choice: without a declared default, Cancel is it.
    const bool destructive = std::any_of(request.buttons.begin(), request.buttons.end(),
                                         [](const DialogButton& b) { return b.role == DialogButton::Role::destructive; });
    const bool hasDefault = std::any_of(request.buttons.begin(), request.buttons.end(),
                                        [](const DialogButton& b) { return b.role == DialogButton::Role::defaultAction; });
    if (destructive && !hasDefault && cancelIndex >= 0) box.setDefaultButton(static_cast<QPushButton*>(buttons[static_cast<std::size_t>(cancelIndex)]));
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return cancelIndex;
}

} // namespace Platform
