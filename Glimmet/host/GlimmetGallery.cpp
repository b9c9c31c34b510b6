/*
 * Shows a window that previews the widget with a sample entry in each supported family and offers
 * to add one. The size buttons call selectFamily, which redraws the preview from the stored
 * sample, and Add Widget emits the family currently chosen. Closing the window emits closed after
 * the base handling.
 */
#include "GlimmetHost/GlimmetGallery.h"

#include "GlimmetHost/GlimmetView.h"
#include "GlimmetLogic/GlimmetViewModel.h"

#include "PlatformQt/FromUtf8.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Snagwell {

namespace {
using Platform::fromUtf8;
} // namespace

GlimmetGallery::GlimmetGallery(GlimmetEntry sample, QWidget* parent)
    : QWidget(parent, Qt::Window), sample_(std::move(sample)), preview_(new GlimmetView(this)),
      sizes_(new QButtonGroup(this)) {
    setWindowTitle(tr("Widget Gallery"));

    auto* name = new QLabel(fromUtf8(Glimmet::displayName), this);
    QFont titleFont = name->font();
    titleFont.setBold(true);
    // The title is 1.3 times the default point size, and in bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    name->setFont(titleFont);
    auto* description = new QLabel(fromUtf8(Glimmet::description), this);
    description->setWordWrap(true);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addStretch();
    for (const WidgetFamily family : Glimmet::supportedFamilies) {
        auto* button = new QPushButton(fromUtf8(familyDisplayName(family)), this);
        button->setCheckable(true);
        // The button's id is the family's enum value, so idClicked casts it back, and selectFamily
        // finds the button by the same id.
        sizes_->addButton(button, static_cast<int>(family));
        sizeRow->addWidget(button);
    }
    sizeRow->addStretch();
    // Only one size button can be checked at a time.
    sizes_->setExclusive(true);
    connect(sizes_, &QButtonGroup::idClicked, this, [this](int id) { selectFamily(static_cast<WidgetFamily>(id)); });

    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch();
    previewRow->addWidget(preview_);
    previewRow->addStretch();

    auto* add = new QPushButton(tr("Add Widget"), this);
    add->setDefault(true);
    connect(add, &QPushButton::clicked, this, [this] { emit addRequested(family_); });
    auto* addRow = new QHBoxLayout;
    addRow->addStretch();
    addRow->addWidget(add);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(name);
    layout->addWidget(description);
    layout->addLayout(sizeRow);
    // Room for the largest size, so that the window keeps its size while choosing.
    const QSize largest = GlimmetView::familySize(WidgetFamily::large);
    auto* previewArea = new QWidget(this);
    // The 24 pixels leave a margin around the largest preview inside the area.
    previewArea->setMinimumSize(largest.width() + 24, largest.height() + 24);
    auto* areaLayout = new QVBoxLayout(previewArea);
    areaLayout->addStretch();
    areaLayout->addLayout(previewRow);
    areaLayout->addStretch();
    layout->addWidget(previewArea);
    layout->addLayout(addRow);

    // Selecting the initial family checks its button and draws the first preview before the window
    // is shown.
    selectFamily(family_);
}

void GlimmetGallery::selectFamily(WidgetFamily family) {
    family_ = family;
    // Checking the button here keeps it in step when the family is chosen from code rather than by
    // a click.
    if (auto* button = sizes_->button(static_cast<int>(family))) button->setChecked(true);
    preview_->setModel(GlimmetViewModel::make(sample_, family));
}

} // namespace Snagwell

namespace Snagwell {

void GlimmetGallery::closeEvent(QCloseEvent* event) {
    // The base handler runs first, and closed is emitted on every close event.
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace Snagwell
