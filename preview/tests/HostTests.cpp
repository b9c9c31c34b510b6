/*
 * Tests the peekstone command-line host in two ways: HostCommandLine::parse directly on argument
 * lists, and the built binary run as a child process through runProcess. The process tests check
 * the exit code (0 on success, 1 on a read, decode or write failure, 2 on a usage mistake),
 * standard output and error, and the output files against expected HTML fixtures. Expected error
 * messages are mostly built from the FileError and IssuesError types themselves, so the wording is
 * compared without being copied. Folder listings from entriesOf show that no temporary or partial
 * file is left behind.
 */
#include "Peekstone/HostCommandLine.h"
#include "ProcessRunner.h"

#include "TestSupport/TempFolder.h"

#include <PlatformCore/FileError.h>
#include <RuzezeRev/IssuesError.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using Peekstone::HostCommandLine;
using PeekstoneTests::readFile;
using PeekstoneTests::runProcess;
using PeekstoneTests::writeFile;
using Platform::FileError;
using TestSupport::TempFolder;

namespace {

// Fixture folder and binary under test, both set by the build.
const std::filesystem::path dataFolder = SNAGWELL_TEST_DATA;
const std::string peekstone = PEEKSTONE_BINARY;

// Sorted file names of a folder, so listings compare regardless of directory order; used to show
// that no stray or temporary file remains.
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Decodes a fixture in this process to learn the exact message the program should print for it;
// "(no error)" makes the comparison fail if the fixture turns out to decode.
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

// The three inputs every failure test runs, a file that does not exist, a file that is not JSON
// and a document of a newer schema, each with the one-line description expected on standard error.
std::vector<Failure> failures() {
    const std::filesystem::path missing = dataFolder / "missing.issues";
    return {
        {"missing file", missing, FileError(FileError::Code::fileReadNoSuchFile, "missing.issues").description()},
        {"invalid JSON", dataFolder / "invalid-json.issues", decodeError(dataFolder / "invalid-json.issues")},
        {"schema version 2", dataFolder / "schema-version-2.issues",
         "This document uses issues format version 2, but this version of the app only reads up to version 1. "
         "Update the app to open it."},
    };
}

} // namespace

TEST(HostCommandLine, ParsesFilesOptionsAndMistakes) {
    using Action = HostCommandLine::Action;
    // One argument list and what parse should make of it; input and output are checked only when
    // the action is preview.
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::string input;
        std::optional<std::string> output;
    };
    // Covers the spellings -o X, --output X, --output=X and -oX; "--" ending the options so
    // "-odd.issues" is a file; "-" taken as a file name; help winning even after a file; and usage
    // errors for no file, two files, an unknown option, -o without a value and an empty --output=.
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
        // The arguments are printed with each failure so that the failing case can be told apart.
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        if (c.action != Action::preview) continue;
        EXPECT_EQ(line.input, c.input) << shown;
        // The optional path is turned into an optional string so that absent and present outputs
        // compare in one expression.
        EXPECT_EQ(line.output ? std::optional<std::string>(line.output->string()) : std::nullopt, c.output) << shown;
    }
}

TEST(PeekstoneHost, WritesThePageToStandardOutput) {
    const auto result = runProcess({peekstone, (dataFolder / "cards.issues").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, "");
    // EXPECT_TRUE on == keeps gtest from printing two whole pages when they differ.
    EXPECT_TRUE(result.standardOutput == readFile(dataFolder / "cards.html"));
}

TEST(PeekstoneHost, WritesThePageToTheOutputFileAndLeavesNoTemporaryFile) {
    TempFolder folder("peekstone-test");
    const std::filesystem::path out = folder.path() / "page.html";
    auto result = runProcess({peekstone, "-o", out.string(), (dataFolder / "unicode.issues").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "");
    EXPECT_TRUE(readFile(out) == readFile(dataFolder / "unicode.html"));
    // Only page.html remains, so any temporary file used while writing the output is gone once the
    // program exits.
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"page.html"});

    // Replacing keeps the file's permissions.
    ASSERT_EQ(chmod(out.c_str(), 0640), 0);
    // The second run replaces the file after its mode was set to 0640; the mode must survive the
    // replacement.
    result = runProcess({peekstone, "--output=" + out.string(), (dataFolder / "empty.issues").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(readFile(out) == readFile(dataFolder / "empty.html"));
    struct stat info {};
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    // Masking with 07777 drops the file-type bits of st_mode, leaving the permission, setuid,
    // setgid and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"page.html"});
}

TEST(PeekstoneHost, FailuresPrintTheErrorsDescriptionAndWriteNoOutput) {
    // Each failure is tried three ways: output to standard output, -o onto a path that does not
    // exist yet, and -o onto a file that already holds an older page.
    for (const Failure& failure : failures()) {
        SCOPED_TRACE(failure.name);
        auto result = runProcess({peekstone, failure.file.string()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, failure.description + "\n");

        TempFolder folder("peekstone-test");
        const std::filesystem::path fresh = folder.path() / "fresh.html";
        result = runProcess({peekstone, "-o", fresh.string(), failure.file.string()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.standardError, failure.description + "\n");
        // The fresh output path must not be created, not even empty.
        EXPECT_TRUE(entriesOf(folder.path()).empty());

        const std::filesystem::path existing = folder.path() / "existing.html";
        writeFile(existing, "the previous page\n");
        result = runProcess({peekstone, "-o", existing.string(), failure.file.string()});
        EXPECT_EQ(result.exitCode, 1);
        // The older page stays byte for byte, and no temporary file sits beside it.
        EXPECT_EQ(readFile(existing), "the previous page\n");
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::filesystem::path>{"existing.html"});
    }
}

TEST(PeekstoneHost, AGibibyteOfNulBytesIsRefusedWithoutReadingItWhole) {
    TempFolder folder("peekstone-test");
    const std::filesystem::path junk = folder.path() / "nul.issues";
    writeFile(junk, "");
    // resize_file extends the empty file with zero bytes to exactly 1 GiB (1 << 30).
    std::filesystem::resize_file(junk, std::uintmax_t{1} << 30);
    const auto result = runProcess({peekstone, junk.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError,
              RuzezeRev::IssuesError::decodingFailed("line 1, column 1: unexpected control character 0x00")
                      .errorDescription() +
                  "\n");
    // A peak resident size below 64 MiB shows the program stopped at the first bytes instead of
    // loading the whole file.
    EXPECT_LT(result.peakResidentBytes, std::size_t{64} << 20);
}

TEST(PeekstoneHost, AnOutputFileThatCannotBeWrittenIsReported) {
    TempFolder folder("peekstone-test");
    // The parent folder does not exist, so opening the output fails with ENOENT; the message names
    // only the file, not its folder.
    const std::filesystem::path out = folder.path() / "no-such-folder" / "page.html";
    const auto result = runProcess({peekstone, "-o", out.string(), (dataFolder / "cards.issues").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, FileError::fromErrno(ENOENT, true, "page.html").description() + "\n");
}

TEST(PeekstoneHost, HelpVersionAndUsageMistakes) {
    auto result = runProcess({peekstone, "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.standardOutput.starts_with("Usage: peekstone [-o OUT] FILE\n")) << result.standardOutput;
    EXPECT_EQ(result.standardError, "");

    result = runProcess({peekstone, "--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, "peekstone " SNAGWELL_VERSION "\n");

    // An unknown option and a missing file must both give exit code 2, nothing on standard output,
    // and a message that starts with the program's name and includes the usage text.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{peekstone, "--bogus", "x.issues"}, std::vector<std::string>{peekstone}}) {
        result = runProcess(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_TRUE(result.standardError.starts_with("peekstone: ")) << result.standardError;
        EXPECT_NE(result.standardError.find("Usage: peekstone"), std::string::npos);
    }
    EXPECT_NE(runProcess({peekstone, "--bogus", "x.issues"}).standardError.find("unrecognized option '--bogus'"),
              std::string::npos);
}

// Endless or blocking input is refused at once; the time limit stops a program that waits.
TEST(PeekstoneHost, InputThatIsNotARegularFileIsRefusedWithoutWaiting) {
    TempFolder folder("peekstone-test");
    const std::filesystem::path fifo = folder.path() / "pipe.issues";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO with no writer would block a read, /dev/zero never ends, and a folder cannot be read
    // as a file; the 10 second limit turns any wait into a failure instead of a hang.
    for (const std::filesystem::path& input : {fifo, std::filesystem::path("/dev/zero"), folder.path()}) {
        const auto result = runProcess({peekstone, input.string()}, std::chrono::seconds(10));
        EXPECT_FALSE(result.timedOut) << input;
        EXPECT_EQ(result.exitCode, 1) << input;
        EXPECT_EQ(result.standardOutput, "");
        // The error names only the last component of the path, so for the folder it is the
        // temporary folder's own name.
        EXPECT_EQ(result.standardError,
                  FileError(FileError::Code::fileReadNotRegularFile, input.filename().string()).description() + "\n");
    }
}

// A link is followed to its file, which is replaced; what cannot be replaced is written
// straight through and keeps its kind; a folder is refused.
TEST(PeekstoneHost, OutputOntoALinkAFifoOrADeviceKeepsWhatIsThere) {
    TempFolder folder("peekstone-test");
    const std::string page = readFile(dataFolder / "cards.html");
    const std::string input = (dataFolder / "cards.issues").string();
    // lstat reports a link itself rather than its target; 0 means nothing is at the path, which
    // decides below whether the device node belongs in the listing.
    const auto kindOf = [](const std::filesystem::path& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };

    writeFile(folder.path() / "target.html", "old");
    // The link's target is relative, so it resolves against the link's own folder.
    std::filesystem::create_symlink("target.html", folder.path() / "link.html");
    auto result = runProcess({peekstone, "-o", (folder.path() / "link.html").string(), input});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // The link is still a link after the run, and the page went into its target.
    EXPECT_EQ(kindOf(folder.path() / "link.html"), S_IFLNK);
    EXPECT_TRUE(readFile(folder.path() / "target.html") == page);

    const std::filesystem::path fifo = folder.path() / "pipe.html";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing waits for a reader, so a reader thread must exist before the
    // program runs; it collects everything until the program closes its end.
    std::thread reader([&] {
        const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[4096];
        for (ssize_t count; fd >= 0 && (count = read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(count));
        if (fd >= 0) close(fd);
    });
    result = runProcess({peekstone, "-o", fifo.string(), input});
    // Joined before the checks so that received holds the whole page.
    reader.join();
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(kindOf(fifo), S_IFIFO);
    EXPECT_TRUE(received == page);

    // A node of our own with the numbers of /dev/null stands in for a device.
    const std::filesystem::path device = folder.path() / "null";
    // Creating a device node usually needs privilege; when mknod fails, this part is skipped.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        result = runProcess({peekstone, "-o", device.string(), input});
        // A file system mounted without devices refuses to open the node; then nothing else is checked.
        if (result.exitCode == 0) EXPECT_EQ(kindOf(device), S_IFCHR);
        else EXPECT_EQ(result.standardError, FileError::fromErrno(EACCES, true, "null").description() + "\n");
    }

    // Output onto a folder is refused with EISDIR, naming the folder.
    result = runProcess({peekstone, "-o", folder.path().string(), input});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, FileError::fromErrno(EISDIR, true, folder.path().filename()).description() + "\n");
    std::vector<std::filesystem::path> expected{"link.html", "pipe.html", "target.html"};
    // "null" sorts between "link.html" and "pipe.html", hence index 1; it is expected only when
    // mknod created it.
    if (kindOf(device) != 0) expected.insert(expected.begin() + 1, "null");
    // The final listing shows that no run left a temporary file beside the link, the FIFO or the
    // device node.
    EXPECT_EQ(entriesOf(folder.path()), expected);
}
