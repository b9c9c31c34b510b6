#include "GlimmetCommandLine.h"

namespace Snagwell {

namespace {
GlimmetCommandLine failure(std::string problem) {
    GlimmetCommandLine line;
    line.action = GlimmetCommandLine::Action::usageError;
    line.problem = std::move(problem);
    return line;
}
} // namespace

GlimmetCommandLine GlimmetCommandLine::parse(const std::vector<std::string_view>& arguments) {
    GlimmetCommandLine line;
    bool render = false;
    bool sawOutput = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.action = Action::help;
            return line;
        }
        if (argument == "--version") {
            line.action = Action::version;
            return line;
        }
        if (argument == "--dark") {
            line.dark = true;
            continue;
        }
        const bool takesValue = argument == "--render" || argument == "--file" || argument == "--out";
        if (!takesValue) return failure("unknown argument '" + std::string(argument) + "'");
        if (i + 1 >= arguments.size()) return failure(std::string(argument) + " needs a value");
        const std::string_view value = arguments[++i];
        if (argument == "--render") {
            const auto family = familyFromName(value);
            if (!family) return failure("unknown family '" + std::string(value) + "' (small, medium or large)");
            line.family = *family;
            render = true;
        } else if (argument == "--file") {
            line.file = std::string(value);
        } else {
            if (value.empty()) return failure("--out needs a file name");
            line.output = std::string(value);
            sawOutput = true;
        }
    }
    if (render && !sawOutput) return failure("--render needs --out PNG");
    if (!render && (sawOutput || line.file || line.dark)) return failure("--file, --out and --dark go with --render");
    line.action = render ? Action::render : Action::run;
    return line;
}

std::string GlimmetCommandLine::usage(std::string_view programName) {
    const std::string name(programName);
    return "Usage: " + name + "\n"
           "       " + name + " --render small|medium|large [--file PATH] [--dark] --out PNG\n"
           "\n"
           "Without arguments, shows the desktop widgets placed before, or the widget gallery.\n"
           "\n"
           "  --render FAMILY  draw one widget to a PNG file and exit, showing no window\n"
           "  --file PATH      the recent document to show (as the application stored it)\n"
           "  --dark           draw the dark appearance\n"
           "  --out PNG        where to write the image\n"
           "  --help           show this help\n"
           "  --version        show the version\n";
}

} // namespace Snagwell
