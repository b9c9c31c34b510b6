#pragma once

// The label/value grid of the detail pane's header card: one row per metadata
// row, the value led by its tinted symbol.

#include "IssueDetailView.h"

#include <QWidget>

class QGridLayout;

namespace Snagwell {

class MetadataGridWidget : public QWidget {
public:
    explicit MetadataGridWidget(QWidget* parent = nullptr);
    // Rows equal to the drawn ones are left alone unless `restyle` (the palette changed).
    void setRows(const std::vector<MetadataRow>& rows, bool restyle = false);
    // The estimate as the current locale writes decimals (separator, grouping, no trailing zeros).
    static std::string localeDecimal(double value);

private:
    QGridLayout* grid_;
    std::vector<MetadataRow> rows_;
    bool drawn_ = false;
};

} // namespace Snagwell
