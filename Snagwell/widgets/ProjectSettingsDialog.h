#pragma once

// The project settings sheet on screen: a window-modal dialog whose fields
// write into ProjectSettingsView's state. Save runs its save(), Cancel only
// closes; the skill's menu and button run its install and save flows and show
// their alert.

#include "SnagwellViews/ProjectSettingsView.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace Platform {
class DialogPresenter;
class FilePanels;
} // namespace Platform

namespace Snagwell {

class ProjectSettingsDialog : public QDialog {
public:
    struct Services {
        Platform::FilePanels& panels;
        Platform::DialogPresenter& dialogs;
    };

    ProjectSettingsDialog(Platform::DocumentBinding<IssuesDocument> document, Services services,
                          QWidget* parent = nullptr);

    ProjectSettingsView& view() { return view_; }

    // The skill's two flows, as the menu items and the button run them.
    void installSkill(ClaudeSkill::AIEngine engine);
    void saveSkillFile();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildProjectSection(QWidget* parent);
    QWidget* buildSkillSection(QWidget* parent);
    void fitSummaryHeight();
    void presentSkillAlert();
    void applyColors();

    Services services_;
    ProjectSettingsView view_;
    QLineEdit* nameField_ = nullptr;
    QTextEdit* summaryField_ = nullptr;
    QList<QWidget*> secondaryTexts_;
    QList<QWidget*> cards_;
};

} // namespace Snagwell
