#pragma once

// The project settings sheet's logic: the project's name and summary, the
// document's GitHub integration carried through as hidden texts, and the
// AI-assistant skill's install and save flows. Seeded once when the sheet
// opens; Save writes back through the document binding as one undoable change.

#include "SnagwellDocuments/IssuesDocument.h"
#include "SnagwellViews/SkillInstaller.h"

#include "PlatformCore/DialogRequest.h"
#include "PlatformCore/DocumentBinding.h"
#include "RuzezeRev/GitHubIntegration.h"
#include "RuzezeRev/Uuid.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

class ProjectSettingsView {
public:
    using DismissAction = std::function<void()>;

    struct SkillAlert {
        RuzezeRev::Uuid id; // new for every alert
        std::string title;
        std::string message;
        bool failed = false; // shown with the error icon
    };

    // Seeds the state from the document's model as it is now.
    ProjectSettingsView(Platform::DocumentBinding<IssuesDocument> document, DismissAction dismiss,
                        ClaudeSkill::FolderChooser chooseFolder);

    // View state: the sheet's controls write `name` and `summary`; no control
    // changes the GitHub texts.
    std::string name;
    std::string summary;
    bool isGitHubConfigured = false;
    std::string githubOwner;
    std::string githubRepository;
    std::string githubLabels;
    std::string githubAssignees;
    std::string githubMilestone;
    bool isExportingSkill = false;
    std::optional<SkillAlert> skillAlert;

    // Writes the name (trimmed), the summary (as typed) and the GitHub integration, then dismisses.
    void save();
    // Writes nothing.
    void cancel();
    RuzezeRev::GitHubIntegration gitHubIntegration() const;

    // Asks for a project folder and writes the skill there; sets `skillAlert`
    // on success or failure, nothing when the chooser was dismissed.
    void installSkill(ClaudeSkill::AIEngine engine);
    void beginSkillExport() { isExportingSkill = true; }
    void endSkillExport() { isExportingSkill = false; }
    // The alert to show while `skillAlert` is set; its "OK" only closes.
    std::optional<Platform::DialogRequest> skillAlertRequest() const;
    void clearSkillAlert() { skillAlert.reset(); }

    static std::vector<std::string> parseCommaList(std::string_view text);
    static std::optional<std::string> nonEmptyTrimmed(std::string_view text);

    static constexpr std::string_view navigationTitle = "Project Settings";
    static constexpr std::string_view projectHeader = "Project";
    static constexpr std::string_view nameTitle = "Name";
    static constexpr std::string_view summaryTitle = "Summary";
    static constexpr std::string_view skillHeader = "Claude AI";
    static constexpr std::string_view skillExplanation = "Install a Claude Code skill so AI assistants understand how "
                                                         "to read and write the .issues file format in any project.";
    static constexpr std::string_view installMenuTitle = "Install in Project Folder\u2026";
    static constexpr std::string_view saveSkillTitle = "Save Skill File\u2026";
    static constexpr std::string_view skillFooter =
        "\"Install in Project Folder\" writes the skill to the correct subdirectory for your chosen AI coding engine. "
        "\"Save Skill File\" lets you place the file anywhere.";
    static constexpr std::string_view skillFileName = "issues.md";
    static constexpr std::string_view cancelTitle = "Cancel";
    static constexpr std::string_view saveTitle = "Save";

private:
    Platform::DocumentBinding<IssuesDocument> document_;
    DismissAction dismiss_;
    ClaudeSkill::FolderChooser chooseFolder_;
};

} // namespace Snagwell
