#pragma once

// The label/value grid of the detail pane's header card: one row per metadata
// row, the value led by its tinted symbol. Row widgets are kept and refilled
// for the next issue; a huge value is cut to what the card lays out. Values
// wrap between words only; a word wider than the column ends in "…".

#include "SnagwellViews/IssueDetailView.h"

#include <QWidget>

class QGridLayout;
class QLocale;
class QLabel;

namespace Snagwell {

class StyledTextLabel;

class MetadataGridWidget : public QWidget {
public:
    explicit MetadataGridWidget(QWidget* parent = nullptr);
    // Rows equal to the drawn ones are left alone unless `restyle` (the palette changed).
    void setRows(const std::vector<MetadataRow>& rows, bool restyle = false);
    // The estimate's text in the locale's decimal form (separator, grouping), with no more digits than the editor shows.
    static std::string localeDecimal(double value, const QLocale& locale);

private:
    struct Cells {
        QLabel* label;
        QWidget* value;
        QLabel* icon;
        StyledTextLabel* text;
    };
    void addCells();

    QGridLayout* grid_;
    std::vector<Cells> cells_;
    std::vector<MetadataRow> rows_;
    bool drawn_ = false;
};

} // namespace Snagwell
