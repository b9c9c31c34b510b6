// glimmet: the desktop widget host. Shows the placed widgets, or the widget
// gallery when none is placed, and refreshes them on the application's request.
#include "GlimmetHost/GlimmetHost.h"
#include "GlimmetLogic/GlimmetCommandLine.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#ifndef SNAGWELL_VERSION
#error "SNAGWELL_VERSION must be defined by the build"
#endif

namespace {

constexpr std::string_view programName = "glimmet";

void print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto line = Snagwell::GlimmetCommandLine::parse(arguments);
    switch (line.action) {
    case Snagwell::GlimmetCommandLine::Action::help:
        print(stdout, Snagwell::GlimmetCommandLine::usage(programName));
        return 0;
    case Snagwell::GlimmetCommandLine::Action::version:
        print(stdout, std::string(programName) + " " SNAGWELL_VERSION "\n");
        return 0;
    case Snagwell::GlimmetCommandLine::Action::usageError:
        print(stderr,
              std::string(programName) + ": " + line.problem + "\n" + Snagwell::GlimmetCommandLine::usage(programName));
        return 2;
    case Snagwell::GlimmetCommandLine::Action::run: break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("glimmet"));
    QApplication::setApplicationVersion(QStringLiteral(SNAGWELL_VERSION));
    // The widgets are tool windows; the host ends by its own menu, or when the gallery closes with nothing placed.
    QApplication::setQuitOnLastWindowClosed(false);

    Snagwell::GlimmetHost host(Snagwell::GlimmetHost::Options::standard());
    switch (host.listen()) {
    case Snagwell::GlimmetHost::ListenResult::listening: break;
    case Snagwell::GlimmetHost::ListenResult::anotherHostRuns:
        print(stderr, std::string(programName) + ": the widgets are already shown by another glimmet\n");
        return 0;
    case Snagwell::GlimmetHost::ListenResult::noPrivateFolder:
        print(stderr,
              std::string(programName) +
                  ": no private folder for the reload socket ($XDG_RUNTIME_DIR, or the temporary folder's snagwell-UID "
                  "folder, must be yours with mode 0700); widgets refresh on their own schedule\n");
        break;
    case Snagwell::GlimmetHost::ListenResult::failed:
        // Widgets still refresh on their own schedule; only the application's reload requests are missed.
        print(stderr, std::string(programName) + ": cannot listen for reload requests\n");
        break;
    }
    QObject::connect(&host, &Snagwell::GlimmetHost::quitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    host.start();
    return app.exec();
}
