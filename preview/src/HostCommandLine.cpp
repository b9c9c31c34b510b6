/*
 * Parses the host's arguments in one pass. The first argument that is not an option becomes the
 * input, -o in any of its three forms sets the output, and help or version ends parsing at once.
 * Each refusal returns a fresh HostCommandLine from refuse, so a refused line carries only its
 * action and problem.
 */
#include "Peekstone/HostCommandLine.h"

#include <utility>

namespace Peekstone {

namespace {
HostCommandLine refuse(std::string problem) {
    HostCommandLine line;
    line.action = HostCommandLine::Action::usageError;
    line.problem = std::move(problem);
    return line;
}
} // namespace

HostCommandLine HostCommandLine::parse(std::span<const std::string_view> arguments) {
    HostCommandLine line;
    std::optional<std::filesystem::path> input;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" is no option and is taken as the file name; after "--" every argument is a
        // file name.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            // A second file name is refused, e.g. "a.issues b.issues" gives too many files:
            // 'b.issues'.
            if (input) return refuse("too many files: '" + std::string(argument) + "'");
            input = std::filesystem::path(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            // Help and version return as soon as they are seen, but an earlier refusal still wins:
            // "a b -h" is refused at b.
            line.action = Action::help;
            return line;
        } else if (argument == "-V" || argument == "--version") {
            line.action = Action::version;
            return line;
        } else if (argument == "-o" || argument == "--output") {
            if (i + 1 >= arguments.size()) return refuse("option '" + std::string(argument) + "' needs a file");
            // The next argument is taken whatever it looks like, so "-o -h" writes to a file named
            // -h.
            line.output = std::filesystem::path(arguments[++i]);
        } else if (argument.starts_with("--output=")) {
            line.output = std::filesystem::path(argument.substr(9));
        } else if (argument.starts_with("-o") && !argument.starts_with("--")) {
            line.output = std::filesystem::path(argument.substr(2));
        } else {
            return refuse("unrecognized option '" + std::string(argument) + "'");
        }
        // Every output form is checked here, so "--output=" and "-o ''" are refused; a later
        // output option replaces an earlier one.
        if (line.output && line.output->empty()) return refuse("the output file name is empty");
    }
    if (!input) return refuse("no file to preview");
    line.action = Action::preview;
    line.input = std::move(*input);
    return line;
}

std::string HostCommandLine::usage(std::string_view programName) {
    std::string text = "Usage: ";
    text += programName;
    text += " [-o OUT] FILE\n"
            "Write the HTML preview page of the .issues document FILE to standard output.\n"
            "\n"
            "Options:\n"
            "  -o, --output OUT  write the page to OUT instead: a file is replaced as a\n"
            "                    whole, a FIFO or a device is written to\n"
            "  -h, --help        show this help and exit\n"
            "  -V, --version     show the version and exit\n"
            "\n"
            "On failure the reason is written to standard error, nothing is written to\n"
            "the output and the exit status is 1; a bad command line exits with 2.\n";
    return text;
}

} // namespace Peekstone
