#include "SnagwellApp/SnagwellApp.h"

#include "SnagwellApp/ApplicationBus.h"
#include "SnagwellCommandLine/LaunchRequest.h"
#include "SnagwellCommandLine/SnagwellCommandLine.h"
#include "SnagwellCompanions/AboutWidget.h"
#include "SnagwellCompanions/FeedbackWidget.h"
#include "SnagwellCompanions/HelpWidget.h"
#include "SnagwellCompanions/WindowCommands.h"
#include "SnagwellDocuments/IssuesDocument.h"
#include "SnagwellViews/WidgetSnapshotWriter.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/IssuesCommands.h"

#include "PlatformCore/BundleInfo.h"
#include "PlatformCore/KeyedTask.h"
#include "PlatformQt/BundleResources.h"
#include "PlatformQt/DesktopAppearance.h"
#include "PlatformQt/DialogFilePanels.h"
#include "PlatformQt/DocumentWindow.h"
#include "PlatformQt/FocusedValues.h"
#include "PlatformQt/MessageBoxPresenter.h"
#include "PlatformQt/WidgetCenter.h"
#include "RuzezeRev/IssuesError.h"
#include "WidgetStore/WidgetDocumentCopy.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Snagwell {

SnagwellApp::SnagwellApp(Services services) : services_(std::move(services)) {
    // The reload is asked for once the copy is in the store, back on the UI thread.
    snapshots_ = std::make_unique<WidgetSnapshotWriter>(services_.store, [this] {
        QMetaObject::invokeMethod(
            &reloadContext_, [this] { services_.reloader.reloadAllTimelines(); }, Qt::QueuedConnection);
    });
    Platform::DocumentType<IssuesDocument> type{
        issuesDocumentType(),
        [] { return IssuesDocument{RuzezeRev::IssuesDocumentModel::makeEmpty()}; },
        [](const Platform::FileWrapper& file) { return IssuesDocument::read(file); },
        [](const IssuesDocument& document) { return document.fileContents(); },
        [this](Platform::DocumentBinding<IssuesDocument> binding, std::optional<std::filesystem::path> filePath,
               Platform::DocumentWindow& window) { return makeContent(binding, std::move(filePath), window); },
        IssuesDocument::startCheck()};
    controller_ = std::make_unique<Platform::DocumentController>(
        std::move(type), Platform::DocumentController::Services{services_.dialogs, services_.panels, services_.focus});
    declareWindows();
    addCommands();
}

SnagwellApp::~SnagwellApp() {
    windows_.closeAll();
    controller_.reset();
}

QWidget* SnagwellApp::makeContent(Platform::DocumentBinding<IssuesDocument> binding,
                                  std::optional<std::filesystem::path> filePath, Platform::DocumentWindow& window) {
    // The registration's copy goes through the same writer as the snapshots, so it lands
    // in the order it was made. It is the widget's copy of the model just read, not the
    // file read a second time: the widget draws the same, and a large file costs nothing more.
    GlimmetBookmarks::Services registrationStore = services_.store;
    registrationStore.readFile = [binding](const std::filesystem::path&) -> std::optional<std::string> {
        try {
            return WidgetDocumentCopy::encode(binding.value().model);
        } catch (const RuzezeRev::IssuesError&) {
            return std::nullopt;
        }
    };
    registrationStore.storeSnapshot = [writer = snapshots_.get()](std::string path, std::string bytes) {
        writer->store(std::move(path), std::move(bytes));
    };
    using Registration = Platform::KeyedTask<std::optional<std::filesystem::path>>;
    auto registration = std::make_shared<Registration>(
        [store = std::move(registrationStore)](const std::optional<std::filesystem::path>& path) {
            if (path) GlimmetBookmarks::registerDocument(*path, store);
        });
    registration->update(filePath);
    Platform::FileEvents* fileEvents = services_.fileEvents ? services_.fileEvents : &fileEvents_;
    ContentView::Services view{services_.store, &services_.reloader, &RuzezeRev::now, fileEvents};
    view.storeSnapshot = [writer = snapshots_.get()](std::string path, std::string bytes) {
        writer->store(std::move(path), std::move(bytes));
    };
    auto* content = new ContentWindow(
        binding, std::move(filePath),
        ContentWindow::Services{services_.dialogs, services_.panels, services_.focus, &window, std::move(view)});
    // A first save or Save As gives the document a new file: the widget learns it and the view watches it.
    QObject::connect(&window, &Platform::DocumentWindow::filePathChanged, content, [content, &window, registration] {
        registration->update(window.filePath());
        content->setFilePath(window.filePath());
    });
    return content;
}

void SnagwellApp::flushWidgetSnapshots() { snapshots_->flush(); }

void SnagwellApp::declareWindows() {
    // Each content is built fresh whenever its window opens: the bundle keys and texts are read again.
    windows_.declare({aboutWindowID, "About Snagwell", {480, 520}, [] { return new AboutWidget; }});
    windows_.declare({helpWindowID, "Snagwell Help", {720, 720}, [] {
                          return new HelpWidget(HelpView(loadHelpBlocksNamed("Help", Platform::BundleResources())));
                      }});
    windows_.declare({feedbackWindowID, "Send Feedback", {500, 480}, [] { return new FeedbackWidget; }});
}

void SnagwellApp::addCommands() {
    QObject* owner = &commandOwner_;
    Platform::AppMenus& menus = controller_->menus();
    IssuesCommands::add(menus, services_.focus, owner);

    using Platform::MenuPlacement;
    // "About Snagwell" takes the About item's place; a macOS build moves it into the application menu.
    addWindowCommand(menus, windows_,
                     {aboutWindowID, QStringLiteral("About Snagwell"), QStringLiteral("aboutCommand"),
                      MenuPlacement::appInfo, QAction::AboutRole},
                     owner);
    // At the top of the Help menu, with Ctrl+? and the desktop's help key (F1).
    addWindowCommand(menus, windows_,
                     {helpWindowID,
                      QStringLiteral("Snagwell Help"),
                      QStringLiteral("helpCommand"),
                      MenuPlacement::help,
                      QAction::NoRole,
                      {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(QKeySequence::HelpContents)}},
                     owner);
    // After the help item, set apart by a separator.
    addWindowCommand(menus, windows_,
                     {feedbackWindowID,
                      QString::fromUtf8("Send Feedback\u2026"),
                      QStringLiteral("feedbackCommand"),
                      MenuPlacement::help,
                      QAction::NoRole,
                      {},
                      true},
                     owner);
}

namespace {

void print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

} // namespace

int SnagwellApp::main(int argc, char* argv[]) {
    constexpr std::string_view programName = "snagwell";
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const SnagwellCommandLine line = SnagwellCommandLine::parse(arguments);
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    switch (line.action) {
    case SnagwellCommandLine::Action::help: print(stdout, SnagwellCommandLine::usage(programName)); return 0;
    case SnagwellCommandLine::Action::version:
        print(stdout, std::string(programName) + " " + bundle.string("CFBundleShortVersionString").value_or("") + "\n");
        return 0;
    case SnagwellCommandLine::Action::usageError:
        print(stderr, std::string(programName) + ": " + line.problem + "\n" + SnagwellCommandLine::usage(programName));
        return 2;
    case SnagwellCommandLine::Action::open: break;
    }

    // Qt sees the program name only: the files were taken above, and one named like a Qt option stays a file.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    // One program per user: a later launch hands its files to the running one and ends.
    std::error_code noFolder;
    const std::filesystem::path workingFolder = std::filesystem::current_path(noFolder);
    ApplicationBus bus;
    const LaunchRequest::Role role = LaunchRequest::forFiles(line.files, workingFolder).decide(bus);
    if (role == LaunchRequest::Role::handedOver) return 0;

    QApplication::setOrganizationName("Corvane");
    QApplication::setApplicationName("Snagwell");
    QApplication::setApplicationDisplayName(
        QString::fromStdString(bundle.string("CFBundleDisplayName").value_or("Snagwell")));
    QApplication::setApplicationVersion(
        QString::fromStdString(bundle.string("CFBundleShortVersionString").value_or("1.0")));
    Platform::initResources();
    QApplication::setWindowIcon(QIcon(":/bundle/snagwell.svg"));

    // Light or dark as the desktop asks, before the first window is built.
    Platform::DesktopAppearance appearance;
    Platform::MessageBoxPresenter dialogs;
    Platform::DialogFilePanels panels;
    Platform::FocusedValues focus;
    Platform::WidgetCenter widgetCenter;
    SnagwellApp application({dialogs, panels, focus, widgetCenter});
    if (role == LaunchRequest::Role::primary) bus.serve(application.documents());
    const std::vector<std::filesystem::path> files(line.files.begin(), line.files.end());
    application.documents().openAtLaunch(files);
    return QApplication::exec();
}

} // namespace Snagwell
