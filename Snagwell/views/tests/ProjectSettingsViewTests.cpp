// The project settings sheet without a display: seeding, Save's trimming and
// GitHub normalisation, Cancel, the single undo step, and the skill flows' alerts.

#include "SnagwellViews/ProjectSettingsView.h"

#include "PlatformCore/DocumentBinding.h"
#include "RuzezeRev/IssuesJSONCoder.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using RuzezeRev::GitHubIntegration;
using Snagwell::ClaudeSkill;
using Snagwell::IssuesDocument;
using Snagwell::ProjectSettingsView;
using Store = Platform::LocalDocumentStore<IssuesDocument>;

// The fixture decodes a document with a name, a summary, a full github integration, a second
// integration, one label and one issue. Having all of these lets the tests confirm that saving
// touches only the sheet's fields and leaves the rest equal.
IssuesDocument fixture() {
    IssuesDocument document;
    document.model = RuzezeRev::IssuesJSONCoder::decode(R"({
  "schemaVersion": 1,
  "project": {"id": "8D3A1F20-5B7C-4E19-A0C4-2F6E9B1D7C35", "name": "Tracker", "summary": "Our tracker."},
  "integrations": {
    "github": {"owner": "acme", "repository": "tracker", "defaultLabels": ["bug", "ui"],
               "defaultAssignees": ["mira"], "defaultMilestone": "v1.0"},
    "azureDevOps": {"organization": "acme-org", "project": "Tracker"}
  },
  "labels": [{"name": "bug", "colorHex": "d73a4a"}],
  "issues": [{"uuid": "A1000000-0000-4000-8000-000000000001", "number": 1, "title": "First"}]
}
)");
    return document;
}

// Sheet wires a view to a store and records every dismissal and every folder-chooser request. view
// is declared last because members are built in declaration order: it needs store.binding(), and
// its lambdas use the counters through this.
struct Sheet {
    Store store;
    int dismissals = 0;
    std::vector<ClaudeSkill::FolderChooserRequest> chooserRequests;
    std::optional<fs::path> chosenFolder;
    ProjectSettingsView view;

    explicit Sheet(IssuesDocument document)
        : store(std::move(document)), view(
                                          store.binding(), [this] { ++dismissals; },
                                          [this](const ClaudeSkill::FolderChooserRequest& request) {
                                              chooserRequests.push_back(request);
                                              // The chooser returns whatever chosenFolder holds at
                                              // the time of the call; leaving it empty plays a
                                              // dismissed chooser.
                                              return chosenFolder;
                                          }) {}
    const RuzezeRev::IssuesDocumentModel& model() const { return store.value().model; }
};

IssuesDocument withGitHub(std::optional<GitHubIntegration> github) {
    IssuesDocument document = fixture();
    document.model.integrations.github = std::move(github);
    return document;
}

TEST(ProjectSettingsView, SeedsItsTextsFromTheDocument) {
    Sheet sheet(fixture());
    const ProjectSettingsView& v = sheet.view;
    EXPECT_EQ(v.name, "Tracker");
    EXPECT_EQ(v.summary, "Our tracker.");
    EXPECT_TRUE(v.isGitHubConfigured);
    EXPECT_EQ(v.githubOwner, "acme");
    EXPECT_EQ(v.githubRepository, "tracker");
    // Labels are seeded as one text joined with ", ".
    EXPECT_EQ(v.githubLabels, "bug, ui");
    EXPECT_EQ(v.githubAssignees, "mira");
    EXPECT_EQ(v.githubMilestone, "v1.0");
    EXPECT_FALSE(v.isExportingSkill);
    EXPECT_FALSE(v.skillAlert);

    Sheet bare(withGitHub(std::nullopt));
    EXPECT_FALSE(bare.view.isGitHubConfigured);
    // Without a github integration, the texts start empty and isGitHubConfigured is false.
    EXPECT_EQ(bare.view.githubLabels, "");
    EXPECT_EQ(bare.view.githubMilestone, "");
}

TEST(ProjectSettingsView, SaveTrimsTheNameButStoresTheSummaryAsTyped) {
    struct Case {
        const char* name;
        const char* summary;
        const char* storedName;
    };
    // Cases: the name loses spaces, tabs, no-break spaces and ideographic spaces at both ends, but
    // not a trailing line break ("Keeps break\n" is stored as typed). The summary is stored
    // exactly as typed, even when it is only a tab.
    const std::vector<Case> cases{
        {"  \tNew Name\t ", "  padded summary  ", "New Name"},
        {" \t  ", "", ""},
        {"\u00A0Wide\u3000", "line one\nline two\n", "Wide"},
        {"Keeps break\n", "\t", "Keeps break\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet(fixture());
        sheet.view.name = c.name;
        sheet.view.summary = c.summary;
        sheet.view.save();
        EXPECT_EQ(sheet.model().project.name, c.storedName);
        EXPECT_EQ(sheet.model().project.summary, c.summary);
        // Each save dismisses the sheet once.
        EXPECT_EQ(sheet.dismissals, 1);
    }
}

TEST(ProjectSettingsView, SaveChangesNothingElseAndIsOneUndoableStep) {
    const IssuesDocument before = fixture();
    Sheet sheet(before);
    sheet.view.name = "Renamed";
    sheet.view.summary = "New summary";
    // The owner text is padded, so the stored owner comes out trimmed as "other". Together with
    // the name and summary, this means all three fields change in the same save.
    sheet.view.githubOwner = "  other  "; // as if edited: exercises the third write
    sheet.view.save();

    RuzezeRev::IssuesDocumentModel expected = before.model;
    expected.project.name = "Renamed";
    expected.project.summary = "New summary";
    expected.integrations.github->owner = "other";
    EXPECT_EQ(sheet.model(), expected);
    EXPECT_EQ(sheet.model().project.id, before.model.project.id);
    // The three field changes make one write and one undo entry, so a single undo restores the
    // fixture exactly and a single redo reapplies the full result.
    EXPECT_EQ(sheet.store.writeCount(), 1u);
    EXPECT_EQ(sheet.store.undoCount(), 1u);

    ASSERT_TRUE(sheet.store.undo());
    EXPECT_EQ(sheet.store.value(), before);
    ASSERT_TRUE(sheet.store.redo());
    EXPECT_EQ(sheet.model(), expected);
}

TEST(ProjectSettingsView, SaveWithoutChangesLeavesTheDocumentUntouched) {
    Sheet sheet(fixture());
    sheet.view.save();
    // With nothing edited, save writes nothing and adds no undo entry, yet it still dismisses the
    // sheet.
    EXPECT_EQ(sheet.store.writeCount(), 0u);
    EXPECT_EQ(sheet.store.undoCount(), 0u);
    EXPECT_EQ(sheet.dismissals, 1);
}

TEST(ProjectSettingsView, CancelWritesNothing) {
    const IssuesDocument before = fixture();
    Sheet sheet(before);
    sheet.view.name = "Edited but cancelled";
    sheet.view.summary = "";
    // Cancel drops the edited texts and dismisses without touching the store.
    sheet.view.cancel();
    EXPECT_EQ(sheet.store.value(), before);
    EXPECT_EQ(sheet.store.writeCount(), 0u);
    EXPECT_EQ(sheet.dismissals, 1);
}

TEST(ProjectSettingsView, ADocumentWithoutGitHubStillHasNoneAfterSave) {
    Sheet sheet(withGitHub(std::nullopt));
    sheet.view.name = "Renamed";
    sheet.view.githubOwner = "ignored"; // the hidden texts play no part without an integration
    sheet.view.save();
    // Saving does not create a github integration from its texts, and the other integration
    // survives untouched.
    EXPECT_FALSE(sheet.model().integrations.github);
    EXPECT_TRUE(sheet.model().integrations.azureDevOps);
}

TEST(ProjectSettingsView, SaveNormalisesTheGitHubIntegration) {
    // The messy value shows how seeding and parsing work together. The label list {"ui", "",
    // "a,b", "  "} is seeded as "ui, , a,b,   "; saving splits that at commas, trims each piece
    // and drops empty ones, giving ui, a, b. The assignee "," disappears the same way, and a
    // milestone of only spaces and tabs becomes nullopt.
    GitHubIntegration messy{
        " \tacme ", "  tracker\t", {"ui", "", "a,b", "  "}, {" mira ", ",", "jonas"}, std::string(" \t ")};
    Sheet sheet(withGitHub(messy));
    // Seeding joins the labels without trimming them, which is why the stored "a,b" later splits
    // into two labels.
    EXPECT_EQ(sheet.view.githubLabels, "ui, , a,b,   ");
    sheet.view.save();
    const GitHubIntegration expected{"acme", "tracker", {"ui", "a", "b"}, {"mira", "jonas"}, std::nullopt};
    ASSERT_TRUE(sheet.model().integrations.github);
    EXPECT_EQ(*sheet.model().integrations.github, expected);

    // One already in normal form comes back equal, and the document is not touched.
    Sheet normal(withGitHub(expected));
    // A value already in normal form parses back equal, so no write is made.
    normal.view.save();
    EXPECT_EQ(*normal.model().integrations.github, expected);
    EXPECT_EQ(normal.store.writeCount(), 0u);

    GitHubIntegration milestone = expected;
    milestone.defaultMilestone = "  v2  ";
    Sheet padded(withGitHub(milestone));
    // A padded milestone is trimmed to "v2" and kept; only a milestone left empty after trimming
    // becomes nullopt.
    padded.view.save();
    EXPECT_EQ(padded.model().integrations.github->defaultMilestone, std::optional<std::string>("v2"));
}

// The sheet's texts were seeded before the reload, so saving writes those texts back: the name
// returns to "Tracker" and github returns. The reload's other change, the cleared issue list, is
// kept because save writes only its own fields.
TEST(ProjectSettingsView, SaveWritesTheOpeningStateOverAReloadButKeepsTheRestOfIt) {
    Sheet sheet(fixture());
    sheet.view.summary = "Edited in the sheet";

    IssuesDocument reloaded = withGitHub(std::nullopt);
    reloaded.model.project.name = "Renamed on disk";
    reloaded.model.issues.clear();
    // set with the action name "Reload" plays a change that arrives from outside while the sheet
    // is open.
    sheet.store.binding().set(reloaded, "Reload");
    sheet.view.save();

    EXPECT_EQ(sheet.model().project.name, "Tracker");
    EXPECT_EQ(sheet.model().project.summary, "Edited in the sheet");
    ASSERT_TRUE(sheet.model().integrations.github);
    EXPECT_EQ(sheet.model().integrations.github->owner, "acme");
    EXPECT_TRUE(sheet.model().issues.empty()) << "only the sheet's three fields are written";
}

TEST(ProjectSettingsView, ListAndMilestoneRules) {
    using List = std::vector<std::string>;
    // parseCommaList splits only at commas, trims each piece, drops empty ones, and keeps
    // duplicates and case. So "a" appears twice and "B" stays upper case. nonEmptyTrimmed trims
    // spaces, tabs and no-break spaces but not line breaks, and it returns nullopt when nothing is
    // left.
    EXPECT_EQ(ProjectSettingsView::parseCommaList(""), List{});
    EXPECT_EQ(ProjectSettingsView::parseCommaList(" a , ,b,,a ,\tB "), (List{"a", "b", "a", "B"}));
    EXPECT_EQ(ProjectSettingsView::parseCommaList("one\ntwo"), List{"one\ntwo"}) << "split at commas only";
    EXPECT_EQ(ProjectSettingsView::nonEmptyTrimmed(" \t\u00A0"), std::nullopt);
    EXPECT_EQ(ProjectSettingsView::nonEmptyTrimmed("\tv1 "), std::optional<std::string>("v1"));
    EXPECT_EQ(ProjectSettingsView::nonEmptyTrimmed("\n"), std::optional<std::string>("\n"))
        << "line breaks are not trimmed";
}

TEST(ProjectSettingsView, InstallReportsItsOutcomeInTheSkillAlert) {
    const IssuesDocument before = fixture();
    Sheet sheet(before);

    // Dismissed chooser: silent.
    sheet.view.installSkill(ClaudeSkill::AIEngine::cursor);
    // The chooser was called with the engine's own request, and because it returned nothing, no
    // alert follows.
    ASSERT_EQ(sheet.chooserRequests.size(), 1u);
    EXPECT_EQ(sheet.chooserRequests[0], ClaudeSkill::folderChooserRequest(ClaudeSkill::AIEngine::cursor));
    EXPECT_FALSE(sheet.view.skillAlert);
    EXPECT_FALSE(sheet.view.skillAlertRequest());

    // Completed: the written file's plain path.
    TestSupport::TempFolder project{"snagwell-settings"};
    // "my project" does not exist yet and contains a space. The message still shows the plain
    // path, with the engine's relative path added below it.
    sheet.chosenFolder = project.path() / "my project";
    sheet.view.installSkill(ClaudeSkill::AIEngine::cursor);
    ASSERT_TRUE(sheet.view.skillAlert);
    EXPECT_EQ(sheet.view.skillAlert->title, "Skill Installed");
    EXPECT_EQ(sheet.view.skillAlert->message,
              "Written to " + (project.path() / "my project/.cursor/rules/issues.mdc").string());
    const RuzezeRev::Uuid firstID = sheet.view.skillAlert->id;

    // skillAlertRequest turns the alert into a dialog with the same title and message and a single
    // OK button in the cancel role.
    const auto request = sheet.view.skillAlertRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->title, "Skill Installed");
    EXPECT_EQ(request->message, sheet.view.skillAlert->message);
    ASSERT_EQ(request->buttons.size(), 1u);
    EXPECT_EQ(request->buttons[0].title, "OK");
    EXPECT_EQ(request->buttons[0].role, Platform::DialogButton::Role::cancel);

    // A folder below a regular file: the write error's description.
    std::ofstream(project.path() / "file.txt") << "x";
    // The chosen folder lies below a regular file, so it cannot be created and the install fails.
    sheet.chosenFolder = project.path() / "file.txt" / "sub";
    sheet.view.installSkill(ClaudeSkill::AIEngine::claudeCode);
    ASSERT_TRUE(sheet.view.skillAlert);
    EXPECT_EQ(sheet.view.skillAlert->title, "Install Failed");
    // The expected message comes from running installInto again on the same folder, so the test
    // follows the system's own error text instead of hard-coding it.
    const auto expected = std::get<ClaudeSkill::InstallError>(
        ClaudeSkill::installInto(*sheet.chosenFolder, ClaudeSkill::AIEngine::claudeCode));
    EXPECT_EQ(sheet.view.skillAlert->message, expected.description().value());
    EXPECT_NE(sheet.view.skillAlert->id, firstID) << "every alert is a new one";

    // After clearing the alert, the document, the seeded name and the dismissal count all show
    // that the install flows change none of them.
    sheet.view.clearSkillAlert();
    EXPECT_FALSE(sheet.view.skillAlert);
    EXPECT_EQ(sheet.store.value(), before) << "the skill flows never touch the document";
    EXPECT_EQ(sheet.view.name, "Tracker");
    EXPECT_EQ(sheet.dismissals, 0) << "the sheet stays open";
}

} // namespace
