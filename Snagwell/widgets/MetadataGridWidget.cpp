#include "MetadataGridWidget.h"

#include "EstimateText.h"

#include "Platform/Fonts.h"
#include "Platform/Palette.h"
#include "Platform/Symbols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace Snagwell {

using Platform::NamedColor;
using Platform::TextStyle;

MetadataGridWidget::MetadataGridWidget(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(16);
    grid_->setVerticalSpacing(10);
    grid_->setColumnStretch(1, 1);
}

std::string MetadataGridWidget::localeDecimal(double value, const QLocale& locale) {
    // The digits are the editor's; the locale adds only its separators, signs and digit shapes.
    const EstimateText estimate = EstimateText::of(value);
    switch (estimate.form) {
    case EstimateText::Form::whole: return locale.toString(static_cast<qlonglong>(value)).toStdString();
    case EstimateText::Form::fixed: return locale.toString(value, 'f', estimate.fractionDigits).toStdString();
    case EstimateText::Form::exponent: return locale.toString(value, 'e', estimate.fractionDigits).toStdString();
    case EstimateText::Form::nonFinite: break;
    }
    return estimate.text;
}

void MetadataGridWidget::setRows(const std::vector<MetadataRow>& rows, bool restyle) {
    if (drawn_ && !restyle && rows == rows_) return;
    rows_ = rows;
    drawn_ = true;
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont labelFont = Platform::Fonts::font(TextStyle::subheadline);
    const QFont valueFont = Platform::Fonts::font(TextStyle::body);
    const QColor secondary = Platform::Palette::color(NamedColor::secondary, palette());
    const int iconSize = QFontMetrics(valueFont).height();
    int index = 0;
    for (const MetadataRow& row : rows) {
        auto* label = new QLabel(QString::fromStdString(row.label), this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(labelFont);
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, secondary);
        label->setPalette(labelPalette);

        auto* value = new QWidget(this);
        auto* valueLayout = new QHBoxLayout(value);
        valueLayout->setContentsMargins(0, 0, 0, 0);
        valueLayout->setSpacing(6);
        auto* icon = new QLabel(value);
        icon->setPixmap(Platform::Symbols::pixmap(row.symbol, Platform::Palette::color(row.tint, palette()), iconSize, devicePixelRatioF()));
        icon->setFixedSize(iconSize, iconSize);
        auto* text = new QLabel(QString::fromStdString(row.value), value);
        text->setTextFormat(Qt::PlainText);
        text->setFont(valueFont);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valueLayout->addWidget(icon, 0, Qt::AlignTop);
        valueLayout->addWidget(text, 1);
        const QString spoken = QString::fromStdString(row.accessibilityLabel());
        label->setAccessibleName(spoken);
        value->setAccessibleName(spoken);
        text->setAccessibleName(spoken);

        grid_->addWidget(label, index, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid_->addWidget(value, index, 1, Qt::AlignLeft | Qt::AlignTop);
        ++index;
    }
}

} // namespace Snagwell
