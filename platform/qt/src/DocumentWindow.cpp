#include "Platform/DocumentWindow.h"

#include "Platform/DocumentController.h"
#include "Platform/PathText.h"

#include <QCloseEvent>
#include <QUndoStack>

namespace Platform {

DocumentWindow::DocumentWindow(DocumentController& controller, DocumentSession& session)
    : QMainWindow(nullptr), controller_(controller), session_(session) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 680);
    connect(&session_.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
}

QString DocumentWindow::filePath() const { return fileURL_ ? toQString(*fileURL_) : QString(); }

bool DocumentWindow::isDocumentModified() const { return !session_.undoStack().isClean(); }

QUndoStack& DocumentWindow::undoStack() const { return session_.undoStack(); }

void DocumentWindow::setFile(std::optional<std::filesystem::path> fileURL, QString displayName) {
    const bool moved = fileURL != fileURL_;
    fileURL_ = std::move(fileURL);
    displayName_ = std::move(displayName);
    setWindowTitle(displayName_ + QStringLiteral("[*]"));
    setWindowFilePath(filePath());
    setWindowModified(isDocumentModified());
    if (moved && centralWidget()) rebuildContent();
}

void DocumentWindow::rebuildContent() {
    // The old content may be the caller (a Save button), so it goes later, not now.
    if (QWidget* old = takeCentralWidget()) old->deleteLater();
    QWidget* content = session_.makeContent(fileURL_, *this);
    setCentralWidget(content ? content : new QWidget);
}

void DocumentWindow::closeWithoutAsking() {
    closeApproved_ = true;
    close();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (!closeApproved_ && !controller_.confirmClose(*this)) {
        event->ignore();
        return;
    }
    closeApproved_ = true;
    event->accept();
}

} // namespace Platform
