/*
 * Shows a widget as a window-modal dialog over its parent, filling it edge to edge, and has the
 * dialog delete itself once it is closed.
 */
#include "PlatformQt/Sheet.h"

#include <QVBoxLayout>

namespace Platform {

Sheet::Sheet(QWidget* parent, QWidget* content) : QDialog(parent), content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

Sheet* Sheet::present(QWidget* parent, QWidget* content, const QString& title, std::function<void()> onClosed) {
    auto* sheet = new Sheet(parent, content);
    sheet->setWindowTitle(title);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted however the dialog ends, so onClosed runs on accept, reject or close.
    // The sheet is the context object, so the connection ends with it.
    QObject::connect(sheet, &QDialog::finished, sheet, [onClosed = std::move(onClosed)](int) {
        if (onClosed) onClosed();
    });
    sheet->open();
    return sheet;
}

} // namespace Platform
