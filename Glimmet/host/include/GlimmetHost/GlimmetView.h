#pragma once

// Draws one widget: the view model of an entry in its family's size, on the
// widget's rounded background, in the light or dark appearance.

#include "GlimmetLogic/GlimmetViewModel.h"

#include "PlatformQt/Palette.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;

namespace Snagwell {

class GlimmetView : public QWidget {
public:
    explicit GlimmetView(QWidget* parent = nullptr);

    void setModel(GlimmetViewModel model);
    const GlimmetViewModel& model() const { return model_; }

    static QSize familySize(WidgetFamily family);
    // The widget drawn off screen, with a transparent margin outside its rounded corners.
    static QImage render(const GlimmetViewModel& model, Platform::ColorScheme scheme, qreal devicePixelRatio = 2.0);
    static void paint(QPainter& painter, const QRectF& bounds, const GlimmetViewModel& model,
                      Platform::ColorScheme scheme);

    QSize sizeHint() const override { return familySize(model_.family); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlimmetViewModel model_;
};

} // namespace Snagwell
