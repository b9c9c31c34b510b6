#pragma once

// The frame of an editing sheet: a borderless scroll area that fills the sheet
// and scrolls one column of sections vertically, over a row of Cancel and Save.

#include <QMargins>
#include <QString>

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Snagwell {

class SheetFrame {
public:
    // Lays the scroll area out in the sheet, with an empty column for the sections.
    SheetFrame(QDialog* sheet, QMargins columnMargins, int columnSpacing);

    QWidget* form() const { return form_; }
    QVBoxLayout* column() const { return column_; }

    struct Buttons {
        QPushButton* cancel;
        QPushButton* save; // the default button
    };
    // Called once the sections are made, so that the buttons come after the fields in the Tab order.
    Buttons addButtons(const QString& cancelTitle, const QString& saveTitle, QMargins margins);

private:
    QDialog* sheet_;
    QVBoxLayout* outer_;
    QWidget* form_;
    QVBoxLayout* column_;
};

} // namespace Snagwell
