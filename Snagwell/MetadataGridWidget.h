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
    void setRows(const std::vector<MetadataRow>& rows);
    // The estimate as the current locale writes decimals (separator, grouping, no trailing zeros).
    static std::string localeDecimal(double value);

private:
    QGridLayout* grid_;
};

} // namespace Snagwell
