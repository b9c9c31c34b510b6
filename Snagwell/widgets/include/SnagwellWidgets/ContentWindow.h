#pragma once

// The main document window's content: the sidebar (sections of issue rows,
// "Add Issue", the bottom bar) beside the detail column (the issue's detail
// pane with its toolbar, or the empty state). It draws a ContentView and
// forwards the user's actions to it; each dialog, sheet and panel is opened
// by the action that asks for it and clears its flag in the view when it closes.

#include "SnagwellViews/ContentView.h"
#include "SnagwellViews/DocumentCommandActions.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QListView;
class QStackedWidget;
class QToolButton;
class QDialog;

namespace Platform {
class DialogPresenter;
class FilePanels;
class FocusedValues;
} // namespace Platform

namespace Snagwell {

class IssueDetailWidget;
class IssueRowDelegate;
class SidebarListModel;

class ContentWindow final : public QWidget {
public:
    struct Services {
        Platform::DialogPresenter& dialogs;
        Platform::FilePanels& panels;
        Platform::FocusedValues& focus;
        QWidget* hostWindow; // the document window the menu value belongs to
        ContentView::Services view;
    };

    ContentWindow(Platform::DocumentBinding<IssuesDocument> document, std::optional<std::filesystem::path> filePath,
                  Services services, QWidget* parent = nullptr);
    ~ContentWindow() override;

    ContentView& view() { return *view_; }
    QListView* issueList() const { return list_; }
    IssueDetailWidget* detail() const { return detail_; }
    // The document's new location, after a first save or Save As.
    void setFilePath(std::optional<std::filesystem::path> filePath);

    // The user's requests, each opening its presentation.
    void addIssue();
    void editSelectedIssue();
    void confirmDelete();
    void showProjectSettings();
    void exportMarkdown();
    void importMarkdown();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildSidebar();
    QWidget* buildBottomBar();
    QWidget* buildDetailColumn();
    QWidget* buildEmptyState();
    QToolButton* makeIconButton(const char* objectName, const char* title, const char* symbol);
    void refreshIcons();

    void documentChanged(const SectionChange& change);
    void render();
    void renderDetail();
    void syncListSelection();
    void userSelectionChanged();
    void publishCommands();
    DocumentCommandActions commandActions();
    QWidget* dialogParent();
    void openEditor();
    void confirmImport();
    void showErrorAlert();

    Services services_;
    std::unique_ptr<ContentView> view_;
    SidebarListModel* model_ = nullptr;
    IssueRowDelegate* delegate_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QListView* list_ = nullptr;
    QToolButton* reloadButton_ = nullptr;
    QStackedWidget* detailStack_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QLabel* emptySymbol_ = nullptr;
    QWidget* detailPage_ = nullptr;
    QLabel* detailTitle_ = nullptr;
    IssueDetailWidget* detail_ = nullptr;
    QPointer<QDialog> editor_;
    QPointer<QDialog> settings_; // the project settings sheet while it is open
    std::optional<RuzezeRev::Uuid> publishedDocumentID_;
    std::optional<RuzezeRev::Uuid> detailShows_;
    bool detailStale_ = true;
    bool syncingSelection_ = false;
    Platform::DocumentBinding<IssuesDocument> document_; // handed to the project settings sheet
};

} // namespace Snagwell
