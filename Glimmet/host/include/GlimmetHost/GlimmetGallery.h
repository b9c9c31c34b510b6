#pragma once

// The widget gallery: the widget's name and description, its three sizes
// previewed with the sample entry, and a button that places one.

#include "GlimmetLogic/Glimmet.h"
#include "GlimmetLogic/GlimmetEntry.h"

#include <QWidget>

class QButtonGroup;

namespace Snagwell {

class GlimmetView;

class GlimmetGallery : public QWidget {
    Q_OBJECT
public:
    // `sample` is the provider's gallery snapshot.
    explicit GlimmetGallery(GlimmetEntry sample, QWidget* parent = nullptr);

    WidgetFamily selectedFamily() const { return family_; }
    void selectFamily(WidgetFamily family);

signals:
    void addRequested(Snagwell::WidgetFamily family);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    GlimmetEntry sample_;
    WidgetFamily family_ = WidgetFamily::small;
    GlimmetView* preview_;
    QButtonGroup* sizes_;
};

} // namespace Snagwell
