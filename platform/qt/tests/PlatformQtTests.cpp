/*
 * Qt tests for the platform layer: single-instance windows and their remembered sizes, commands
 * that follow the active window, dialog and file-panel presenters, sheets, the widget reload
 * socket and the folder it lives in, bundled resources, text styles, tinted symbols, text-edit
 * actions and the undo budget. Most tests show real widgets and drive them through QTest waits so
 * the event loop keeps running, and they flush deferred deletes with sendPostedEvents when a
 * closed window must be gone. The helpers at the top fork a child that runs as another user and
 * wait for it while the loop keeps turning. Only the two socket tests that need root use them, and
 * they skip or leave out their root-only cases otherwise.
 */
#include "PlatformCore/SymbolCatalog.h"
#include "PlatformQt/AppSettings.h"
#include "PlatformQt/BundleResources.h"
#include "PlatformQt/DialogFilePanels.h"
#include "PlatformQt/DocumentSession.h"
#include "PlatformQt/FocusedValues.h"
#include "PlatformQt/Fonts.h"
#include "PlatformQt/MessageBoxPresenter.h"
#include "PlatformQt/Palette.h"
#include "PlatformQt/ScriptedDialogPresenter.h"
#include "PlatformQt/Sheet.h"
#include "PlatformQt/SingleWindows.h"
#include "PlatformQt/Symbols.h"
#include "PlatformQt/TextEditActions.h"
#include "PlatformQt/WidgetCenter.h"
#include "PlatformQt/WindowSizes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <cstring>
#include <functional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t otherUser = 65534; // nobody

// Starts `body` in a child process running as another user; its exit status is the result.
pid_t startAsOtherUser(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is set first, because once setuid has dropped root the process can no longer
        // change its group; 100 marks a failed switch, apart from the body's own results.
        if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0) ::_exit(100);
        ::_exit(body());
    }
    // Only the parent reaches this line, with the child's pid.
    return child;
}

// The child's exit status once it has ended, while the event loop keeps running.
int waitForChild(pid_t child) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs; the loop polls every 10 ms
    // through qWait, so Qt sockets in this process keep being served meanwhile.
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; waited += 10) {
        // After more than 10000 ms the child is killed and reaped, and 102 marks the timeout.
        if (waited > 10000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return 102;
        }
        QTest::qWait(10);
    }
    // A child ended by a signal gives 101, so the codes 100 to 102 tell the helpers' failures
    // apart from the body's results.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    // lstat reports a symbolic link's own mode rather than its target's; the 07777 mask keeps the
    // permission, setuid, setgid and sticky bits, so a folder made 0700 gives 0700, and a missing
    // path gives 0.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class PlatformQtTests : public QObject {
    Q_OBJECT
private slots:
    void singleWindowOpenedTwiceExistsOnce();
    void singleWindowsOpenOnScreenAtTheSizeTheyWereLeftAt();
    void theFolderPanelShowsItsWholeMessage();
    void focusedCommandFollowsTheActiveWindow();
    void dialogButtonActionRunsBeforeStateClears();
    void dialogsAndPanelsOpenWithoutWaiting();
    void sheetClosingClearsState();
    void widgetCenterReachesARunningHostOnly();
    void widgetSocketLivesInAFolderOnlyTheUserCanEnter();
    void widgetCenterTellsNothingToAnotherUsersSocket();
    void bundleResourcesAreCompiledIn();
    void textStylesScaleFromTheSystemFont();
    void symbolsInEveryTint();
    void textEditActionsFollowTheFocusedField();
    void alertsShowTheStandardIconAndBreakOnlyAtSpaces();
    void undoKeepsWithinItsBudgetAndTheSavedState();
};

namespace {
// A document whose size is its payload, for the undo budget.
struct Blob {
    std::string payload;
};
// Counts capacity, so any spare allocation the string holds counts toward the budget too.
std::size_t heldBytes(const Blob& blob) { return blob.payload.capacity(); }
} // namespace

void PlatformQtTests::singleWindowOpenedTwiceExistsOnce() {
    Platform::SingleWindows windows;
    int built = 0;
    // The builder counts its runs, so the test can tell a reused window from a rebuilt one; the
    // fixed width of 480 becomes both the window's minimum and its maximum width.
    windows.declare({"about", "About Snagwell", {480, 520}, [&] {
                         ++built;
                         auto* content = new QLabel("about");
                         content->setFixedWidth(480);
                         return content;
                     }});
    QWidget* first = windows.open("about");
    QVERIFY(first);
    QWidget* second = windows.open("about");
    // The second open returns the same widget without calling the builder again.
    QCOMPARE(second, first);
    QCOMPARE(built, 1);
    QCOMPARE(first->windowTitle(), QString("About Snagwell"));
    QCOMPARE(first->size(), QSize(480, 520));
    QCOMPARE(first->minimumWidth(), 480);
    QCOMPARE(first->maximumWidth(), 480);
    // An undeclared key gives no window.
    QVERIFY(!windows.open("unknown"));

    // Once closed, opening builds it anew.
    first->close();
    // Closing only schedules the deletion; flushing DeferredDelete events destroys the window now,
    // so the lookup below finds nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows.window("about"));
    QVERIFY(windows.open("about"));
    QCOMPARE(built, 2);
}

void PlatformQtTests::focusedCommandFollowsTheActiveWindow() {
    Platform::FocusedValues focus;
    QAction action("Export as Markdown\u2026");
    QStringList ran;
    // The action runs with the value that the active window published under "documentCommands";
    // with no such window it is disabled.
    Platform::bindCommand<QString>(&action, focus, "documentCommands", [&](const QString& value) { ran << value; });
    QVERIFY(!action.isEnabled());

    QWidget plain; // a window that publishes nothing (like About)
    plain.show();
    plain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plain));
    QVERIFY(!action.isEnabled());

    QWidget one, two;
    for (QWidget* w : {&one, &two}) w->show();
    focus.publish(&one, "documentCommands", QString("one"));
    focus.publish(&two, "documentCommands", QString("two"));
    // Publishing alone enables nothing while the plain window is still the active one.
    QVERIFY(!action.isEnabled());

    two.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&two));
    QVERIFY(action.isEnabled());
    action.trigger();
    one.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&one));
    action.trigger();
    // Each trigger got the value of the window that was active at that moment.
    QCOMPARE(ran, QStringList({"two", "one"}));

    plain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plain));
    QVERIFY(!action.isEnabled());
    action.trigger(); // a stale trigger finds no value and does nothing
    QCOMPARE(ran.size(), 2);
}

void PlatformQtTests::dialogButtonActionRunsBeforeStateClears() {
    Platform::ScriptedDialogPresenter presenter;
    std::optional<QString> pending = QString("file.md");
    QString seen;
    Platform::DialogRequest request{
        Platform::DialogRequest::Style::confirmation,
        "Replace?",
        "Message",
        {{"Replace Contents", Platform::DialogButton::Role::destructive, [&] { seen = pending.value_or("none"); }},
         {"Cancel", Platform::DialogButton::Role::cancel, {}}}};
    // The answer is queued before present, so the scripted presenter picks "Replace Contents" at
    // once; the button's action must still see pending set, because the completion that clears it
    // runs afterwards.
    presenter.answer("Replace Contents");
    presenter.present(nullptr, request, nullptr, [&] { pending.reset(); });
    QCOMPARE(seen, QString("file.md"));
    QVERIFY(!pending);

    // Closed without an answer: the cancel button counts, the state clears.
    seen.clear();
    pending = QString("again");
    // No answer is queued this time, so the cancel button is taken; its action is empty and leaves
    // seen untouched.
    presenter.present(nullptr, request, nullptr, [&] { pending.reset(); });
    QVERIFY(seen.isEmpty());
    QVERIFY(!pending);
    // Both presentations are recorded, answered or not.
    QCOMPARE(presenter.requests().size(), std::size_t{2});
}

void PlatformQtTests::singleWindowsOpenOnScreenAtTheSizeTheyWereLeftAt() {
    // Clears remembered sizes, so an earlier run cannot change the sizes expected below.
    Platform::WindowSizes::forgetAll();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Platform::SingleWindows windows;
    // Asks for 120 px more than the available height, so the opening size must be clamped.
    const int tall = area.height() + 120;
    windows.declare({"help", "Help", {720, tall}, [] { return new QLabel("help"); }});
    windows.declare({"about", "About", {480, 520}, [] {
                         auto* content = new QLabel("about");
                         content->setFixedWidth(480);
                         return content;
                     }});
    // Taller than the screen: it opens within it.
    QWidget* help = windows.open("help");
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->width(), 720);
    // The frame height, title bar included, equals the available height exactly.
    QCOMPARE(help->frameGeometry().height(), area.height());
    QVERIFY(area.contains(help->frameGeometry()));

    // Resized and closed, it comes back at that size; another window keeps its own.
    help->resize(600, 400);
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The size is stored when the window closes after a resize.
    QCOMPARE(Platform::WindowSizes::remembered("help"), std::optional<QSize>(QSize(600, 400)));
    help = windows.open("help");
    QCOMPARE(help->size(), QSize(600, 400));
    QWidget* about = windows.open("about");
    // About keeps its declared size; help's remembered size does not leak into it.
    QCOMPARE(about->size(), QSize(480, 520));

    // A remembered size is still kept within the content's limits and the screen.
    about->close();
    // Writes straight into the settings key: 900 is over about's fixed width of 480 and 5000 over
    // the screen's height.
    Platform::AppSettings::setValue("windowSizes/about", QSize(900, 5000));
    about = windows.open("about");
    QCOMPARE(about->width(), 480);
    QCOMPARE(about->frameGeometry().height(), area.height());
    // Opened and closed without a resize, it leaves the remembered size as it was.
    about->close();
    // A window clamped on opening and closed without a resize writes nothing back.
    QCOMPARE(Platform::WindowSizes::remembered("about"), std::optional<QSize>(QSize(900, 5000)));
    windows.closeAll();
    Platform::WindowSizes::forgetAll();
}

void PlatformQtTests::theFolderPanelShowsItsWholeMessage() {
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Long enough that it has to wrap inside the panel.
    const QString message = "Choose the project root folder. The skill will be written to "
                            ".claude/commands/issues.md inside it.";
    QString title, shown, accept;
    bool fitsItsLines = false;
    // A zero timer fires once chooseFolder's modal dialog runs its own event loop, so the lambda
    // can inspect the dialog and then reject it.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        title = dialog->windowTitle();
        accept = dialog->labelText(QFileDialog::Accept);
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains("project root")) {
                shown = label->text();
                // It fits when word wrap is on, the label is at least as tall as its wrapped text
                // needs at its width, and it lies inside the dialog.
                fitsItsLines = label->wordWrap() && label->height() >= label->heightForWidth(label->width()) &&
                               dialog->rect().contains(label->geometry());
            }
        dialog->reject();
    });
    const std::optional<QString> chosen =
        Platform::DialogFilePanels().chooseFolder(&window, {"Install Skill", message});
    // A rejected panel chooses nothing.
    QVERIFY(!chosen);
    // The instruction is read in the panel, whole; the title bar names the task.
    QCOMPARE(shown, message);
    QVERIFY(fitsItsLines);
    QCOMPARE(title, QString("Install Skill"));
    QCOMPARE(accept, QString("Install Skill"));
}

void PlatformQtTests::dialogsAndPanelsOpenWithoutWaiting() {
    using Platform::DialogButton;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Platform::DialogRequest request{
        Platform::DialogRequest::Style::confirmation,
        "Delete #004?",
        "",
        {{"Delete Issue", DialogButton::Role::destructive, {}}, {"Cancel", DialogButton::Role::cancel, {}}}};
    // Gives the last visible message box under the window, or null once it has closed.
    const auto openBox = [&] {
        QMessageBox* box = nullptr;
        for (QMessageBox* each : window.findChildren<QMessageBox*>())
            if (each->isVisible()) box = each;
        return box;
    };
    const auto button = [](QMessageBox* box, const QString& title) -> QAbstractButton* {
        for (QAbstractButton* each : box->buttons())
            if (each->text() == title) return each;
        return nullptr;
    };
    // Each answer arrives once the box is closed, by a button or by Escape.
    const struct {
        QString title;
        int chosen;
    } answers[] = {{"Delete Issue", 0}, {"Cancel", 1}, {"", 1}};
    for (const auto& answer : answers) {
        std::vector<int> chosen;
        // open returns before any answer; the index arrives later through the callback.
        Platform::MessageBoxPresenter().open(&window, request, &window, [&](int index) { chosen.push_back(index); });
        QMessageBox* box = openBox();
        QVERIFY(box && box->windowModality() == Qt::WindowModal);
        QVERIFY(chosen.empty());
        if (answer.title.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QAbstractButton* clicked = button(box, answer.title);
            QVERIFY(clicked);
            clicked->click();
        }
        QCOMPARE(chosen, std::vector<int>{answer.chosen});
        // The box may still be visible for a moment after answering, so the check waits for it to
        // close.
        QTRY_VERIFY(!openBox());
    }

    // A receiver gone before the answer hears nothing.
    bool heard = false;
    auto receiver = std::make_unique<QObject>();
    // The receiver is destroyed while the box is still open, so its callback must never run.
    Platform::MessageBoxPresenter().open(&window, request, receiver.get(), [&](int) { heard = true; });
    receiver.reset();
    QVERIFY(openBox());
    openBox()->reject();
    QVERIFY(!heard);

    // The open panel, likewise: the chosen file arrives once it is accepted, a cancel as none.
    QTemporaryDir folder;
    const QString file = folder.path() + "/log.md";
    // The file must exist for the open panel to accept it.
    QFile(file).open(QIODevice::WriteOnly);
    Platform::DialogFilePanels panels;
    for (const bool accept : {true, false}) {
        std::vector<std::optional<QString>> chosen;
        panels.askFileToOpen(&window, {"Import", {}}, &window,
                             [&](std::optional<QString> path) { chosen.push_back(path); });
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<QFileDialog*>()) && dialog->isVisible());
        QVERIFY(chosen.empty());
        QDialog* asked = dialog; // accept() is QFileDialog's own, behind QDialog's public one
        if (accept) {
            dialog->selectFile(file);
            asked->accept();
        } else {
            asked->reject();
        }
        QCOMPARE(chosen.size(), std::size_t{1});
        QCOMPARE(chosen.front(), accept ? std::optional<QString>(file) : std::nullopt);
        // The old panel must be deleted before the next round, or findChild would find it again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.findChild<QFileDialog*>());
    }
}

void PlatformQtTests::sheetClosingClearsState() {
    QWidget window;
    window.show();
    bool showing = true;
    // present returns the sheet at once; the callback runs when it closes.
    auto* sheet = Platform::Sheet::present(&window, new QLabel("editor"), "Edit Issue", [&] { showing = false; });
    QVERIFY(sheet->isVisible());
    QVERIFY(showing);
    // Dismissing runs the callback before returning.
    sheet->dismiss();
    QVERIFY(!showing);
    showing = true;
    auto* other = Platform::Sheet::present(&window, new QLabel("settings"), "Settings", [&] { showing = false; });
    other->reject(); // Escape
    QVERIFY(!showing);
}

void PlatformQtTests::widgetCenterReachesARunningHostOnly() {
    QTemporaryDir dir;
    // A socket path inside a fresh temporary folder, where nothing listens yet.
    const QString name = dir.filePath("glimmet-test");
    Platform::WidgetCenter center(nullptr, name);
    QSignalSpy delivered(&center, &Platform::WidgetCenter::reloadDelivered);
    center.reloadAllTimelines(); // nobody listens: nothing happens, nothing waits
    // Once its socket has failed and is gone, nothing more can come of the attempt.
    QTRY_VERIFY(center.findChildren<QLocalSocket*>().isEmpty());
    QCOMPARE(delivered.count(), 0);

    QLocalServer server;
    // Only the current user may connect to this server.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QVERIFY(server.listen(name));
    QByteArray received;
    connect(&server, &QLocalServer::newConnection, this, [&] {
        QLocalSocket* socket = server.nextPendingConnection();
        // The socket is captured by value, so every read appends to received, whichever connection
        // it came from.
        connect(socket, &QLocalSocket::readyRead, this, [&received, socket] { received += socket->readAll(); });
    });
    center.reloadAllTimelines();
    // The whole reload message arrives unchanged.
    QTRY_COMPARE(received, Platform::WidgetCenter::reloadMessage());
    QCOMPARE(delivered.count(), 1);
    QVERIFY(Platform::WidgetCenter::defaultServerName().endsWith("/snagwell-glimmet"));

    // Without a private folder there is no socket, and asking is a no-op.
    Platform::WidgetCenter nowhere(nullptr, QString());
    QSignalSpy nothing(&nowhere, &Platform::WidgetCenter::reloadDelivered);
    nowhere.reloadAllTimelines();
    QVERIFY(nowhere.findChildren<QLocalSocket*>().isEmpty());
    QCOMPARE(nothing.count(), 0);
}

void PlatformQtTests::widgetSocketLivesInAFolderOnlyTheUserCanEnter() {
    const uid_t me = ::geteuid();
    struct Case {
        const char* name;
        const char* runtime; // "@private", "@open", or a literal value
        std::function<void(const QString& planted)> plant;
        const char* expected; // "@runtime", "@temporary" or empty
        bool needsRoot = false;
    };
    // Each case sets a runtime folder and plants something where the fallback folder goes; the
    // expected value is the runtime path, the fallback path, or nothing at all.
    const std::vector<Case> cases{
        {"a private runtime folder", "@private", [](const QString&) {}, "@runtime"},
        {"a runtime folder open to others", "@open", [](const QString&) {}, "@temporary"},
        {"no runtime folder", "", [](const QString&) {}, "@temporary"},
        {"a relative runtime folder", "run", [](const QString&) {}, "@temporary"},
        {"our folder already there", "",
         [](const QString& at) { QDir().mkdir(at, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); },
         "@temporary"},
        {"a folder open to all in its place", "",
         [](const QString& at) {
             QDir().mkdir(at);
             ::chmod(QFile::encodeName(at).constData(), 0777);
         },
         ""},
        {"a link in its place", "", [](const QString& at) { QFile::link(QDir::tempPath(), at); }, ""},
        {"another user's folder in its place", "",
         [](const QString& at) {
             QDir().mkdir(at, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             QCOMPARE(::chown(QFile::encodeName(at).constData(), otherUser, otherUser), 0);
         },
         "", true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && me != 0) continue; // only root can give a folder away
        QTemporaryDir temporary;
        QTemporaryDir runtimeBase;
        QString runtime = QString::fromUtf8(c.runtime);
        // "@private" becomes a real folder with mode 0700, "@open" one with 0755.
        if (runtime == "@private" || runtime == "@open") {
            const QString folder = runtimeBase.filePath("run");
            QVERIFY(QDir().mkdir(folder));
            ::chmod(QFile::encodeName(folder).constData(), runtime == "@private" ? 0700 : 0755);
            runtime = folder;
        }
        // The fallback folder is named after the user id, so uid 1000 gives "snagwell-1000" inside
        // the temporary folder.
        const QString planted = temporary.filePath(QStringLiteral("snagwell-%1").arg(me));
        c.plant(planted);
        const QString expected = QString::fromUtf8(c.expected) == "@runtime"     ? runtime + "/snagwell-glimmet"
                                 : QString::fromUtf8(c.expected) == "@temporary" ? planted + "/snagwell-glimmet"
                                                                                 : QString();
        // The first three cases check the runtime folder's rules; the others check what
        // serverNameIn does with whatever was planted at the fallback path.
        QCOMPARE(Platform::WidgetCenter::serverNameIn(runtime, temporary.path(), me), expected);
        // Whenever the fallback is chosen, the folder must end up 0700, whether it was made by
        // serverNameIn or was already there.
        if (QString::fromUtf8(c.expected) == "@temporary") QCOMPARE(modeOf(planted), mode_t(0700));
    }
}

void PlatformQtTests::widgetCenterTellsNothingToAnotherUsersSocket() {
    if (::geteuid() != 0) QSKIP("only root can listen as another user");
    // A folder that the other user can write to, as a shared temporary folder is.
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QByteArray path = QFile::encodeName(dir.filePath("snagwell-glimmet"));
    // The child writes one byte once it is listening, so the parent cannot connect too early.
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t squatter = startAsOtherUser([&] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zero-filled, so the bytes after the copied path terminate it.
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(server, 1) != 0)
            return 10;
        ::chmod(path.constData(), 0777);
        if (::write(ready[1], "r", 1) != 1) return 11;
        pollfd waiting{server, POLLIN, 0};
        // Without a connection within 3 s the child gives 12; the result is 0 only if a client
        // connected and sent no bytes before it hung up or 3 s passed quietly.
        if (::poll(&waiting, 1, 3000) != 1) return 12;
        const int client = ::accept(server, nullptr, nullptr);
        // Whatever the client sends before it hangs up.
        char buffer[64];
        ssize_t total = 0;
        for (pollfd reading{client, POLLIN, 0}; ::poll(&reading, 1, 3000) == 1;) {
            const ssize_t count = ::read(client, buffer, sizeof buffer);
            if (count <= 0) break;
            total += count;
        }
        return total == 0 ? 0 : 13;
    });
    char signal = 0;
    // Blocks until the child is listening.
    QCOMPARE(::read(ready[0], &signal, 1), ssize_t(1));

    // Points the center straight at the planted socket.
    Platform::WidgetCenter center(nullptr, QFile::decodeName(path));
    QSignalSpy delivered(&center, &Platform::WidgetCenter::reloadDelivered);
    center.reloadAllTimelines();
    QCOMPARE(waitForChild(squatter), 0); // the planted socket heard nothing
    QCOMPARE(delivered.count(), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

void PlatformQtTests::bundleResourcesAreCompiledIn() {
    Platform::BundleResources resources;
    // Help.md must be present and start with a markdown heading.
    const auto help = resources.contents("Help", "md");
    QVERIFY(help);
    QVERIFY(help->starts_with("# "));
    QVERIFY(resources.contents("About", "md"));
    QVERIFY(!resources.contents("Missing", "md"));
    // A name that climbs out of the resource folder is not served.
    QVERIFY(!resources.contents("../icons/bug", "svg"));
}

void PlatformQtTests::textStylesScaleFromTheSystemFont() {
    QFont system("Sans");
    // Body must equal this 10 pt base; every other style must stand strictly above or below it, in
    // order.
    system.setPointSizeF(10);
    using Platform::TextStyle;
    auto size = [&](TextStyle style) { return Platform::Fonts::font(style, system).pointSizeF(); };
    QCOMPARE(size(TextStyle::body), 10.0);
    QVERIFY(size(TextStyle::largeTitle) > size(TextStyle::title));
    QVERIFY(size(TextStyle::title) > size(TextStyle::title2));
    QVERIFY(size(TextStyle::title2) > size(TextStyle::title3));
    QVERIFY(size(TextStyle::title3) > size(TextStyle::body));
    QVERIFY(size(TextStyle::body) > size(TextStyle::callout));
    QVERIFY(size(TextStyle::callout) > size(TextStyle::caption));
    QCOMPARE(Platform::Fonts::font(TextStyle::headline, system).weight(), QFont::Bold);
    const QFontMetricsF digits(Platform::Fonts::monospacedDigits(system));
    // Monospaced digits give '1' the same advance as '0'.
    QCOMPARE(digits.horizontalAdvance('1'), digits.horizontalAdvance('0'));
}

// Every mapped symbol in every tint, light and dark, for a person to look at.
void PlatformQtTests::symbolsInEveryTint() {
    using Platform::NamedColor;
    const NamedColor tints[] = {NamedColor::primary, NamedColor::secondary, NamedColor::red,  NamedColor::orange,
                                NamedColor::yellow,  NamedColor::green,     NamedColor::teal, NamedColor::blue,
                                NamedColor::purple,  NamedColor::pink,      NamedColor::gray};
    const auto& names = Platform::SymbolCatalog::symbolNames();
    constexpr int cell = 28, icon = 20, labelWidth = 230;
    const int tintCount = static_cast<int>(std::size(tints));
    // Labels, a light block and a dark block of tintCount cells each, plus a 20 px gap: 230 + 2 ×
    // 11 × 28 + 20 = 866 px.
    const int width = labelWidth + 2 * tintCount * cell + 20;
    // One header row for the tint names, then a row for each symbol.
    const int height = (static_cast<int>(names.size()) + 1) * cell;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The dark block's background starts 10 px after the light block and runs to the right edge;
    // its icons start 20 px after the light block.
    painter.fillRect(QRect(labelWidth + tintCount * cell + 10, 0, tintCount * cell + 10, height),
                     QColor(0x1E, 0x1E, 0x1E));
    int drawn = 0;
    for (int t = 0; t < tintCount; ++t) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(labelWidth + t * cell, 0, cell, cell), Qt::AlignCenter,
                         QString::fromLatin1(Platform::colorName(tints[t]).data(), 3));
    }
    for (std::size_t row = 0; row < names.size(); ++row) {
        const int y = static_cast<int>(row + 1) * cell;
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, y, labelWidth, cell), Qt::AlignVCenter,
                         QString::fromLatin1(names[row].data(), static_cast<qsizetype>(names[row].size())));
        for (int t = 0; t < tintCount; ++t) {
            for (auto scheme : {Platform::ColorScheme::light, Platform::ColorScheme::dark}) {
                const int x =
                    labelWidth + t * cell + (scheme == Platform::ColorScheme::dark ? tintCount * cell + 20 : 0);
                const QPixmap pixmap =
                    Platform::Symbols::pixmap(names[row], Platform::Palette::color(tints[t], scheme), icon);
                QVERIFY2(!pixmap.isNull(), names[row].data());
                // Every coloured tint must give non-gray pixels; only primary, secondary and gray
                // may come out gray.
                QVERIFY(!pixmap.toImage().allGray() || tints[t] == NamedColor::primary ||
                        tints[t] == NamedColor::secondary || tints[t] == NamedColor::gray);
                painter.drawPixmap(x + (cell - icon) / 2, y + (cell - icon) / 2, pixmap);
                ++drawn;
            }
        }
    }
    painter.end();
    // One pixmap for every symbol, tint and scheme: names × 11 × 2.
    QCOMPARE(drawn, static_cast<int>(names.size()) * tintCount * 2);
    QVERIFY(Platform::Symbols::pixmap("no.such.symbol", Qt::red, 16).isNull());
    QDir().mkpath(SNAGWELL_SCREENSHOT_DIR);
    // The directory macro is a string literal, so the file name is joined to it at compile time.
    QVERIFY(image.save(SNAGWELL_SCREENSHOT_DIR "/symbols.png"));
}

void PlatformQtTests::textEditActionsFollowTheFocusedField() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit("some text");
    auto* readOnly = new QLineEdit("read only");
    readOnly->setReadOnly(true);
    auto* password = new QLineEdit("secret");
    password->setEchoMode(QLineEdit::Password);
    auto* empty = new QLineEdit;
    auto* rich = new QTextEdit("shown text");
    rich->setReadOnly(true);
    // The explicit initializer_list gives the five fields one element type.
    for (QWidget* field : std::initializer_list<QWidget*>{line, readOnly, password, empty, rich})
        layout->addWidget(field);
    window.show();
    // The window must be active for setFocus to move focus into its fields.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Platform::TextEditActions actions;
    // Text on the clipboard lets Paste be enabled wherever the field is editable.
    QApplication::clipboard()->setText("clip");
    // Focuses the field, selects all or clears the selection, then returns one digit per action: 1
    // for enabled, 0 for disabled.
    auto flags = [&](QWidget* field, bool selectEverything) {
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) selectEverything ? edit->selectAll() : edit->deselect();
        if (auto* edit = qobject_cast<QTextEdit*>(field))
            selectEverything ? edit->selectAll() : edit->moveCursor(QTextCursor::End);
        QString result;
        for (QAction* action :
             {actions.cut(), actions.copy(), actions.paste(), actions.deleteSelection(), actions.selectAll()})
            result += action->isEnabled() ? "1" : "0";
        return result;
    };
    // Cut, Copy, Paste, Delete, Select All.
    QCOMPARE(flags(line, false), QString("00101"));
    QCOMPARE(flags(line, true), QString("11111"));
    // Read-only: copying and selecting stay possible, editing does not.
    QCOMPARE(flags(readOnly, true), QString("01001"));
    // A password field never allows cut or copy, even with everything selected.
    QCOMPARE(flags(password, true), QString("00111"));
    // An empty field has nothing to select, so only Paste is enabled.
    QCOMPARE(flags(empty, false), QString("00100"));
    QCOMPARE(flags(rich, true), QString("01001"));
    QCOMPARE(actions.target(), rich);
    delete rich;
    // Deleting the focused field clears the target instead of leaving it dangling.
    QCOMPARE(actions.target(), nullptr);
    QVERIFY(!actions.copy()->isEnabled() && !actions.selectAll()->isEnabled());
}

void PlatformQtTests::alertsShowTheStandardIconAndBreakOnlyAtSpaces() {
    using Platform::DialogButton;
    using Platform::DialogRequest;
    // The quoted "## Open" must never be split across lines.
    const std::string message = "The markdown file does not contain an \"## Open\" section and cannot be imported.";
    const struct {
        DialogRequest request;
        QMessageBox::Icon icon;
    } cases[] = {
        {{DialogRequest::Style::alert,
          "Import Failed",
          message,
          {{"OK", DialogButton::Role::cancel, {}}},
          DialogRequest::Icon::error},
         QMessageBox::Critical},
        {{DialogRequest::Style::alert, "Skill Installed", "Written to /tmp/x", {}}, QMessageBox::Information},
        {{DialogRequest::Style::confirmation,
          "Delete #004?",
          "This cannot be undone from here.",
          {{"Delete Issue", DialogButton::Role::destructive, {}}, {"Cancel", DialogButton::Role::cancel, {}}}},
         QMessageBox::Warning},
        {{DialogRequest::Style::confirmation,
          "Go on?",
          "",
          {{"Go On", DialogButton::Role::defaultAction, {}}, {"Cancel", DialogButton::Role::cancel, {}}}},
         QMessageBox::Question},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        QString informative;
        // The zero timer fires inside the box's own event loop, so it can read the box and then
        // reject it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->icon();
            // Qt's message box gives its informative label this object name.
            if (auto* label = box->findChild<QLabel*>("qt_msgbox_informativelabel")) informative = label->text();
            box->reject();
        });
        bool finished = false;
        Platform::MessageBoxPresenter().open(nullptr, c.request, nullptr, [&](int) { finished = true; });
        QTRY_VERIFY(finished);
        QCOMPARE(shown, c.icon);
        if (c.request.message == message) {
            QVERIFY2(informative.contains('\n'), qPrintable(informative));
            QVERIFY2(informative.contains("\"## Open\""), qPrintable(informative));
            // Turning the newlines back into spaces gives the message unchanged, so every line
            // break replaced a space.
            QCOMPARE(QString(informative).replace('\n', ' '), QString::fromStdString(message));
        }
    }
}

void PlatformQtTests::undoKeepsWithinItsBudgetAndTheSavedState() {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    // New documents start as Blob{"new"}.
    const Platform::DocumentType<Blob> type{Platform::ContentType::plainText(), [] { return Blob{"new"}; }, {}, {}, {}};
    Platform::TypedDocumentSession<Blob> session(type);
    Platform::DocumentBinding<Blob> binding(session);
    QUndoStack& stack = session.undoStack();
    int told = 0;
    auto subscription = binding.onChange([&] { ++told; });

    // Each write is 4 MiB of one letter, so write 9 is all 'j' and write 19 all 't'.
    auto write = [&](int i) { binding.set(Blob{std::string(4 * mebibyte, static_cast<char>('a' + i % 26))}, "Write"); };
    for (int i = 0; i < 10; ++i) write(i);
    stack.setClean(); // saved after the tenth write
    // The version to find again after undoing.
    const std::uint64_t saved = binding.valueVersion();
    for (int i = 10; i < 20; ++i) write(i);
    QCOMPARE(told, 20); // trimming applies nothing again
    // 20 steps of 4 MiB: the oldest went, the saved state is still on the stack.
    QVERIFY(session.undoBytes() <= Platform::UndoBudget::minimumBytes);
    QVERIFY(stack.count() < 20);
    QVERIFY(!stack.isClean());
    while (binding.valueVersion() != saved && stack.canUndo()) stack.undo();
    QCOMPARE(binding.valueVersion(), saved);
    QVERIFY(stack.isClean());
    // 'a' + 9 is 'j', the tenth write's letter.
    QCOMPARE(binding.value().payload[0], 'j');
    while (stack.canRedo()) stack.redo();
    // Redoing everything returns to the twentieth write, 't'.
    QCOMPARE(binding.value().payload[0], static_cast<char>('a' + 19));

    // Many more writes push the saved state out: it can no longer be reached.
    for (int i = 20; i < 60; ++i) write(i);
    // Forty more writes push the saved state off the stack.
    QVERIFY(session.undoBytes() <= Platform::UndoBudget::minimumBytes);
    while (stack.canUndo()) {
        stack.undo();
        QVERIFY(!stack.isClean());
        // No undo step reaches the saved state any more.
        QVERIFY(binding.valueVersion() != saved);
    }
    // The first, "new" state was trimmed away as well.
    QVERIFY(binding.value().payload != "new");
}

// QTEST_MAIN creates the QApplication that the widget tests need.
QTEST_MAIN(PlatformQtTests)
#include "PlatformQtTests.moc"
