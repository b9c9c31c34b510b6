/*
 * Shows Qt file dialogs for opening, saving and choosing folders. Open and save panels are created
 * on the heap, configured from their request and opened window-modal without blocking; they answer
 * through a callback with the first selected path or none, and delete themselves on close. The
 * folder panel instead runs with exec and returns its answer, using Qt's own dialog so that a
 * message label can go above its rows.
 */
#include "PlatformQt/DialogFilePanels.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include <vector>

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
    // With no allowed types, the dialog keeps its default filter.
    if (!request.allowedTypes.empty()) dialog.setNameFilters(nameFilters(request.allowedTypes));
}

void configureSave(QFileDialog& dialog, const SavePanelRequest& request) {
    dialog.setWindowTitle(request.title);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters({request.type}));
    // The first extension is appended to a typed name that has none.
    if (!request.type.filenameExtensions.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.type.filenameExtensions.front()));
    if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
    dialog.selectFile(request.defaultName);
}

// A row above the panel's own rows, across all its columns.
void showMessage(QFileDialog& dialog, const QString& message) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid || message.isEmpty()) return;
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    // Items are taken from the highest index down, because takeAt shifts the later indexes; each
    // position is read before its item is taken.
    for (int i = grid->count() - 1; i >= 0; --i) {
        Placed p{nullptr, 0, 0, 0, 0};
        grid->getItemPosition(i, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(i);
        placed.push_back(p);
    }
    // Put back in the original order, each one row lower, which leaves row 0 free.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        grid->addItem(it->item, it->row + 1, it->column, it->rowSpan, it->columnSpan);
    auto* label = new QLabel(message, &dialog);
    label->setObjectName(QStringLiteral("folderPanelMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // columnCount is read after the items are re-added, so the label spans every column.
    grid->addWidget(label, 0, 0, 1, grid->columnCount());
}

std::optional<QString> selection(const QFileDialog& dialog, int result) {
    // A cancelled panel, or one accepted with nothing chosen, answers none.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void ask(QFileDialog* dialog, const QObject* receiver, FilePanels::Chosen chosen) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The receiver, when given, is the connection's context; otherwise the dialog itself is.
    QObject::connect(dialog, &QDialog::finished, receiver ? receiver : dialog,
                     [dialog, chosen = std::move(chosen)](int result) {
                         // A null callback is allowed: the dialog still closes and deletes itself.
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
    // The message is longer than a title bar shows, so it stands in the panel itself,
    // above the folders: only Qt's own panel takes a widget of ours.
    QFileDialog dialog(parent, request.prompt);
    // This must precede showMessage, because only Qt's own dialog has the grid layout it edits.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    showMessage(dialog, request.message);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, request.prompt);
    // exec blocks until the panel closes, and its result decides between the chosen folder and
    // none.
    return selection(dialog, dialog.exec());
}

} // namespace Platform
