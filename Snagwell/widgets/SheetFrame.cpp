#include "SheetFrame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Snagwell {

SheetFrame::SheetFrame(QDialog* sheet, QMargins columnMargins, int columnSpacing)
    : sheet_(sheet), outer_(new QVBoxLayout(sheet)) {
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields take the focus, not the frame around them (Tab still scrolls the focused field into view).
    scroll->setFocusPolicy(Qt::NoFocus);
    form_ = new QWidget(scroll);
    column_ = new QVBoxLayout(form_);
    column_->setContentsMargins(columnMargins);
    column_->setSpacing(columnSpacing);
    scroll->setWidget(form_);
    outer_->addWidget(scroll, 1);
}

SheetFrame::Buttons SheetFrame::addButtons(const QString& cancelTitle, const QString& saveTitle, QMargins margins) {
    auto* buttons = new QDialogButtonBox(sheet_);
    buttons->setContentsMargins(margins);
    // The sheet's own titles, not the desktop theme's standard-button texts.
    QPushButton* cancel = buttons->addButton(cancelTitle, QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
    cancel->setAutoDefault(false);
    QPushButton* save = buttons->addButton(saveTitle, QDialogButtonBox::AcceptRole);
    save->setObjectName("saveButton");
    save->setDefault(true);
    outer_->addWidget(buttons);
    return {cancel, save};
}

} // namespace Snagwell
