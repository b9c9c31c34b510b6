#include "PlatformQt/DialogFilePanels.h"

#include <QFileDialog>

namespace Platform {

QStringList nameFilters(const std::vector<ContentType>& types) {
    QStringList filters;
    for (const auto& type : types) {
        QStringList globs;
        for (const auto& extension : type.filenameExtensions) globs << "*." + QString::fromStdString(extension);
        filters << QString::fromStdString(type.description) + " (" + globs.join(' ') + ")";
    }
    return filters;
}

std::optional<QString> DialogFilePanels::chooseFileToOpen(QWidget* parent, const OpenPanelRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.allowedTypes.empty()) dialog.setNameFilters(nameFilters(request.allowedTypes));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> DialogFilePanels::chooseSaveLocation(QWidget* parent, const SavePanelRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters({request.type}));
    if (!request.type.filenameExtensions.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.type.filenameExtensions.front()));
    if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
    dialog.selectFile(request.defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> DialogFilePanels::chooseFolder(QWidget* parent, const FolderPanelRequest& request) {
    QFileDialog dialog(parent, request.message);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, request.prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace Platform
