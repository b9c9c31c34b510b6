/*
 * Backs the project settings sheet: the constructor copies the name, summary and any GitHub
 * integration from the document into editable fields. Save trims and parses those fields, and
 * applies them as one undoable "Project Settings" change only when they differ from the document.
 * The sheet also installs a skill and turns the install result into an alert that
 * skillAlertRequest turns into a dialog request.
 */
#include "SnagwellViews/ProjectSettingsView.h"

#include "JoinedText.h"
#include "PlatformCore/DocumentChange.h"
#include "RuzezeRev/TextRules.h"
#include "SnagwellViews/IssueEditView.h"

#include <utility>
#include <variant>

namespace Snagwell {

using namespace RuzezeRev;

namespace {

// The three things Save writes; undoing the save puts back what was there before it.
struct ProjectSettingsValues {
    std::string name;
    std::string summary;
    std::optional<GitHubIntegration> github;

    // "of" reads the current document values, and writeInto writes all three back, for both
    // applying and undoing.
    static ProjectSettingsValues of(const IssuesDocumentModel& model) {
        return {model.project.name, model.project.summary, model.integrations.github};
    }
    void writeInto(IssuesDocumentModel& model) const {
        model.project.name = name;
        model.project.summary = summary;
        model.integrations.github = github;
    }
    // Compares all three values, including the whole GitHub integration.
    friend bool operator==(const ProjectSettingsValues&, const ProjectSettingsValues&) = default;
};

} // namespace

ProjectSettingsView::ProjectSettingsView(Platform::DocumentBinding<IssuesDocument> document, DismissAction dismiss,
                                         ClaudeSkill::FolderChooser chooseFolder)
    : document_(document), dismiss_(std::move(dismiss)), chooseFolder_(std::move(chooseFolder)) {
    const IssuesDocumentModel& model = document_.value().model;
    name = model.project.name;
    summary = model.project.summary;
    // The GitHub fields are filled only when the document already has an integration.
    if (const auto& github = model.integrations.github) {
        isGitHubConfigured = true;
        githubOwner = github->owner;
        githubRepository = github->repository;
        githubLabels = joinedText(github->defaultLabels, ", ");
        githubAssignees = joinedText(github->defaultAssignees, ", ");
        githubMilestone = github->defaultMilestone.value_or(std::string());
    }
}

void ProjectSettingsView::save() {
    // The name is trimmed but the summary is kept as typed; with GitHub switched off the change
    // removes any stored integration.
    ProjectSettingsValues next{std::string(TextRules::trimBlanks(name)), summary,
                               isGitHubConfigured ? std::optional(gitHubIntegration()) : std::nullopt};
    ProjectSettingsValues previous = ProjectSettingsValues::of(document_.value().model);
    // An unchanged sheet leaves the document unmarked and the undo history as it was.
    if (!(next == previous)) {
        // Each closure holds its own copy of the values, so undo and redo do not depend on this
        // view.
        document_.apply(Platform::makeFunctionChange<IssuesDocument>(
            "Project Settings", [next](IssuesDocument& d) { next.writeInto(d.model); },
            [previous](IssuesDocument& d) { previous.writeInto(d.model); }));
    }
    // The sheet closes whether or not anything changed.
    if (dismiss_) dismiss_();
}

void ProjectSettingsView::cancel() {
    if (dismiss_) dismiss_();
}

GitHubIntegration ProjectSettingsView::gitHubIntegration() const {
    GitHubIntegration github;
    github.owner = std::string(TextRules::trimBlanks(githubOwner));
    github.repository = std::string(TextRules::trimBlanks(githubRepository));
    github.defaultLabels = parseCommaList(githubLabels);
    github.defaultAssignees = parseCommaList(githubAssignees);
    github.defaultMilestone = nonEmptyTrimmed(githubMilestone);
    return github;
}

// Success shows an information alert with the written path, and a write failure shows an error
// alert; any other error leaves skillAlert as it was. Each alert gets a fresh id.
void ProjectSettingsView::installSkill(ClaudeSkill::AIEngine engine) {
    const ClaudeSkill::InstallResult result = ClaudeSkill::install(engine, chooseFolder_);
    if (const auto* location = std::get_if<std::filesystem::path>(&result)) {
        skillAlert = SkillAlert{Uuid::random(), "Skill Installed", "Written to " + location->string()};
        return;
    }
    const auto& error = std::get<ClaudeSkill::InstallError>(result);
    if (error.kind() == ClaudeSkill::InstallError::Kind::writeFailed)
        skillAlert = SkillAlert{Uuid::random(), "Install Failed", error.description().value_or(std::string()), true};
}

// No alert gives no request; otherwise it is a single-button alert whose OK button has the cancel
// role.
std::optional<Platform::DialogRequest> ProjectSettingsView::skillAlertRequest() const {
    if (!skillAlert) return std::nullopt;
    Platform::DialogRequest request;
    request.style = Platform::DialogRequest::Style::alert;
    request.title = skillAlert->title;
    request.message = skillAlert->message;
    request.icon =
        skillAlert->failed ? Platform::DialogRequest::Icon::error : Platform::DialogRequest::Icon::information;
    request.buttons.push_back({"OK", Platform::DialogButton::Role::cancel, {}});
    return request;
}

// Uses the same splitting and trimming as the edit sheet's comma lists.
std::vector<std::string> ProjectSettingsView::parseCommaList(std::string_view text) {
    return IssueEditView::parseList(text, U',');
}

// A blank text gives no value, so an empty milestone is not stored.
std::optional<std::string> ProjectSettingsView::nonEmptyTrimmed(std::string_view text) {
    const std::string_view trimmed = TextRules::trimBlanks(text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

} // namespace Snagwell
