/*
 * Hosts one GlimmetView in a frameless tool window kept below other windows, and turns mouse input
 * into the window's signals. A left press records where it began; motion beyond the platform's
 * drag distance turns it into a drag that moves the window, and the release emits movedTo after a
 * drag or tapped otherwise. The context menu offers edit, one checkable entry per supported
 * family, remove, add and quit, each emitting its signal. The window's fixed size is copied from
 * the view's at construction and on each setModel.
 */
#include "GlimmetHost/GlimmetWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace Snagwell {

GlimmetWindow::GlimmetWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint), view_(new GlimmetView(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QString::fromUtf8(Glimmet::displayName.data(), static_cast<qsizetype>(Glimmet::displayName.size())));
    setFixedSize(view_->size());
    // Every widget opens something on a tap: its document, or else the application.
    setCursor(Qt::PointingHandCursor);
}

void GlimmetWindow::setModel(GlimmetViewModel model) {
    view_->setModel(std::move(model));
    // The window is exactly its widget, at once: a size change must not wait for a layout pass.
    setFixedSize(view_->size());
}

void GlimmetWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    pressGlobal_ = event->globalPosition().toPoint();
    // The cursor's offset from the frame's top-left; a drag moves the window so that this point
    // stays under the cursor.
    pressOffset_ = pressGlobal_ - frameGeometry().topLeft();
}

void GlimmetWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return QWidget::mouseMoveEvent(event);
    const QPoint global = event->globalPosition().toPoint();
    // The press-to-cursor distance is a Manhattan length (3 across and 8 down make 11). Once it
    // reaches startDragDistance, dragging stays on until release, so moving back does not turn the
    // press into a tap.
    if (!dragging_ && (global - pressGlobal_).manhattanLength() >= QApplication::startDragDistance()) dragging_ = true;
    if (dragging_) move(global - pressOffset_);
}

void GlimmetWindow::mouseReleaseEvent(QMouseEvent* event) {
    // A release of another button, or a left release without a recorded press, goes to the base
    // class.
    if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // A press that did not move is a tap; one that moved places the widget.
    if (dragging_) emit movedTo(pos());
    else emit tapped();
    dragging_ = false;
}

void GlimmetWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(tr("Edit Widget"), this, &GlimmetWindow::editRequested);
    // The group is parented to the menu, so the family entries are exclusive and are destroyed
    // with it; the entry for the current family starts checked.
    auto* sizes = new QActionGroup(&menu);
    for (const WidgetFamily family : Glimmet::supportedFamilies) {
        const auto name = familyDisplayName(family);
        QAction* action = menu.addAction(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        action->setCheckable(true);
        action->setChecked(view_->model().family == family);
        action->setActionGroup(sizes);
        // The family is captured by value, so each entry emits its own family.
        connect(action, &QAction::triggered, this, [this, family] { emit familyRequested(family); });
    }
    menu.addSeparator();
    menu.addAction(tr("Remove Widget"), this, &GlimmetWindow::removeRequested);
    menu.addSeparator();
    menu.addAction(tr("Add Widget…"), this, &GlimmetWindow::addRequested);
    menu.addAction(tr("Quit Widgets"), this, &GlimmetWindow::quitRequested);
    // Blocks until the menu closes; the menu lives on the stack and is gone afterwards.
    menu.exec(event->globalPos());
}

} // namespace Snagwell
