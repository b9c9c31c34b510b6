// The widget host on the offscreen platform: placed widgets draw their
// document, reload when the application asks over the real socket, open their
// document on a tap and keep their placement between runs.
#include "GlimmetHost/EditWidgetDialog.h"
#include "GlimmetHost/GlimmetGallery.h"
#include "GlimmetHost/GlimmetHost.h"
#include "GlimmetHost/GlimmetWindow.h"
#include "GlimmetHostRig.h"
#include "GlimmetLogic/GlimmetProvider.h"
#include "GlimmetLogic/IssuesFileQuery.h"

#include "PlatformQt/WidgetCenter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Snagwell;
using namespace GlimmetTesting;

namespace {

std::vector<std::string> numbersOf(const GlimmetViewModel& model) {
    std::vector<std::string> numbers;
    for (const auto& row : std::get<ListGlimmetView>(model.content).rows) numbers.push_back(row.numberText);
    return numbers;
}

// When each timeline request started; written on the worker threads, read on the main thread.
class RequestTimes {
public:
    void add() {
        const std::lock_guard lock(mutex_);
        times_.push_back(std::chrono::steady_clock::now());
    }
    std::vector<std::chrono::steady_clock::time_point> times() const {
        const std::lock_guard lock(mutex_);
        return times_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::chrono::steady_clock::time_point> times_;
};

} // namespace

class GlimmetHostTests : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void aWidgetWindowShowsTheRowsOfItsDocument();
    void aReloadRequestOverTheSocketRefreshesEveryWidget();
    void onlyOneHostListensAndAStaleSocketIsTakenOver();
    void aSquattedSocketFolderOrAnotherUsersClientIsRefused();
    void aTapOpensTheDocumentOrElseTheApplication();
    void theEditDialogOffersTheRecentDocuments();
    void aWidgetStaysOnScreenAndItsDialogOpensOverIt();
    void placementsOutliveTheHostAndTheGalleryPlacesTheFirst();
    void aResultForTheOldChoiceIsDropped();
    void theHostAsksAgainWhenTheReloadDatePasses();
};

void GlimmetHostTests::cleanup() {
    // No dialog or gallery of one test may be found by the next.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget()) delete widget;
}

void GlimmetHostTests::aWidgetWindowShowsTheRowsOfItsDocument() {
    Rig rig;
    rig.store.publish(trackerPath, "Tracker", fixtureBytes());
    GlimmetHost host(rig.options());

    const QString loading = host.addWidget(WidgetFamily::medium);
    QVERIFY(host.entry(loading)->isPlaceholder); // drawn redacted until the first timeline arrives

    const QString large = placeLoaded(host, WidgetFamily::large, tracker());
    QVERIFY(!large.isEmpty());
    GlimmetWindow* window = host.window(large);
    QVERIFY(window && window->isVisible());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window->size(), GlimmetView::familySize(WidgetFamily::large));

    const GlimmetViewModel& model = window->view().model();
    const auto& view = std::get<ListGlimmetView>(model.content);
    QCOMPARE(view.header, std::string("Harbour Tracker"));
    // Nine open issues; the resolved #008 and #057 never show; the large family draws eight.
    QCOMPARE(numbersOf(model),
             (std::vector<std::string>{"#005", "#007", "#012", "#023", "#031", "#042", "#064", "#108"}));
    QCOMPARE(view.rows[2].title, std::string("Löschen bestätigen – Dialog übersetzen"));
    QCOMPARE(view.rows[1].statusSymbol, std::string_view("clock"));
    QCOMPARE(model.tapURL, std::optional<std::string>("file:///projects/harbour/Tracker.issues"));

    host.setFamily(large, WidgetFamily::small);
    QCOMPARE(std::get<SmallGlimmetView>(window->view().model().content).countText, std::string("9"));
    QCOMPARE(window->size(), GlimmetView::familySize(WidgetFamily::small));
    host.setFamily(large, WidgetFamily::medium);
    QCOMPARE(numbersOf(window->view().model()), (std::vector<std::string>{"#005", "#007", "#012"}));

    // The window paints what its model says: the card is opaque inside, clear beyond its corners.
    const QImage image = window->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 255);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void GlimmetHostTests::aReloadRequestOverTheSocketRefreshesEveryWidget() {
    Rig rig;
    rig.store.publish(trackerPath, "Tracker", fixtureBytes());
    rig.store.publish("/w/Other.issues", "Other", GlimmetTesting::documentBytes("Other", {GlimmetTesting::issue(1)}));
    GlimmetHost host(rig.options());
    QCOMPARE(host.listen(), GlimmetHost::ListenResult::listening);
    const QString first = placeLoaded(host, WidgetFamily::medium, tracker());
    const QString second = placeLoaded(host, WidgetFamily::small, {IssuesFileEntity{"/w/Other.issues", "Other"}});
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    // The application writes new bytes and asks, the way it does after every change.
    auto changed = RuzezeRev::IssuesJSONCoder::decode(fixtureBytes());
    changed.project.name = "Harbour Tracker 2";
    changed.issues.erase(changed.issues.begin());
    GlimmetBookmarks::storeDocumentData(RuzezeRev::IssuesJSONCoder::encode(changed), trackerPath, rig.store.services());
    GlimmetBookmarks::storeDocumentData(GlimmetTesting::documentBytes("Other", {}), "/w/Other.issues",
                                        rig.store.services());

    QSignalSpy received(&host, &GlimmetHost::reloadRequestReceived);
    Platform::WidgetCenter center(nullptr, rig.serverName);
    QSignalSpy delivered(&center, &Platform::WidgetCenter::reloadDelivered);
    center.reloadAllTimelines();
    QTRY_COMPARE(host.entry(first)->projectName, std::string("Harbour Tracker 2"));
    QTRY_COMPARE(std::get<SmallGlimmetView>(host.window(second)->view().model().content).countText, std::string("0"));
    QCOMPARE(numbersOf(host.window(first)->view().model()), (std::vector<std::string>{"#007", "#012", "#023"}));
    QCOMPARE(delivered.count(), 1);
    QCOMPARE(received.count(), 1);

    // A client that connects and says nothing causes no reload and is let go.
    QLocalSocket silent;
    silent.connectToServer(rig.serverName);
    QVERIFY(silent.waitForConnected(1000));
    QTRY_COMPARE(silent.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(received.count(), 1);
}

void GlimmetHostTests::onlyOneHostListensAndAStaleSocketIsTakenOver() {
    Rig rig;
    {
        GlimmetHost running(rig.options());
        QCOMPARE(running.listen(), GlimmetHost::ListenResult::listening);
        GlimmetHost second(rig.options());
        QCOMPARE(second.listen(), GlimmetHost::ListenResult::anotherHostRuns);
        QVERIFY(QFile::exists(rig.serverName)); // the second host left the first one's socket alone
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(rig.serverName) & others, QFile::Permissions());
        QSignalSpy received(&running, &GlimmetHost::reloadRequestReceived);
        Platform::WidgetCenter(nullptr, rig.serverName).reloadAllTimelines();
        QTRY_COMPARE(received.count(), 1);
    }
    QVERIFY(!QFile::exists(rig.serverName)); // a host that ends removes its socket

    // A host that was killed leaves its socket file behind, with nobody listening on it.
    const QByteArray path = QFile::encodeName(rig.serverName);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFile::exists(rig.serverName));

    GlimmetHost host(rig.options());
    QCOMPARE(host.listen(), GlimmetHost::ListenResult::listening);
    QSignalSpy received(&host, &GlimmetHost::reloadRequestReceived);
    Platform::WidgetCenter(nullptr, rig.serverName).reloadAllTimelines();
    QTRY_COMPARE(received.count(), 1);
}

void GlimmetHostTests::aSquattedSocketFolderOrAnotherUsersClientIsRefused() {
    // Another user's folder at the predictable name in the temporary folder: no socket at all.
    QTemporaryDir temporary;
    const QString planted = temporary.filePath(QStringLiteral("snagwell-%1").arg(::geteuid()));
    QVERIFY(QDir().mkdir(planted));
    ::chmod(QFile::encodeName(planted).constData(), 0777);
    Rig squatted;
    GlimmetHost::Options options = squatted.options();
    options.serverName = Platform::WidgetCenter::serverNameIn({}, temporary.path(), ::geteuid());
    QVERIFY(options.serverName.isEmpty());
    GlimmetHost refused(std::move(options));
    QCOMPARE(refused.listen(), GlimmetHost::ListenResult::noPrivateFolder);
    QVERIFY(QDir(planted).isEmpty()); // nothing was put in the planted folder

    if (::geteuid() != 0) QSKIP("only root can connect as another user");
    // A client of another user reaches the socket (its folder opened up for the test) and asks for a reload.
    Rig rig;
    GlimmetHost host(rig.options());
    QCOMPARE(host.listen(), GlimmetHost::ListenResult::listening);
    ::chmod(QFile::encodeName(rig.dir.path()).constData(), 0755);
    const QByteArray path = QFile::encodeName(rig.serverName);
    QCOMPARE(::chmod(path.constData(), 0777), 0);
    QSignalSpy received(&host, &GlimmetHost::reloadRequestReceived);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(10);
        const QByteArray message = Platform::WidgetCenter::reloadMessage();
        if (::write(fd, message.constData(), static_cast<std::size_t>(message.size())) != message.size()) ::_exit(11);
        // The host hangs up at once (an end of file, or a reset for the unread request),
        // rather than after its timeout for silent clients.
        pollfd waiting{fd, POLLIN, 0};
        char byte = 0;
        ::_exit(::poll(&waiting, 1, GlimmetHost::requestTimeoutMilliseconds / 2) == 1 && ::read(fd, &byte, 1) <= 0
                    ? 0
                    : 12);
    }
    int status = 0;
    QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 5000));
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // The child saw the host hang up, which the host does only after deciding: nothing is left to arrive.
    QCOMPARE(received.count(), 0);

    // The user's own requests still arrive.
    Platform::WidgetCenter(nullptr, rig.serverName).reloadAllTimelines();
    QTRY_COMPARE(received.count(), 1);
}

void GlimmetHostTests::aTapOpensTheDocumentOrElseTheApplication() {
    Rig rig;
    rig.store.publish(trackerPath, "Tracker", fixtureBytes());
    rig.store.publish("/w/Broken.issues", "Broken", std::string("{"));
    GlimmetHost host(rig.options());
    const QString loaded = placeLoaded(host, WidgetFamily::medium, tracker());
    QVERIFY(!loaded.isEmpty());

    QTest::mouseClick(host.window(loaded), Qt::LeftButton);
    QCOMPARE(rig.opened.size(), std::size_t(1));
    QCOMPARE(rig.opened[0].toLocalFile(), QString::fromStdString(trackerPath));
    QCOMPARE(rig.applicationOpened, 0);

    // No file, the fallback and the placeholder have no URL: the platform's default opens the application.
    const QString noFile = host.addWidget(WidgetFamily::small);
    QTRY_VERIFY(!host.entry(noFile)->isPlaceholder);
    QVERIFY(host.entry(noFile)->isEmpty);
    const QString fallback = placeLoaded(host, WidgetFamily::small, {IssuesFileEntity{"/w/Broken.issues", "Broken"}});
    QVERIFY(!fallback.isEmpty());
    QCOMPARE(host.entry(fallback)->projectName, std::string("Broken"));
    QTest::mouseClick(host.window(noFile), Qt::LeftButton);
    QTest::mouseClick(host.window(fallback), Qt::LeftButton);
    QCOMPARE(rig.applicationOpened, 2);
    QCOMPARE(rig.opened.size(), std::size_t(1));
}

void GlimmetHostTests::theEditDialogOffersTheRecentDocuments() {
    Rig rig;
    rig.store.publish("/w/app/Tracker.issues", "Tracker", GlimmetTesting::documentBytes("App", {}));
    rig.store.publish("/w/site/Tracker.issues", "Tracker", GlimmetTesting::documentBytes("Site", {}));
    rig.store.publish(trackerPath, "Harbour", fixtureBytes());
    GlimmetHost host(rig.options());
    const QString id = host.addWidget(WidgetFamily::medium);

    host.editWidget(id);
    EditWidgetDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog()));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Issues File"));
    QComboBox& files = dialog->fileChooser();
    QStringList titles;
    for (int i = 0; i < files.count(); ++i) titles << files.itemText(i);
    // Nothing chosen yet, then the documents newest first; the two Trackers differ by their path only.
    QCOMPARE(titles, (QStringList{"Choose", "Harbour", "Tracker", "Tracker"}));
    QCOMPARE(files.currentIndex(), 0);
    QCOMPARE(files.itemData(3, Qt::ToolTipRole).toString(), QStringLiteral("/w/app/Tracker.issues"));

    QSignalSpy applied(&host, &GlimmetHost::entryApplied);
    files.setCurrentIndex(3);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(host.placements().front().configuration.file->id, std::string("/w/app/Tracker.issues"));
    QTRY_COMPARE(host.entry(id)->projectName, std::string("App"));
    QCOMPARE(std::get<ListGlimmetView>(host.window(id)->view().model().content).message,
             std::optional<std::string>("No open issues"));
}

void GlimmetHostTests::aWidgetStaysOnScreenAndItsDialogOpensOverIt() {
    Rig rig;
    rig.store.publish(trackerPath, "Harbour", fixtureBytes());
    GlimmetHost host(rig.options());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString id = placeLoaded(host, WidgetFamily::small, tracker());
    QVERIFY(!id.isEmpty());
    // A small widget in the bottom-right corner, made large: it grows past both edges unless moved.
    const QPoint corner(area.right() - 180, area.bottom() - 180);
    host.window(id)->move(corner);
    host.moveWidget(id, corner);
    host.setFamily(id, WidgetFamily::large);
    GlimmetWindow* window = host.window(id);
    QCOMPARE(window->size(), GlimmetView::familySize(WidgetFamily::large));
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(
                 QString("%1,%2 %3x%4").arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height())));
    // Where it went is where it stays.
    QCOMPARE(host.placements().front().position, window->pos());
    QCOMPARE(WidgetPlacements::load(rig.options().placementsSuite).front().position, window->pos());
    // A refresh at the same size leaves a widget where the user put it.
    const QPoint put = window->pos() - QPoint(30, 30);
    window->move(put);
    host.reloadAllTimelines();
    QTest::qWait(100);
    QCOMPARE(window->pos(), put);

    host.editWidget(id);
    EditWidgetDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog()));
    // Over the widget it edits, not wherever the desktop puts a new window.
    const QPoint offset = dialog->frameGeometry().center() - window->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
    QVERIFY(area.contains(dialog->frameGeometry()));
    dialog->reject();
}

void GlimmetHostTests::placementsOutliveTheHostAndTheGalleryPlacesTheFirst() {
    Rig rig;
    rig.store.publish(trackerPath, "Tracker", fixtureBytes());
    {
        GlimmetHost host(rig.options());
        host.start(); // nothing placed: the gallery
        GlimmetGallery* gallery = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<GlimmetGallery*>(widget)) gallery = found;
        QVERIFY(gallery && gallery->isVisible());
        QCOMPARE(gallery->selectedFamily(), WidgetFamily::small);
        gallery->selectFamily(WidgetFamily::large);
        QPushButton* add = nullptr;
        for (QPushButton* button : gallery->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Add Widget")) add = button;
        QVERIFY(add);
        QPointer<GlimmetGallery> watched(gallery);
        add->click();
        QTRY_VERIFY(!watched); // the gallery closes once a widget is placed
        QCOMPARE(host.placements().size(), std::size_t(1));
        const QString id = host.placements().front().id;
        QCOMPARE(host.placements().front().family, WidgetFamily::large);
        host.setConfiguration(id, tracker());
        host.moveWidget(id, QPoint(40, 60));
    }
    GlimmetHost again(rig.options());
    again.start();
    const auto placements = again.placements();
    QCOMPARE(placements.size(), std::size_t(1));
    QCOMPARE(placements[0].family, WidgetFamily::large);
    QCOMPARE(placements[0].position, QPoint(40, 60));
    QCOMPARE(placements[0].configuration, tracker());
    QTRY_COMPARE(again.entry(placements[0].id)->projectName, std::string("Harbour Tracker"));
    QCOMPARE(again.window(placements[0].id)->pos(), QPoint(40, 60));

    again.removeWidget(placements[0].id);
    QVERIFY(again.placements().empty());
    QVERIFY(WidgetPlacements::load(rig.options().placementsSuite).empty());
}

void GlimmetHostTests::aResultForTheOldChoiceIsDropped() {
    Rig rig;
    rig.store.publish("/w/Old.issues", "Old", GlimmetTesting::documentBytes("Old", {GlimmetTesting::issue(1)}));
    rig.store.publish("/w/New.issues", "New", GlimmetTesting::documentBytes("New", {GlimmetTesting::issue(2)}));
    auto options = rig.options();
    // Requests for the old document wait until the test lets them go.
    auto gate = std::make_shared<QSemaphore>(0);
    options.timeline = [provider = rig.provider(), gate](const SelectIssuesFileIntent& configuration) {
        if (configuration.file && configuration.file->id == "/w/Old.issues") gate->acquire();
        return provider.timeline(configuration);
    };
    GlimmetHost host(options);
    // Ends before the host does: a failing check must not leave the host waiting on the gate.
    const auto open = qScopeGuard([gate] { gate->release(8); });
    const QString id = host.addWidget(WidgetFamily::medium);
    QTRY_VERIFY(!host.entry(id)->isPlaceholder); // the first, unconfigured request
    // Every entry the widget shows from here on; an old result shown for a moment counts too.
    std::vector<std::string> shown;
    const auto recording = connect(&host, &GlimmetHost::entryApplied, this, [&](const QString& applied) {
        if (applied == id) shown.push_back(host.entry(id)->projectName);
    });
    const auto stopRecording = qScopeGuard([recording] { QObject::disconnect(recording); });

    host.setConfiguration(id, {IssuesFileEntity{"/w/Old.issues", "Old"}});
    host.setConfiguration(id, {IssuesFileEntity{"/w/New.issues", "New"}});
    QVERIFY(host.entry(id)->isPlaceholder);
    gate->release();
    QTRY_COMPARE(host.entry(id)->projectName, std::string("New"));
    QCOMPARE(shown, std::vector<std::string>{"New"});
    QCOMPARE(host.entry(id)->fileURL, std::optional<std::string>("file:///w/New.issues"));
}

void GlimmetHostTests::theHostAsksAgainWhenTheReloadDatePasses() {
    Rig rig;
    auto options = rig.options();
    auto requests = std::make_shared<RequestTimes>();
    options.timeline = [provider = rig.provider(), requests](const SelectIssuesFileIntent& configuration) {
        requests->add();
        auto timeline = provider.timeline(configuration);
        // A date already past must not become a storm of requests.
        timeline.reloadAfter = RuzezeRev::now() - std::chrono::hours(1);
        return timeline;
    };
    GlimmetHost host(options);
    host.addWidget(WidgetFamily::small);
    QTRY_VERIFY_WITH_TIMEOUT(requests->times().size() >= 3, 4 * GlimmetHost::minimumReloadMilliseconds + 5000);
    // A coarse timer may fire up to 5% early; a storm would ask again at once.
    const auto times = requests->times();
    for (std::size_t i = 1; i < times.size(); ++i)
        QVERIFY2(times[i] - times[i - 1] >= std::chrono::milliseconds(GlimmetHost::minimumReloadMilliseconds * 9 / 10),
                 qPrintable(
                     QString("request %1 came %2 ms after the one before")
                         .arg(i + 1)
                         .arg(std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - times[i - 1]).count())));
}

QTEST_MAIN(GlimmetHostTests)
#include "GlimmetHostTests.moc"
