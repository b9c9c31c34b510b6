// peekstone: the preview host. One request per run; the page goes to standard output or to -o OUT.
#include "Peekstone/HostCommandLine.h"
#include "Peekstone/PreviewProvider.h"

#include <PlatformCore/AtomicFile.h>
#include <PlatformCore/FileError.h>
#include <RuzezeRev/IssuesError.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#ifndef SNAGWELL_VERSION
#error "SNAGWELL_VERSION must be defined by the build"
#endif

namespace {

// The name printed in the help, version and usage-error texts.
constexpr std::string_view programName = "peekstone";

// Writes the whole text and flushes; the result is fflush's, which main turns into exit status 0
// or 1.
int printTo(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    return std::fflush(stream);
}

// Reports a failure on standard error with a trailing newline; the status is 1 whatever printTo
// returns.
int failWith(std::string_view description) {
    std::string line(description);
    line += '\n';
    printTo(stderr, line);
    return 1;
}

int writeToStandardOutput(const std::string& page) {
    // errno is cleared first, so a short write or failed flush that sets no errno is reported as
    // EIO rather than with an older error.
    errno = 0;
    const std::size_t written = std::fwrite(page.data(), 1, page.size(), stdout);
    if (written != page.size() || std::fflush(stdout) != 0) {
        const std::error_code reason(errno != 0 ? errno : EIO, std::generic_category());
        return failWith("peekstone: cannot write to standard output: " + reason.message());
    }
    return 0;
}

int writePage(const Peekstone::HostCommandLine& line, const std::string& page) {
    // Without -o the page goes to standard output; otherwise AtomicFile::write handles the file,
    // and a FileError from it becomes a message and status 1.
    if (!line.output) return writeToStandardOutput(page);
    try {
        Platform::AtomicFile::write(*line.output, page);
    } catch (const Platform::FileError& error) {
        return failWith(error.description());
    }
    return 0;
}

// One request per run, so the process ends as soon as the page is out: the system takes the
// model's memory back at once, far sooner than freeing its many small parts one by one would.
[[noreturn]] void endRun(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

int run(const Peekstone::HostCommandLine& line) {
    // The model is declared outside the try so it can be used after it; only document and file
    // errors are reported here, and any other exception reaches main.
    RuzezeRev::IssuesDocumentModel model;
    try {
        model = Peekstone::PreviewProvider::readDocument(line.input);
    } catch (const RuzezeRev::IssuesError& error) {
        return failWith(error.errorDescription());
    } catch (const Platform::FileError& error) {
        return failWith(error.description());
    }
    // The status of writing the page ends the process directly, so run never returns from here.
    endRun(writePage(line, Peekstone::PreviewProvider::renderPreviewPage(model)));
}

} // namespace

int main(int argc, char** argv) {
    // Skips the program name when argc is positive; with argc 0 the list is empty, and parse
    // refuses it with no file to preview.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Peekstone::HostCommandLine line = Peekstone::HostCommandLine::parse(arguments);
    switch (line.action) {
    case Peekstone::HostCommandLine::Action::help:
        // Help and version exit with 0 when the text reached standard output and with 1 when the
        // flush failed.
        return printTo(stdout, Peekstone::HostCommandLine::usage(programName)) == 0 ? 0 : 1;
    case Peekstone::HostCommandLine::Action::version:
        return printTo(stdout, std::string(programName) + " " SNAGWELL_VERSION "\n") == 0 ? 0 : 1;
    case Peekstone::HostCommandLine::Action::usageError:
        // A refused command line prints its reason and the usage on standard error and exits with
        // 2.
        printTo(stderr,
                std::string(programName) + ": " + line.problem + "\n" + Peekstone::HostCommandLine::usage(programName));
        return 2;
    case Peekstone::HostCommandLine::Action::preview: break;
    }
    // Any other exception from reading or rendering becomes a line starting with peekstone: on
    // standard error and status 1.
    try {
        return run(line);
    } catch (const std::exception& error) {
        return failWith(std::string("peekstone: ") + error.what());
    }
}
