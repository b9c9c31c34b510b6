#include "Peekstone/AtomicFileWriter.h"
#include "Peekstone/HostCommandLine.h"
#include "ProcessRunner.h"

#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Peekstone::AtomicFileWriter;
using Peekstone::HostCommandLine;
using PeekstoneTests::readFile;
using PeekstoneTests::runProcess;
using PeekstoneTests::TemporaryDirectory;
using PeekstoneTests::writeFile;

namespace {

const std::filesystem::path dataFolder = SNAGWELL_TEST_DATA;
const std::string peekstone = PEEKSTONE_BINARY;

std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string decodeError(const std::filesystem::path& file) {
    try {
        RuzezeRev::IssuesJSONCoder::decode(readFile(file));
    } catch (const RuzezeRev::IssuesError& error) {
        return error.errorDescription();
    }
    return "(no error)";
}

struct Failure {
    const char* name;
    std::filesystem::path file;
    std::string description;
};

std::vector<Failure> failures() {
    const std::filesystem::path missing = dataFolder / "missing.issues";
    return {
        {"missing file", missing,
         "The file \u201C" + missing.string() + "\u201D couldn\u2019t be opened: No such file or directory."},
        {"invalid JSON", dataFolder / "invalid-json.issues", decodeError(dataFolder / "invalid-json.issues")},
        {"schema version 2", dataFolder / "schema-version-2.issues",
         "This document uses issues format version 2, but this version of the app only reads up to version 1. "
         "Update the app to open it."},
    };
}

} // namespace

TEST(HostCommandLine, ParsesFilesOptionsAndMistakes) {
    using Action = HostCommandLine::Action;
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::string input;
        std::optional<std::string> output;
    };
    const Case cases[] = {
        {{"doc.issues"}, Action::preview, "doc.issues", std::nullopt},
        {{"-o", "out.html", "doc.issues"}, Action::preview, "doc.issues", "out.html"},
        {{"doc.issues", "--output", "out.html"}, Action::preview, "doc.issues", "out.html"},
        {{"--output=out.html", "doc.issues"}, Action::preview, "doc.issues", "out.html"},
        {{"-oout.html", "doc.issues"}, Action::preview, "doc.issues", "out.html"},
        {{"--", "-odd.issues"}, Action::preview, "-odd.issues", std::nullopt},
        {{"-"}, Action::preview, "-", std::nullopt},
        {{"--help"}, Action::help, "", std::nullopt},
        {{"doc.issues", "-h"}, Action::help, "", std::nullopt},
        {{"--version"}, Action::version, "", std::nullopt},
        {{"-V"}, Action::version, "", std::nullopt},
        {{}, Action::usageError, "", std::nullopt},
        {{"a.issues", "b.issues"}, Action::usageError, "", std::nullopt},
        {{"--bogus", "doc.issues"}, Action::usageError, "", std::nullopt},
        {{"doc.issues", "-o"}, Action::usageError, "", std::nullopt},
        {{"--output=", "doc.issues"}, Action::usageError, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const HostCommandLine line = HostCommandLine::parse(c.arguments);
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        if (c.action != Action::preview) continue;
        EXPECT_EQ(line.input, c.input) << shown;
        EXPECT_EQ(line.output ? std::optional<std::string>(line.output->string()) : std::nullopt, c.output) << shown;
    }
}

TEST(PeekstoneHost, WritesThePageToStandardOutput) {
    const auto result = runProcess({peekstone, (dataFolder / "cards.issues").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_TRUE(result.standardOutput == readFile(dataFolder / "cards.html"));
}

TEST(PeekstoneHost, WritesThePageToTheOutputFileAndLeavesNoTemporaryFile) {
    TemporaryDirectory folder;
    const std::filesystem::path out = folder.path() / "page.html";
    auto result = runProcess({peekstone, "-o", out.string(), (dataFolder / "unicode.issues").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "");
    EXPECT_TRUE(readFile(out) == readFile(dataFolder / "unicode.html"));
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"page.html"});

    // Replacing keeps the file's permissions.
    ASSERT_EQ(chmod(out.c_str(), 0640), 0);
    result = runProcess({peekstone, "--output=" + out.string(), (dataFolder / "empty.issues").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(readFile(out) == readFile(dataFolder / "empty.html"));
    struct stat info {};
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"page.html"});
}

TEST(PeekstoneHost, FailuresPrintTheErrorsDescriptionAndWriteNoOutput) {
    for (const Failure& failure : failures()) {
        SCOPED_TRACE(failure.name);
        auto result = runProcess({peekstone, failure.file.string()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, failure.description + "\n");

        TemporaryDirectory folder;
        const std::filesystem::path fresh = folder.path() / "fresh.html";
        result = runProcess({peekstone, "-o", fresh.string(), failure.file.string()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.standardError, failure.description + "\n");
        EXPECT_TRUE(entriesOf(folder.path()).empty());

        const std::filesystem::path existing = folder.path() / "existing.html";
        writeFile(existing, "the previous page\n");
        result = runProcess({peekstone, "-o", existing.string(), failure.file.string()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(readFile(existing), "the previous page\n");
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"existing.html"});
    }
}

TEST(PeekstoneHost, AnOutputFileThatCannotBeWrittenIsReported) {
    TemporaryDirectory folder;
    const std::filesystem::path out = folder.path() / "no-such-folder" / "page.html";
    const auto result = runProcess({peekstone, "-o", out.string(), (dataFolder / "cards.issues").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError,
              "The file \u201C" + out.string() + "\u201D couldn\u2019t be saved: No such file or directory.\n");
}

TEST(PeekstoneHost, HelpVersionAndUsageMistakes) {
    auto result = runProcess({peekstone, "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.standardOutput.starts_with("Usage: peekstone [-o OUT] FILE\n")) << result.standardOutput;
    EXPECT_EQ(result.standardError, "");

    result = runProcess({peekstone, "--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, "peekstone " SNAGWELL_VERSION "\n");

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{peekstone, "--bogus", "x.issues"},
                                                      std::vector<std::string>{peekstone}}) {
        result = runProcess(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_TRUE(result.standardError.starts_with("peekstone: ")) << result.standardError;
        EXPECT_NE(result.standardError.find("Usage: peekstone"), std::string::npos);
    }
    EXPECT_NE(runProcess({peekstone, "--bogus", "x.issues"}).standardError.find("unrecognized option '--bogus'"),
              std::string::npos);
}

TEST(AtomicFileWriter, AFailedReplaceLeavesTheTargetAndFolderAsTheyWere) {
    TemporaryDirectory folder;
    const std::filesystem::path target = folder.path() / "taken";
    std::filesystem::create_directory(target);
    writeFile(target / "inside", "kept");
    EXPECT_THROW(AtomicFileWriter::write(target, "new bytes"), AtomicFileWriter::Error);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"taken"});
    EXPECT_EQ(readFile(target / "inside"), "kept");
}
