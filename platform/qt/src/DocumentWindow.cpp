/*
 * A top-level window for one document session that deletes itself when it closes. Its modified
 * marker follows the session's undo stack through cleanChanged and the [*] title placeholder.
 * setFile updates the title and path, and buildContent swaps in the content the session makes.
 * Closing asks the controller first unless closeWithoutAsking has approved it.
 */
#include "PlatformQt/DocumentWindow.h"

#include "PlatformQt/DocumentController.h"
#include "PlatformQt/PathText.h"
#include "PlatformQt/WindowSizes.h"

#include <QCloseEvent>
#include <QUndoStack>

namespace Platform {

DocumentWindow::DocumentWindow(DocumentController& controller, DocumentSession& session)
    : QMainWindow(nullptr), controller_(controller), session_(session) {
    setAttribute(Qt::WA_DeleteOnClose);
    WindowSizes::remember(*this, QStringLiteral("document"), {1000, 680});
    connect(&session_.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
}

QString DocumentWindow::filePathText() const { return filePath_ ? readableText(*filePath_) : QString(); }

bool DocumentWindow::isDocumentModified() const { return !session_.undoStack().isClean(); }

QUndoStack& DocumentWindow::undoStack() const { return session_.undoStack(); }

void DocumentWindow::setFile(std::optional<std::filesystem::path> filePath, QString displayName) {
    // Compared before the move; the same path with only a new display name updates the title
    // without emitting filePathChanged.
    const bool moved = filePath != filePath_;
    filePath_ = std::move(filePath);
    displayName_ = std::move(displayName);
    setWindowTitle(displayName_ + QStringLiteral("[*]"));
    setWindowFilePath(filePathText());
    setWindowModified(isDocumentModified());
    if (moved) emit filePathChanged();
}

void DocumentWindow::buildContent() {
    if (QWidget* old = takeCentralWidget()) old->deleteLater();
    QWidget* content = session_.makeContent(filePath_, *this);
    // A null from the session gets an empty placeholder, so the window always has a central
    // widget.
    setCentralWidget(content ? content : new QWidget);
}

void DocumentWindow::closeWithoutAsking() {
    closeApproved_ = true;
    close();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (!closeApproved_) {
        // The question usually stays open after this returns; the close then comes
        // again, approved. An answer given at once approves this close itself.
        inCloseEvent_ = true;
        controller_.confirmClose(*this, [this](bool approved) {
            if (!approved) return;
            closeApproved_ = true;
            if (!inCloseEvent_) close();
        });
        inCloseEvent_ = false;
    }
    // While the question is still unanswered this stays false, so the window stays open until the
    // callback closes it again.
    event->setAccepted(closeApproved_);
}

} // namespace Platform
