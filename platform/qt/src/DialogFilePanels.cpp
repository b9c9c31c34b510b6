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

namespace {

void configureOpen(QFileDialog& dialog, const OpenPanelRequest& request) {
    dialog.setWindowTitle(request.title);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.allowedTypes.empty()) dialog.setNameFilters(nameFilters(request.allowedTypes));
}

void configureSave(QFileDialog& dialog, const SavePanelRequest& request) {
    dialog.setWindowTitle(request.title);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters({request.type}));
    if (!request.type.filenameExtensions.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.type.filenameExtensions.front()));
    if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
    dialog.selectFile(request.defaultName);
}

std::optional<QString> selection(const QFileDialog& dialog, int result) {
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void ask(QFileDialog* dialog, const QObject* receiver, FilePanels::Chosen chosen) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, receiver ? receiver : dialog,
                     [dialog, chosen = std::move(chosen)](int result) {
                         if (chosen) chosen(selection(*dialog, result));
                     });
    dialog->open();
}

} // namespace

void DialogFilePanels::askFileToOpen(QWidget* parent, const OpenPanelRequest& request, const QObject* receiver,
                                     Chosen chosen) {
    auto* dialog = new QFileDialog(parent);
    configureOpen(*dialog, request);
    ask(dialog, receiver, std::move(chosen));
}

void DialogFilePanels::askSaveLocation(QWidget* parent, const SavePanelRequest& request, const QObject* receiver,
                                       Chosen chosen) {
    auto* dialog = new QFileDialog(parent);
    configureSave(*dialog, request);
    ask(dialog, receiver, std::move(chosen));
}

std::optional<QString> DialogFilePanels::chooseFolder(QWidget* parent, const FolderPanelRequest& request) {
    QFileDialog dialog(parent, request.message);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, request.prompt);
    return selection(dialog, dialog.exec());
}

} // namespace Platform
