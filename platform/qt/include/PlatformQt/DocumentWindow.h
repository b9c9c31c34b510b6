#pragma once

// The window of one open document. Its central widget is the content built by
// the DocumentType, once; when a first save or Save As gives the document a new
// location, `filePathChanged` tells the content. The title is the file name (or
// "Untitled") with the modified marker. Closing asks the controller, which asks the user when there
// are unsaved changes. Every document window opens at the size the last one had (WindowSizes).

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <optional>

class QUndoStack;

namespace Platform {

class DocumentController;
class DocumentSession;

class DocumentWindow : public QMainWindow {
    Q_OBJECT
public:
    DocumentWindow(DocumentController& controller, DocumentSession& session);

    // The file's location; none while untitled.
    const std::optional<std::filesystem::path>& filePath() const { return filePath_; }
    QString filePathText() const; // for showing: bytes that are not UTF-8 read as U+FFFD
    QString displayName() const { return displayName_; }
    bool isDocumentModified() const;
    QUndoStack& undoStack() const;
    DocumentSession& session() const { return session_; }

    // For the controller.
    void setFile(std::optional<std::filesystem::path> filePath, QString displayName);
    void buildContent();
    void closeWithoutAsking();

signals:
    void filePathChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DocumentController& controller_;
    DocumentSession& session_;
    std::optional<std::filesystem::path> filePath_;
    QString displayName_;
    bool closeApproved_ = false;
    bool inCloseEvent_ = false;
};

} // namespace Platform
