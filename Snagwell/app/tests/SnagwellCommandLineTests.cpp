// The program's arguments: documents to open, --help and --version, mistakes,
// and files named like options after "--".
#include "SnagwellCommandLine/SnagwellCommandLine.h"

#include <gtest/gtest.h>

namespace {

using Snagwell::SnagwellCommandLine;
using Action = SnagwellCommandLine::Action;

// One row of the table: the arguments, the action and files expected, and the problem message,
// which is empty when the line is valid.
struct LineCase {
    std::vector<std::string_view> arguments;
    Action action;
    std::vector<std::string> files;
    std::string problem;
};

// The cases fix these rules. --version wins over --help whatever their order, and files are
// dropped once an option asks for help or version. An unknown option, or a known one with
// "=value", is a usage error whose message quotes it. "-" is a file. After the first "--" every
// argument is a file, a second "--" included.
TEST(SnagwellCommandLine, TakesFilesOptionsAndTheEndOfOptions) {
    const std::vector<LineCase> cases{
        {{}, Action::open, {}, {}},
        {{"a.issues", "b c.issues"}, Action::open, {"a.issues", "b c.issues"}, {}},
        {{"--help"}, Action::help, {}, {}},
        {{"-h"}, Action::help, {}, {}},
        {{"--version"}, Action::version, {}, {}},
        {{"-V"}, Action::version, {}, {}},
        {{"a.issues", "--version", "--help"}, Action::version, {}, {}},
        {{"--verbose"}, Action::usageError, {}, "unrecognized option '--verbose'"},
        {{"a.issues", "-x"}, Action::usageError, {}, "unrecognized option '-x'"},
        {{"--help=yes"}, Action::usageError, {}, "unrecognized option '--help=yes'"},
        {{"-"}, Action::open, {"-"}, {}},
        {{"--", "--help", "-x.issues", "--"}, Action::open, {"--help", "-x.issues", "--"}, {}},
        {{"a.issues", "--", "-b.issues"}, Action::open, {"a.issues", "-b.issues"}, {}},
    };
    for (const LineCase& c : cases) {
        std::string shown;
        // The joined arguments label each failure, so it shows which row broke.
        for (const auto argument : c.arguments) shown += std::string(argument) + " ";
        SCOPED_TRACE(shown);
        const SnagwellCommandLine line = SnagwellCommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.files, c.files);
        EXPECT_EQ(line.problem, c.problem);
    }
}

// The usage text names whatever program name it is given.
TEST(SnagwellCommandLine, UsageNamesTheProgramAndTheOptions) {
    const std::string usage = SnagwellCommandLine::usage("snagwell");
    EXPECT_TRUE(usage.starts_with("Usage: snagwell [--] [FILE.issues ...]\n"));
    // The padded "  --  " finds the end-of-options line itself and not merely the "--" inside
    // "--help".
    for (const char* option : {"--help", "--version", "  --  "})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
