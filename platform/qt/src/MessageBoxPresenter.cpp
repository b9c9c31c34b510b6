/*
 * Shows a DialogRequest as a QMessageBox that opens without blocking and reports the chosen
 * button's index in the request through a callback. makeBox sets the icon, texts and buttons,
 * wrapping both texts at spaces to a width taken from the screen. Each button carries its request
 * index as a dynamic property, which answer reads back once the box finishes. A button without
 * that property, or a finish with no button clicked, yields the first cancel button's index, or -1
 * if there is none.
 */
#include "PlatformQt/MessageBoxPresenter.h"

#include "PlatformCore/AlertTextWrap.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace Platform {

namespace {
QMessageBox::Icon standardIcon(DialogRequest::Icon icon) {
    switch (icon) {
    case DialogRequest::Icon::information: return QMessageBox::Information;
    case DialogRequest::Icon::warning: return QMessageBox::Warning;
    case DialogRequest::Icon::error: return QMessageBox::Critical;
    case DialogRequest::Icon::question: return QMessageBox::Question;
    case DialogRequest::Icon::automatic: break;
    }
    // automatic falls through to here and gets no icon.
    return QMessageBox::NoIcon;
}

// A line of an alert: about what desktop alerts use, and narrow enough that the
// message box (which re-wraps texts wider than half the screen) keeps our lines.
int lineWidth(const QWidget* parent) {
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a width of 1024 pixels is assumed. A 1920-wide screen gives min(960,
    // 500) − 140 = 360, an 800-wide one gives 400 − 140 = 260, and below 680 the result is held at
    // 200.
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    return std::clamp(std::min(screenWidth / 2, 500) - 140, 200, 380);
}

QString wrapped(const std::string& text, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    const std::string lines = AlertTextWrap::wrap(text, width, [&](std::string_view line) {
        // Measures each candidate line in the label's font, so AlertTextWrap breaks by drawn width
        // rather than by character count.
        return metrics.horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    });
    return QString::fromStdString(lines);
}

const char* const buttonIndexProperty = "dialogButtonIndex";

QMessageBox::ButtonRole roleFor(DialogButton::Role role) {
    switch (role) {
    case DialogButton::Role::cancel: return QMessageBox::RejectRole;
    case DialogButton::Role::destructive: return QMessageBox::DestructiveRole;
    case DialogButton::Role::defaultAction:
    // Default and normal buttons share AcceptRole; the default is marked separately through
    // setDefaultButton.
    case DialogButton::Role::normal: return QMessageBox::AcceptRole;
    }
    return QMessageBox::AcceptRole;
}

// The box for the request, its buttons tagged with their index in the request.
QMessageBox* makeBox(QWidget* parent, const DialogRequest& request) {
    auto* box = new QMessageBox(parent);
    // Window-modal keeps other windows usable while a parented box is up; with no parent the whole
    // application is blocked.
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setIcon(standardIcon(request.shownIcon()));
    box->setText(QString::fromStdString(request.title));
    box->setInformativeText(QString::fromStdString(request.message));
    box->setTextFormat(Qt::PlainText);
    // The title reads as the heading. Both texts are broken into lines here, at spaces
    // only, so that the box never breaks a quoted name or a path where the desktop would.
    const int width = lineWidth(parent);
    // These object names are the labels QMessageBox creates internally; if one is not found, its
    // text stays as set above, without this wrapping.
    if (auto* title = box->findChild<QLabel*>("qt_msgbox_label")) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setText(wrapped(request.title, title->font(), width));
    }
    if (auto* message = box->findChild<QLabel*>("qt_msgbox_informativelabel")) {
        // Word wrap is off so the label does not break the lines computed here a second time.
        message->setWordWrap(false);
        message->setText(wrapped(request.message, message->font(), width));
    }
    QPushButton* cancel = nullptr;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        const auto& button = request.buttons[i];
        QPushButton* pushButton = box->addButton(QString::fromStdString(button.title), roleFor(button.role));
        pushButton->setProperty(buttonIndexProperty, static_cast<int>(i));
        if (button.role == DialogButton::Role::cancel) {
            cancel = pushButton;
            // Escape then clicks this button, so answer returns its tagged index.
            box->setEscapeButton(pushButton);
        }
        if (button.role == DialogButton::Role::defaultAction) box->setDefaultButton(pushButton);
    }
    // An empty button list still needs a way out; this Ok has no index property, so choosing it
    // reports the cancel index, which is -1 here.
    if (request.buttons.empty()) box->addButton(QMessageBox::Ok);
    // Return must not run a destructive choice: without a declared default, Cancel is it.
    const bool destructive = std::any_of(request.buttons.begin(), request.buttons.end(), [](const DialogButton& b) {
        return b.role == DialogButton::Role::destructive;
    });
    const bool hasDefault = std::any_of(request.buttons.begin(), request.buttons.end(), [](const DialogButton& b) {
        return b.role == DialogButton::Role::defaultAction;
    });
    // For example, Delete (destructive) and Cancel with no defaultAction: Return presses Cancel.
    if (destructive && !hasDefault && cancel) box->setDefaultButton(cancel);
    return box;
}

int cancelIndex(const DialogRequest& request) {
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        if (request.buttons[i].role == DialogButton::Role::cancel) return static_cast<int>(i);
    return -1;
}

int answer(const QMessageBox& box, int cancel) {
    const QAbstractButton* clicked = box.clickedButton();
    const QVariant index = clicked ? clicked->property(buttonIndexProperty) : QVariant();
    return index.isValid() ? index.toInt() : cancel;
}
} // namespace

void MessageBoxPresenter::open(QWidget* parent, const DialogRequest& request, const QObject* receiver,
                               Finished finished) {
    QMessageBox* box = makeBox(parent, request);
    box->setAttribute(Qt::WA_DeleteOnClose);
    const int cancel = cancelIndex(request);
    // Using the receiver as context drops the callback if the receiver is destroyed first; without
    // a receiver, the box itself is the context.
    QObject::connect(box, &QDialog::finished, receiver ? receiver : box, [box, cancel, finished = std::move(finished)] {
        if (finished) finished(answer(*box, cancel));
    });
    box->open();
}

} // namespace Platform
