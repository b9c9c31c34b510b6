#include "GlimmetCommandLine.h"

namespace Snagwell {

GlimmetCommandLine GlimmetCommandLine::parse(const std::vector<std::string_view>& arguments) {
    GlimmetCommandLine line;
    // The first argument decides; anything but --help and --version is a mistake.
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.action = Action::help;
            return line;
        }
        if (argument == "--version") {
            line.action = Action::version;
            return line;
        }
        line.action = Action::usageError;
        line.problem = "unknown argument '" + std::string(argument) + "'";
        return line;
    }
    return line;
}

std::string GlimmetCommandLine::usage(std::string_view programName) {
    const std::string name(programName);
    return "Usage: " + name + " [--help | --version]\n"
           "\n"
           "Shows the desktop widgets placed before, or the widget gallery when none is placed.\n"
           "Right-click a widget to choose its file, change its size or remove it.\n"
           "\n"
           "  --help     show this help\n"
           "  --version  show the version\n";
}

} // namespace Snagwell
