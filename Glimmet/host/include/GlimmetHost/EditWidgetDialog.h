#pragma once

// "Edit Widget": the configuration intent's one parameter, "File", chosen
// among the documents the query suggests.

#include "GlimmetLogic/IssuesFileEntity.h"
#include "GlimmetLogic/SelectIssuesFileIntent.h"

#include <QDialog>

#include <vector>

class QComboBox;

namespace Snagwell {

class EditWidgetDialog : public QDialog {
    Q_OBJECT
public:
    EditWidgetDialog(const SelectIssuesFileIntent& current, std::vector<IssuesFileEntity> suggestions,
                     QWidget* parent = nullptr);

    // The configuration as chosen (the current one until the user picks).
    SelectIssuesFileIntent configuration() const;
    QComboBox& fileChooser() const { return *files_; }

private:
    std::vector<IssuesFileEntity> suggestions_;
    QComboBox* files_;
};

} // namespace Snagwell
