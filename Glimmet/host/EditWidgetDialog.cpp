/*
 * Lets the user pick one bookmarked document for a widget from a combo box. The combo's index is
 * the suggestion's position plus one, and configuration reads the choice back after the dialog is
 * accepted.
 */
#include "GlimmetHost/EditWidgetDialog.h"

#include "PlatformQt/FromUtf8.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Snagwell {

namespace {
using Platform::fromUtf8;
} // namespace

EditWidgetDialog::EditWidgetDialog(const SelectIssuesFileIntent& current, std::vector<IssuesFileEntity> suggestions,
                                   QWidget* parent)
    : QDialog(parent), suggestions_(std::move(suggestions)), files_(new QComboBox(this)) {
    setWindowTitle(fromUtf8(SelectIssuesFileIntent::title));
    auto* heading = new QLabel(fromUtf8(SelectIssuesFileIntent::title), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    // Index 0 is "no file"; two documents of one name share a title and differ by their tooltip.
    files_->addItem(tr("Choose"));
    int selected = 0;
    for (std::size_t i = 0; i < suggestions_.size(); ++i) {
        files_->addItem(fromUtf8(suggestions_[i].title()));
        files_->setItemData(static_cast<int>(i) + 1, fromUtf8(suggestions_[i].id), Qt::ToolTipRole);
        // Ids are compared exactly here, not canonically as the provider does, so a current file
        // missing from the suggestions leaves the selection on "Choose".
        if (current.file && current.file->id == suggestions_[i].id) selected = static_cast<int>(i) + 1;
    }
    files_->setCurrentIndex(selected);
    // The combo is sized to show at least 24 characters, whatever the titles are.
    files_->setMinimumContentsLength(24);

    auto* form = new QFormLayout;
    form->addRow(fromUtf8(SelectIssuesFileIntent::fileParameterTitle), files_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the label changes: OK still emits accepted, which is wired to accept.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Done"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

SelectIssuesFileIntent EditWidgetDialog::configuration() const {
    const int index = files_->currentIndex();
    // Index 0, or -1 when nothing is selected, gives a configuration with no file, while index 2
    // gives suggestions_[1].
    if (index <= 0 || static_cast<std::size_t>(index) > suggestions_.size()) return {};
    return {suggestions_[static_cast<std::size_t>(index) - 1]};
}

} // namespace Snagwell
