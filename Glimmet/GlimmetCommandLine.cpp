/*
 * Turns the host's argument list into one action, decided by the first argument that settles it,
 * and builds the help text printed for that action.
 */
#include "GlimmetLogic/GlimmetCommandLine.h"

namespace Snagwell {

GlimmetCommandLine GlimmetCommandLine::parse(const std::vector<std::string_view>& arguments) {
    // The same conventions as the other programs: the first of --help and --version decides,
    // "--" ends the options, and the host takes no files.
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // A lone "-" is too short to be an option, and after "--" nothing is one: "--" followed by
        // "--help" gives a usage error for "--help".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        // Any argument that is not an option ends parsing, so the host accepts no file or other
        // operand.
        if (!isOption) return {Action::usageError, "unexpected argument '" + std::string(argument) + "'"};
        if (argument == "--") optionsEnded = true;
        else if (argument == "--help" || argument == "-h") return {Action::help, {}};
        else if (argument == "--version" || argument == "-V") return {Action::version, {}};
        else return {Action::usageError, "unrecognized option '" + std::string(argument) + "'"};
    }
    // An empty list, or one holding only "--", keeps the default run action with no problem text.
    return {};
}

std::string GlimmetCommandLine::usage(std::string_view programName) {
    const std::string name(programName);
    // The program name is placed as given, so the usage line shows whatever name the host was
    // started with.
    return "Usage: " + name +
           " [--help | --version]\n"
           "\n"
           "Shows the desktop widgets placed before, or the widget gallery when none is placed.\n"
           "Right-click a widget to choose its file, change its size or remove it.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n";
}

} // namespace Snagwell
