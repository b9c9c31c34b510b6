// The skill text, where each tool's copy goes, and how installing treats
// existing files, missing folders, blocked folders and links.

#include "SnagwellViews/SkillInstaller.h"

#include "RuzezeRev/IssuesJSONCoder.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Snagwell::ClaudeSkill;
using Engine = ClaudeSkill::AIEngine;

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file is truncated first, so shorter new contents fully replace longer old ones.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file, folder and link below the folder is listed relative to it and sorted, so comparisons
// do not depend on the order in which directory entries are iterated.
std::vector<fs::path> entriesBelow(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(fs::relative(entry.path(), folder));
    std::sort(entries.begin(), entries.end());
    return entries;
}

const fs::path& written(const ClaudeSkill::InstallResult& result) {
    static const fs::path none;
    const auto* location = std::get_if<fs::path>(&result);
    // On failure, the message carries the error's description, or "cancelled" when the error has
    // none. A static empty path is returned so that the caller's comparisons fail instead of
    // reading a missing value.
    EXPECT_TRUE(location) << "install failed: "
                          << (location
                                  ? ""
                                  : std::get<ClaudeSkill::InstallError>(result).description().value_or("cancelled"));
    return location ? *location : none;
}

// By value: callers pass the result of a call, which is gone after the statement.
ClaudeSkill::InstallError failure(const ClaudeSkill::InstallResult& result) {
    // If the install succeeded, a cancelled error is returned, so the caller's kind checks fail
    // visibly instead of crashing.
    const auto* error = std::get_if<ClaudeSkill::InstallError>(&result);
    EXPECT_TRUE(error) << "install succeeded unexpectedly";
    return error ? *error : ClaudeSkill::InstallError::cancelled();
}

TEST(SkillText, MatchesTheReferenceFileByteForByte) {
    const std::string reference = readFile(SNAGWELL_TEST_DATA "/issues-skill.md");
    // readFile turns a missing reference file into an empty string, so this guard keeps the
    // comparison from passing or failing for the wrong reason.
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(ClaudeSkill::documentText(), reference);
}

TEST(SkillText, HasTheDocumentedShape) {
    const std::string_view text = ClaudeSkill::documentText();
    // The final line has no line feed, so the number of lines is the number of line feeds plus
    // one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, 259);
    EXPECT_TRUE(text.starts_with("---\nname: issues-file\ndescription: Read and write .issues project files \u2014 "));
    EXPECT_TRUE(text.ends_with("\n  \"schemaVersion\": 1\n}\n```"))
        << "the closing fence is the last line, without a line feed";
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string_view::npos);
    // Besides ruling out runs of empty lines, these checks forbid carriage returns and tabs
    // anywhere in the text.
    EXPECT_EQ(text.find("\n\n\n"), std::string_view::npos) << "blocks are separated by exactly one empty line";
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
    EXPECT_EQ(text.find('\t'), std::string_view::npos);

    // ASCII apart from the em dash, the middle dot and the arrow.
    std::string rest(text);
    for (std::string_view allowed : {"\u2014", "\u00B7", "\u2192"})
        for (std::size_t at; (at = rest.find(allowed)) != std::string::npos;) rest.erase(at, allowed.size());
    EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    // The size is only bounded to 7900 bytes plus or minus 200, so small wording changes still
    // pass while a lost or duplicated block does not.
    EXPECT_NEAR(static_cast<double>(text.size()), 7900.0, 200.0);
}

TEST(SkillText, MinimalExampleIsADocumentTheReaderAccepts) {
    const std::string_view text = ClaudeSkill::documentText();
    // The JSON runs from the first brace after the heading to the last "\n```", which is the
    // closing fence at the very end of the text. A line feed is added back because that slice
    // stops just before it.
    const std::size_t heading = text.find("## Minimal example\n\n```json\n");
    ASSERT_NE(heading, std::string_view::npos);
    const std::size_t start = text.find('{', heading);
    const std::size_t end = text.rfind("\n```");
    const std::string json = std::string(text.substr(start, end - start)) + "\n";

    const auto model = RuzezeRev::IssuesJSONCoder::decode(json);
    EXPECT_EQ(model.project.name, "My App");
    EXPECT_EQ(model.project.id.uuidString(), "550E8400-E29B-41D4-A716-446655440000");
    ASSERT_EQ(model.issues.size(), 1u);
    EXPECT_EQ(model.issues[0].title, "Login button does nothing");
    EXPECT_EQ(model.issues[0].stepsToReproduce.size(), 3u);
    ASSERT_EQ(model.people.size(), 1u);
    // The single person's handle must match the issue's reporter, so the example uses one handle
    // throughout.
    EXPECT_EQ(model.people[0].handle, model.issues[0].reportedBy) << "one example handle throughout";
    EXPECT_EQ(model.exportSettings.preambleMarkdown, "# Issues\n\nA running log of known issues.\n");
}

TEST(SkillEngines, HaveTheirNamesAndPathsInOrder) {
    // The order of allEngines is part of the contract, not just its members.
    ASSERT_EQ(ClaudeSkill::allEngines.size(), 3u);
    EXPECT_EQ(ClaudeSkill::allEngines[0], Engine::claudeCode);
    EXPECT_EQ(ClaudeSkill::allEngines[1], Engine::cursor);
    EXPECT_EQ(ClaudeSkill::allEngines[2], Engine::windsurf);
    EXPECT_EQ(ClaudeSkill::displayName(Engine::claudeCode), "Claude Code");
    EXPECT_EQ(ClaudeSkill::displayName(Engine::cursor), "Cursor");
    EXPECT_EQ(ClaudeSkill::displayName(Engine::windsurf), "Windsurf");
    const auto request = ClaudeSkill::folderChooserRequest(Engine::cursor);
    EXPECT_EQ(request.prompt, "Install Skill");
    EXPECT_EQ(request.message,
              "Choose the project root folder. The skill will be written to .cursor/rules/issues.mdc inside it.");
}

// created is the full, sorted list of entries expected below the project after one install.
struct TargetCase {
    Engine engine;
    const char* relativePath;
    std::vector<fs::path> created;
};

TEST(SkillInstall, WritesEachEnginesFileAndCreatesItsFolders) {
    const std::vector<TargetCase> cases{
        {Engine::claudeCode,
         ".claude/commands/issues.md",
         {".claude", ".claude/commands", ".claude/commands/issues.md"}},
        {Engine::cursor, ".cursor/rules/issues.mdc", {".cursor", ".cursor/rules", ".cursor/rules/issues.mdc"}},
        {Engine::windsurf, ".windsurf/rules/issues.md", {".windsurf", ".windsurf/rules", ".windsurf/rules/issues.md"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relativePath);
        TestSupport::TempFolder project{"snagwell-skill"};
        EXPECT_EQ(ClaudeSkill::relativePath(c.engine), c.relativePath);
        // The path returned is the lexical one below the chosen folder, and the file at that path
        // must hold exactly the skill text.
        const fs::path location = written(ClaudeSkill::installInto(project.path(), c.engine));
        EXPECT_EQ(location, project.path() / c.relativePath);
        EXPECT_EQ(readFile(location), ClaudeSkill::documentText());
        EXPECT_EQ(entriesBelow(project.path()), c.created)
            << "exactly the folders and the file, no leftover temporary file";
    }
}

// The target is made longer than the skill text and set to 0640 before installing. Reading it back
// afterwards shows that no tail of the old text survives and that the permissions were carried
// over.
TEST(SkillInstall, ReplacesAnExistingFileSilentlyAndKeepsItsPermissions) {
    TestSupport::TempFolder project{"snagwell-skill"};
    const fs::path target = project.path() / ".windsurf/rules/issues.md";
    fs::create_directories(target.parent_path());
    writeFile(target, "an older, longer skill text that must not survive in part\n");
    ::chmod(target.c_str(), 0640);

    // Installing twice into the same place must succeed both times.
    EXPECT_EQ(written(ClaudeSkill::installInto(project.path(), Engine::windsurf)), target);
    EXPECT_EQ(written(ClaudeSkill::installInto(project.path(), Engine::windsurf)), target)
        << "installing twice succeeds";
    EXPECT_EQ(readFile(target), ClaudeSkill::documentText());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only issues.md is left in the folder, with no temporary sibling.
    EXPECT_EQ(entriesBelow(project.path() / ".windsurf/rules"), std::vector<fs::path>{"issues.md"});
}

TEST(SkillInstall, CreatesAChosenFolderThatDoesNotExistYet) {
    TestSupport::TempFolder root{"snagwell-skill"};
    const fs::path project = root.path() / "new" / "project";
    // Both the missing chosen folder and its missing parent are created.
    EXPECT_EQ(written(ClaudeSkill::installInto(project, Engine::claudeCode)), project / ".claude/commands/issues.md");
}

TEST(SkillInstall, FailsWithTheWriteErrorWhenAFolderCannotBeCreated) {
    TestSupport::TempFolder root{"snagwell-skill"};
    writeFile(root.path() / "notes.txt", "a regular file");

    // The chosen folder lies below a regular file.
    const auto belowFile = failure(ClaudeSkill::installInto(root.path() / "notes.txt" / "project", Engine::claudeCode));
    // When the chosen folder lies below a regular file, the error is a write failure whose
    // description is the underlying file error's own, non-empty text.
    EXPECT_EQ(belowFile.kind(), ClaudeSkill::InstallError::Kind::writeFailed);
    ASSERT_TRUE(belowFile.underlying());
    EXPECT_EQ(belowFile.description(), belowFile.underlying()->description());
    EXPECT_FALSE(belowFile.description()->empty());

    // A file stands where the tool's folder would go; it stays as it was.
    TestSupport::TempFolder project{"snagwell-skill"};
    // A regular file named like the engine's folder must cause a failure with its own message and
    // must keep its contents.
    writeFile(project.path() / ".cursor", "in the way");
    const auto inTheWay = failure(ClaudeSkill::installInto(project.path(), Engine::cursor));
    EXPECT_EQ(inTheWay.kind(), ClaudeSkill::InstallError::Kind::writeFailed);
    EXPECT_EQ(inTheWay.description(),
              "The folder \u201C" + (project.path() / ".cursor").string() +
                  "\u201D couldn\u2019t be created because an item that isn\u2019t a folder is in its place.");
    EXPECT_EQ(readFile(project.path() / ".cursor"), "in the way");
}

TEST(SkillInstall, AFolderAtTheFilesPlaceFailsAndLeavesNoTemporaryFile) {
    TestSupport::TempFolder project{"snagwell-skill"};
    // A folder stands where the skill file would go. The install fails and leaves only that folder
    // and its child, with no temporary file beside them.
    fs::create_directories(project.path() / ".claude/commands/issues.md/keep");
    const auto error = failure(ClaudeSkill::installInto(project.path(), Engine::claudeCode));
    EXPECT_EQ(error.kind(), ClaudeSkill::InstallError::Kind::writeFailed);
    EXPECT_EQ(entriesBelow(project.path() / ".claude/commands"),
              (std::vector<fs::path>{"issues.md", "issues.md/keep"}));
}

// A link in a tool folder's place, relative to the project or absolute.
struct LinkCase {
    // name, link and target describe one symlink placed below the project.
    const char* name;
    const char* link;   // below the project
    std::string target; // "@outside" stands for a folder outside the project
    // Where the file lands, below the project; empty when the link is refused.
    const char* lands;
    // The refusal code is checked only for cases that expect a failure; cases that land never read
    // it.
    Platform::FileError::Code refusal = Platform::FileError::Code::fileWriteUnknown;
};

TEST(SkillInstall, FollowsALinkOnlyWhileItStaysInsideTheChosenFolder) {
    using Code = Platform::FileError::Code;
    // A link is followed only while every step it resolves to stays inside the chosen folder.
    // "hop" is itself a link to the outside, so ".claude" pointing to "hop" is refused even though
    // its first step stays in the project. A link whose target does not exist is refused as broken
    // rather than created.
    const std::vector<LinkCase> cases{
        {"tool folder to a sibling folder", ".claude", "shared", "shared/commands/issues.md"},
        {"tool folder to the project itself", ".claude", ".", "commands/issues.md"},
        {"second level to another tool's folder", ".claude/commands", "../.cursor/rules", ".cursor/rules/issues.md"},
        {"absolute link inside", ".claude", "@project/shared", "shared/commands/issues.md"},
        {"tool folder to the outside", ".claude", "@outside", "", Code::fileWriteLinkLeavesFolder},
        {"tool folder to the project's parent", ".claude", "..", "", Code::fileWriteLinkLeavesFolder},
        {"second level to the outside", ".claude/commands", "@outside", "", Code::fileWriteLinkLeavesFolder},
        {"second level up and out", ".claude/commands", "../../..", "", Code::fileWriteLinkLeavesFolder},
        {"a link to a link to the outside", ".claude", "hop", "", Code::fileWriteLinkLeavesFolder},
        {"dangling at the first level", ".claude", "missing", "", Code::fileWriteLinkBroken},
        {"dangling at the second level", ".claude/commands", "@outside/missing", "", Code::fileWriteLinkBroken},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder root{"snagwell-skill"};
        const fs::path project = root.path() / "project";
        const fs::path outside = root.path() / "outside";
        fs::create_directories(project / "shared");
        fs::create_directories(project / ".cursor/rules");
        fs::create_directories(outside);
        fs::create_directory_symlink(outside, project / "hop");
        // This creates the link's parent, for example .claude for the second-level cases, so that
        // the link itself can sit at .claude/commands.
        fs::create_directories((project / c.link).parent_path());
        std::string target = c.target;
        // Both markers are eight characters long, so substr(8) keeps whatever follows the marker,
        // such as "/missing", and appends it to the real folder.
        if (target.starts_with("@outside")) target = outside.string() + target.substr(8);
        if (target.starts_with("@project")) target = project.string() + target.substr(8);
        fs::create_directory_symlink(target, project / c.link);

        const auto result = ClaudeSkill::installInto(project, Engine::claudeCode);
        // A non-empty lands marks a case that is expected to succeed.
        if (*c.lands) {
            // Even when the file lands elsewhere through the link, the reported path is the
            // lexical one below the project.
            EXPECT_EQ(written(result), project / ".claude/commands/issues.md");
            EXPECT_EQ(readFile(project / c.lands), ClaudeSkill::documentText());
        } else {
            const auto error = failure(result);
            EXPECT_EQ(error.kind(), ClaudeSkill::InstallError::Kind::writeFailed);
            ASSERT_TRUE(error.underlying());
            EXPECT_EQ(error.underlying()->code(), c.refusal);
            // The error names the link exactly as placed below the project, in full.
            EXPECT_EQ(error.underlying()->fileName(), (project / c.link).string()) << "the link is named in full";
            EXPECT_TRUE(error.description()->starts_with("The folder \u201C" + (project / c.link).string() +
                                                         "\u201D is a symbolic link"))
                << *error.description();
        }
        // For every case, success or refusal, nothing appears in the outside folder.
        EXPECT_TRUE(entriesBelow(outside).empty()) << "nothing is created outside the project";
        // Following ".claude" to ".." would put the file at the root's commands folder, so that
        // folder must not exist.
        EXPECT_FALSE(fs::exists(root.path() / "commands"));
    }
}

TEST(SkillInstall, FollowsTheChosenFolderItselfWhenItIsALink) {
    TestSupport::TempFolder root{"snagwell-skill"};
    fs::create_directories(root.path() / "real");
    // The chosen folder is itself a link. It is followed, and the reported path still goes through
    // the link, while the file lands in the real folder.
    fs::create_directory_symlink(root.path() / "real", root.path() / "chosen");
    EXPECT_EQ(written(ClaudeSkill::installInto(root.path() / "chosen", Engine::cursor)),
              root.path() / "chosen/.cursor/rules/issues.mdc");
    EXPECT_EQ(readFile(root.path() / "real/.cursor/rules/issues.mdc"), ClaudeSkill::documentText());
}

TEST(SkillInstall, ReplacesALinkAtTheFilesPlaceInsteadOfWritingThroughIt) {
    TestSupport::TempFolder project{"snagwell-skill"};
    TestSupport::TempFolder elsewhere{"snagwell-skill"};
    const fs::path outside = elsewhere.path() / "precious.txt";
    writeFile(outside, "keep me");
    const fs::path target = project.path() / ".cursor/rules/issues.mdc";
    fs::create_directories(target.parent_path());
    // A symlink stands at the file's own place, pointing at a file in another folder.
    fs::create_symlink(outside, target);

    // The link is replaced by a regular file holding the skill text, and the file it pointed at
    // keeps its contents.
    EXPECT_EQ(written(ClaudeSkill::installInto(project.path(), Engine::cursor)), target);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(readFile(target), ClaudeSkill::documentText());
    EXPECT_EQ(readFile(outside), "keep me");
}

TEST(SkillInstall, AsksForTheFolderAndTreatsADismissalAsCancelled) {
    TestSupport::TempFolder project{"snagwell-skill"};
    std::vector<ClaudeSkill::FolderChooserRequest> asked;
    const auto dismissed =
        ClaudeSkill::install(Engine::windsurf, [&](const ClaudeSkill::FolderChooserRequest& request) {
            asked.push_back(request);
            return std::optional<fs::path>();
        });
    const auto error = failure(dismissed);
    EXPECT_EQ(error.kind(), ClaudeSkill::InstallError::Kind::cancelled);
    EXPECT_FALSE(error.description());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], ClaudeSkill::folderChooserRequest(Engine::windsurf));

    const auto chosen =
        ClaudeSkill::install(Engine::windsurf, [&](const auto&) { return std::optional(project.path()); });
    // When the chooser returns a folder, install writes into it just as installInto does.
    EXPECT_EQ(written(chosen), project.path() / ".windsurf/rules/issues.md");
}

TEST(SkillDocument, IsThePlainTextSkillWhateverItWasReadFrom) {
    using Snagwell::ClaudeSkillDocument;
    // ClaudeSkillDocument reads and writes only plain text, and read ignores its input entirely.
    // Both a regular file with other text and a wrapper that is not a regular file yield the skill
    // text.
    ASSERT_EQ(ClaudeSkillDocument::writableContentTypes().size(), 1u);
    EXPECT_EQ(ClaudeSkillDocument::writableContentTypes()[0], Platform::ContentType::plainText());
    EXPECT_EQ(ClaudeSkillDocument::readableContentTypes(), ClaudeSkillDocument::writableContentTypes());
    const auto document = ClaudeSkillDocument::read(Platform::FileWrapper::regularFile("anything at all"));
    EXPECT_EQ(document.fileContents(), ClaudeSkill::documentText());
    EXPECT_EQ(ClaudeSkillDocument::read(Platform::FileWrapper::notRegularFile()).fileContents(),
              ClaudeSkill::documentText());
}

} // namespace
