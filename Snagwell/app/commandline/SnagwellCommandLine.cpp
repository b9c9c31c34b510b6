/*
 * Parses the arguments into an action, a list of files and a problem text, and builds the usage
 * text.
 */
#include "SnagwellCommandLine/SnagwellCommandLine.h"

namespace Snagwell {

SnagwellCommandLine SnagwellCommandLine::parse(const std::vector<std::string_view>& arguments) {
    SnagwellCommandLine line;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // A lone "-" is a file name, as with other programs that take files.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        // When help, version or an unknown option turns up, parse returns a new result at once, so
        // any files read before it are not returned.
        if (!isOption) {
            line.files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            return {Action::help, {}, {}};
        } else if (argument == "-V" || argument == "--version") {
            return {Action::version, {}, {}};
        } else {
            // For example, "-x" gives the problem "unrecognized option '-x'".
            return {Action::usageError, {}, "unrecognized option '" + std::string(argument) + "'"};
        }
    }
    return line;
}

std::string SnagwellCommandLine::usage(std::string_view programName) {
    const std::string name(programName);
    return "Usage: " + name +
           " [--] [FILE.issues ...]\n"
           "Open each .issues document in a window of its own, or a new document when none is given.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "  --             take the arguments after it as files, even when they start with \"-\"\n"
           "\n"
           "A bad command line exits with 2.\n";
}

} // namespace Snagwell
