/*
 * Sets up the issues-document application: a document controller that creates, reads, writes and
 * shows issue documents, three extra windows that show placeholder titles, and the menu commands.
 * For each document window, makeContent finds or creates a DocumentSceneState child that keeps the
 * view state and a registration task across rebuilds of the content, passes it the file location
 * and builds a ContentWindow. Document commands are bound through the focused values, so they act
 * on the document window that has focus. Window commands open the declared windows. main
 * configures the QApplication, builds the services on its stack, opens the launch arguments and
 * runs the event loop.
 */
#include "SnagwellApp.h"

#include "ContentWindow.h"
#include "IssuesDocument.h"

#include "Platform/BundleInfo.h"
#include "Platform/BundleResources.h"
#include "Platform/DialogFilePanels.h"
#include "Platform/DocumentWindow.h"
#include "Platform/FocusedValues.h"
#include "Platform/Fonts.h"
#include "Platform/KeyedTask.h"
#include "Platform/MessageBoxPresenter.h"
#include "Platform/WidgetCenter.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace Snagwell {

namespace {

// What a document window keeps across rebuilds of its content: the view state
// and the registration task keyed on the file's location.
class DocumentSceneState final : public QObject {
public:
    // The window is the Qt parent, so this state is deleted with it; the registration lambda holds
    // its own copy of the store services.
    DocumentSceneState(QObject* window, GlimmetBookmarks::Services store)
        : QObject(window), registration([store = std::move(store)](const std::optional<std::filesystem::path>& fileURL) {
              // An untitled document has no location and registers nothing.
              if (fileURL) GlimmetBookmarks::registerDocument(*fileURL, store);
          }) {
        // sceneState looks for this object name; if the two names differ, every rebuild makes a
        // new state and the view state is lost.
        setObjectName("documentSceneState");
    }
    // Shared with each ContentWindow built for this window, so rebuilt content reuses the same
    // view state.
    std::shared_ptr<ContentView::State> viewState = std::make_shared<ContentView::State>();
    Platform::KeyedTask<std::optional<std::filesystem::path>> registration;
};

DocumentSceneState& sceneState(Platform::DocumentWindow& window, const GlimmetBookmarks::Services& store) {
    // Only direct children are searched, so one state belongs to exactly one window.
    if (auto* existing = window.findChild<DocumentSceneState*>("documentSceneState", Qt::FindDirectChildrenOnly))
        return *existing;
    // The window takes ownership as the Qt parent.
    return *new DocumentSceneState(&window, store);
}

// Until the About, Help and Feedback windows have their contents, each shows its title.
QWidget* placeholder(const QString& title, int fixedWidth) {
    auto* content = new QWidget;
    content->setObjectName("placeholderContent");
    auto* column = new QVBoxLayout(content);
    auto* label = new QLabel(title);
    QFont font = Platform::Fonts::font(Platform::TextStyle::title2);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    // Zero leaves the width free: About and Feedback pass 480 and 500 to fix it, while Help passes
    // 0.
    if (fixedWidth > 0) content->setFixedWidth(fixedWidth);
    return content;
}

// The object name lets the action be found by name among the owner's children.
QAction* command(QObject* owner, const QString& title, const char* objectName) {
    auto* action = new QAction(title, owner);
    action->setObjectName(objectName);
    return action;
}

} // namespace

SnagwellApp::SnagwellApp(Services services) : services_(std::move(services)) {
    Platform::DocumentType<IssuesDocument> type{
        issuesDocumentType(),
        [] { return IssuesDocument{RuzezeRev::IssuesDocumentModel::makeEmpty()}; },
        [](const Platform::FileWrapper& file) { return IssuesDocument::read(file); },
        [](const IssuesDocument& document) { return document.fileContents(); },
        [this](Platform::DocumentBinding<IssuesDocument> binding, std::optional<std::filesystem::path> fileURL,
               Platform::DocumentWindow& window) { return makeContent(binding, std::move(fileURL), window); }};
    controller_ = std::make_unique<Platform::DocumentController>(
        std::move(type), Platform::DocumentController::Services{services_.dialogs, services_.panels, services_.focus});
    // These calls come after the controller is made because addCommands uses controller_->menus().
    declareWindows();
    addCommands();
}

SnagwellApp::~SnagwellApp() {
    // Windows close first and the controller is reset here in the body, so both happen while
    // services_ and the other members still exist.
    windows_.closeAll();
    controller_.reset();
}

QWidget* SnagwellApp::makeContent(Platform::DocumentBinding<IssuesDocument> binding, std::optional<std::filesystem::path> fileURL,
                                  Platform::DocumentWindow& window) {
    DocumentSceneState& scene = sceneState(window, services_.store);
    // Every content build passes the current location to the window's one registration task, which
    // lives as long as the window does.
    scene.registration.update(fileURL);
    ContentView::Services view{services_.store, &services_.reloader, &RuzezeRev::now};
    return new ContentWindow(binding, std::move(fileURL), scene.viewState,
                             ContentWindow::Services{services_.dialogs, services_.focus, &window, std::move(view)});
}

void SnagwellApp::declareWindows() {
    windows_.declare({aboutWindowID, "About Snagwell", {480, 520}, [] { return placeholder("About Snagwell", 480); }});
    windows_.declare({helpWindowID, "Snagwell Help", {720, 720}, [] { return placeholder("Snagwell Help", 0); }});
    windows_.declare({feedbackWindowID, "Send Feedback", {500, 480}, [] { return placeholder("Send Feedback", 500); }});
}

void SnagwellApp::addCommands() {
    QObject* owner = &commandOwner_;
    Platform::AppMenus& menus = controller_->menus();
    Platform::FocusedValues& focus = services_.focus;
    // One key shared by the three document commands: each looks up the focused window's
    // DocumentCommandActions under it.
    const std::string key(DocumentCommandActions::focusKey);

    // The document commands act on the focused document window and are disabled without one.
    QAction* importMarkdown = command(owner, QString::fromUtf8("Import Legacy Markdown\u2026"), "importMarkdownCommand");
    QAction* exportMarkdown = command(owner, QString::fromUtf8("Export as Markdown\u2026"), "exportMarkdownCommand");
    QAction* projectSettings = command(owner, QString::fromUtf8("Project Settings\u2026"), "projectSettingsCommand");
    Platform::bindCommand<DocumentCommandActions>(importMarkdown, focus, key, [](const DocumentCommandActions& a) { a.importMarkdown(); });
    Platform::bindCommand<DocumentCommandActions>(exportMarkdown, focus, key, [](const DocumentCommandActions& a) { a.exportMarkdown(); });
    Platform::bindCommand<DocumentCommandActions>(projectSettings, focus, key,
                                                  [](const DocumentCommandActions& a) { a.showProjectSettings(); });
    menus.addCommands(Platform::MenuPlacement::afterImportExport, {importMarkdown, exportMarkdown});
    menus.addCommands(Platform::MenuPlacement::afterAppSettings, {projectSettings});

    QAction* about = command(owner, "About Snagwell", "aboutCommand");
    // AboutRole lets Qt move the item into the application menu on platforms that have one.
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, owner, [this] { windows_.openWindow(aboutWindowID); });
    menus.addCommands(Platform::MenuPlacement::appInfo, {about});

    QAction* help = command(owner, "Snagwell Help", "helpCommand");
    // HelpContents maps to the platform's standard help key.
    help->setShortcuts(QKeySequence::HelpContents);
    QObject::connect(help, &QAction::triggered, owner, [this] { windows_.openWindow(helpWindowID); });
    // A separator action, set between help and feedback in the list given to the Help menu.
    auto* beforeFeedback = new QAction(owner);
    beforeFeedback->setSeparator(true);
    QAction* feedback = command(owner, QString::fromUtf8("Send Feedback\u2026"), "feedbackCommand");
    QObject::connect(feedback, &QAction::triggered, owner, [this] { windows_.openWindow(feedbackWindowID); });
    menus.addCommands(Platform::MenuPlacement::help, {help, beforeFeedback, feedback});
}

int SnagwellApp::main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Corvane");
    QApplication::setApplicationName("Snagwell");
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    // The display name and the version fall back to fixed text when the bundle lacks the keys.
    QApplication::setApplicationDisplayName(QString::fromStdString(bundle.string("CFBundleDisplayName").value_or("Snagwell")));
    QApplication::setApplicationVersion(QString::fromStdString(bundle.string("CFBundleShortVersionString").value_or("1.0")));
    // Resources are registered before the icon is loaded from its resource path.
    Platform::initResources();
    QApplication::setWindowIcon(QIcon(":/bundle/snagwell.svg"));

    Platform::MessageBoxPresenter dialogs;
    Platform::DialogFilePanels panels;
    Platform::FocusedValues focus;
    Platform::WidgetCenter widgetCenter;
    // The services live on main's stack and outlive application, which is declared last and so
    // destroyed first.
    SnagwellApp application({dialogs, panels, focus, widgetCenter});
    // mid(1) drops the program name, so only the file arguments reach openAtLaunch.
    application.documents().openAtLaunch(QApplication::arguments().mid(1));
    return QApplication::exec();
}

} // namespace Snagwell
