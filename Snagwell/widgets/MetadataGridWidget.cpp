/*
 * Lays out metadata rows as a two-column grid: labels in column 0 and, in the stretching column 1,
 * a value widget holding a symbol and wrapping text. setRows creates cell widgets through addCells
 * only when more rows arrive than there are cells, and hides surplus cells instead of deleting
 * them. It compares each row with the one drawn before at the same index, so palettes and pixmaps
 * are redone only when needed. localeDecimal formats estimates with EstimateText's choice of form
 * and digits.
 */
#include "MetadataGridWidget.h"

#include "SnagwellViews/DisplayText.h"
#include "SnagwellViews/EstimateText.h"
#include "StyledTextLabel.h"

#include "PlatformQt/Fonts.h"
#include "PlatformQt/Palette.h"
#include "PlatformQt/Symbols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace Snagwell {

using Platform::NamedColor;
using Platform::TextStyle;

// The layout is parented to this widget. Column 1 takes all extra width, so labels keep their
// natural width.
MetadataGridWidget::MetadataGridWidget(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(16);
    grid_->setVerticalSpacing(10);
    grid_->setColumnStretch(1, 1);
}

// EstimateText decides the form and digit count and the locale only renders them, e.g. fixed form
// with one fraction digit gives "2,5" for 2.5 in a German locale. Non-finite values return
// EstimateText's own text unchanged.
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

// index is the current cell count, so the new widgets take the next grid row; the push_back comes
// last to keep cells_ indices equal to grid rows.
void MetadataGridWidget::addCells() {
    const int index = static_cast<int>(cells_.size());
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Platform::Fonts::font(TextStyle::subheadline));
    auto* value = new QWidget(this);
    auto* valueLayout = new QHBoxLayout(value);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    valueLayout->setSpacing(6);
    auto* icon = new QLabel(value);
    auto* text = new StyledTextLabel(value);
    text->setFont(Platform::Fonts::font(TextStyle::body));
    // A narrow card wraps "Cannot Reproduce" between its words and shows "Crit…" rather than "Crit / ical".
    text->setWholeWords(true);
    // At least as wide as a date, so that the Reported day and the short names show whole.
    text->setMinimumWidth(QFontMetrics(text->font()).horizontalAdvance(QStringLiteral("0000-00-00")));
    // Top-aligned so the symbol stays beside the first line when the text wraps.
    valueLayout->addWidget(icon, 0, Qt::AlignTop);
    valueLayout->addWidget(text, 1);
    grid_->addWidget(label, index, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->addWidget(value, index, 1, Qt::AlignLeft | Qt::AlignTop);
    cells_.push_back({label, value, icon, text});
}

// Returns early only after a first draw, with no restyle, when the rows compare equal to the last
// ones.
void MetadataGridWidget::setRows(const std::vector<MetadataRow>& rows, bool restyle) {
    if (drawn_ && !restyle && rows == rows_) return;
    const QColor secondary = Platform::Palette::color(NamedColor::secondary, palette());
    const int iconSize = QFontMetrics(Platform::Fonts::font(TextStyle::body)).height();
    while (cells_.size() < rows.size()) addCells();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cells& cells = cells_[i];
        const bool used = i < rows.size();
        cells.label->setVisible(used);
        cells.value->setVisible(used);
        if (!used) continue;
        const MetadataRow& row = rows[i];
        // The row last drawn at this index, or null for a cell that has not yet been drawn, which
        // must then be styled fully.
        const MetadataRow* before = drawn_ && i < rows_.size() ? &rows_[i] : nullptr;
        cells.label->setText(QString::fromStdString(row.label));
        // The label colour depends only on the palette, so it is set on first use or on restyle.
        if (restyle || !before) {
            QPalette labelPalette = cells.label->palette();
            labelPalette.setColor(QPalette::WindowText, secondary);
            cells.label->setPalette(labelPalette);
        }
        // The pixmap is re-rendered when the symbol or tint changes, or on restyle, because the
        // tint is resolved against the current palette.
        if (restyle || !before || before->symbol != row.symbol || before->tint != row.tint) {
            cells.icon->setPixmap(Platform::Symbols::pixmap(row.symbol, Platform::Palette::color(row.tint, palette()),
                                                            iconSize, devicePixelRatioF()));
            cells.icon->setFixedSize(iconSize, iconSize);
        }
        // Text and accessible names are rewritten on every call, cut to titleLimit.
        cells.text->setPlainText(QString::fromStdString(DisplayText::shortened(row.value, DisplayText::titleLimit)));
        const QString spoken =
            QString::fromStdString(DisplayText::shortened(row.accessibilityLabel(), DisplayText::titleLimit));
        cells.label->setAccessibleName(spoken);
        cells.value->setAccessibleName(spoken);
        cells.text->setAccessibleName(spoken);
    }
    // Stored for the next call's equality check and per-row comparison.
    rows_ = rows;
    drawn_ = true;
}

} // namespace Snagwell
