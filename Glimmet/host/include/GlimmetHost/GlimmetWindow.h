#pragma once

// One placed widget on the desktop: a frameless window that stays below other
// windows, moves by dragging, opens its document on a click and offers the
// widget's menu.

#include "GlimmetHost/GlimmetView.h"

#include <QWidget>

namespace Snagwell {

class GlimmetWindow : public QWidget {
    Q_OBJECT
public:
    explicit GlimmetWindow(QWidget* parent = nullptr);

    void setModel(GlimmetViewModel model);
    const GlimmetView& view() const { return *view_; }

signals:
    void tapped();
    void movedTo(QPoint position);
    void editRequested();
    void familyRequested(Snagwell::WidgetFamily family);
    void removeRequested();
    void addRequested();
    void quitRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    GlimmetView* view_;
    QPoint pressOffset_;
    QPoint pressGlobal_;
    bool pressed_ = false;
    bool dragging_ = false;
};

} // namespace Snagwell
