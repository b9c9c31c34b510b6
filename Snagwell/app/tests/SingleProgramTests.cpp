// One `snagwell` per user, on a session bus of the test's own (the test runs under
// dbus-run-session): a later launch hands its files to the running program over
// org.freedesktop.Application and exits at once.
#include "AppHarness.h"
#include "SnagwellApp/ApplicationBus.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <filesystem>

namespace {

constexpr int launchLimitMs = 5000;

bool nameHasOwner() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(Snagwell::ApplicationBus::serviceName);
}

// A launch of the real program, with its arguments given as bytes; ends within the limit
// (it is killed otherwise). The event loop runs meanwhile, so that this process can answer it.
struct Launch {
    int exitCode = -1;
    qint64 elapsedMs = 0;
    bool finished = false;
};
Launch launch(const QString& workingFolder, const std::vector<std::string>& arguments) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // sh passes the bytes as they are, which QProcess's text arguments cannot.
    QString script = QStringLiteral("exec \"$0\"");
    QStringList shArguments{QStringLiteral("-c"), QString(), QStringLiteral(SNAGWELL_PROGRAM)};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        QString escaped;
        for (const unsigned char byte : arguments[i]) escaped += QStringLiteral("\\%1").arg(byte, 3, 8, QChar('0'));
        script += QStringLiteral(" \"$(printf '%1')\"").arg(escaped);
    }
    shArguments[1] = script;
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral("/bin/sh"), shArguments);
    Launch result;
    if (!process.waitForStarted(launchLimitMs)) return result;
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 2 * launchLimitMs) QTest::qWait(10);
    result.elapsedMs = clock.elapsed();
    result.finished = process.state() == QProcess::NotRunning;
    if (!result.finished) {
        process.kill();
        process.waitForFinished(launchLimitMs);
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

int windowsShowing(AppHarness& h, const std::filesystem::path& file) {
    int count = 0;
    for (Platform::DocumentWindow* window : h.app.documents().windows())
        if (window->filePath() && std::filesystem::equivalent(*window->filePath(), file)) ++count;
    return count;
}

} // namespace

class SingleProgramTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theRealProgramTakesLaterLaunches();
    void handedOverFilesOpenInTheRunningProgram();
};

void SingleProgramTests::initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    QVERIFY(!nameHasOwner());
}

// The program itself holds the name; a second launch on the same file, and one on
// another file, end at once with success while the first goes on running.
void SingleProgramTests::theRealProgramTakesLaterLaunches() {
    QTemporaryDir folder;
    const QString file = folder.filePath("First.issues");
    QVERIFY(QFile::copy(SNAGWELL_TEST_DATA "/fixture.issues", file));
    QVERIFY(QFile::copy(SNAGWELL_TEST_DATA "/fixture.issues", folder.filePath("Second.issues")));
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(QStringLiteral(SNAGWELL_PROGRAM), {file});
    QVERIFY(first.waitForStarted(launchLimitMs));
    QTRY_VERIFY_WITH_TIMEOUT(nameHasOwner(), 2 * launchLimitMs);
    QCOMPARE(QDBusConnection::sessionBus().interface()->servicePid(Snagwell::ApplicationBus::serviceName).value(),
             static_cast<uint>(first.processId()));

    for (const char* name : {"First.issues", "Second.issues"}) {
        const Launch later = launch(folder.path(), {name});
        QVERIFY2(later.finished, name);
        QCOMPARE(later.exitCode, 0);
        QVERIFY(later.elapsedMs < launchLimitMs);
    }
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    QVERIFY(first.waitForFinished(launchLimitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!nameHasOwner(), launchLimitMs);
}

// This test is the running program: what later launches hand over shows in its windows,
// an open file in the window it has, and a name that is not UTF-8 keeps its bytes.
void SingleProgramTests::handedOverFilesOpenInTheRunningProgram() {
    AppHarness h;
    Snagwell::ApplicationBus bus;
    QVERIFY(bus.claimName());
    bus.serve(h.app.documents());
    const std::filesystem::path first = Platform::toPath(h.copyFixture("fixture.issues", "First.issues"));
    const std::filesystem::path second = Platform::toPath(h.copyFixture("fixture.issues", "Second.issues"));
    const std::filesystem::path odd = Platform::toPath(h.folder.path()) / "\xff\xfe.issues";
    std::filesystem::copy_file(first, odd);
    h.app.documents().openAtLaunch({first});
    QCOMPARE(h.app.documents().windows().size(), 1);

    struct Step {
        std::vector<std::string> arguments;
        qsizetype windows;
    };
    const Step steps[] = {
        {{"First.issues"}, 1},    // raised, not opened twice
        {{"Second.issues"}, 2},   // a relative name, from the later launch's folder
        {{"\xff\xfe.issues"}, 3}, // its bytes survive the bus
        {{}, 4},                  // no file: a new untitled document
        {{"First.issues", "Second.issues"}, 4},
    };
    for (const Step& step : steps) {
        const Launch later = launch(h.folder.path(), step.arguments);
        QVERIFY(later.finished);
        QCOMPARE(later.exitCode, 0);
        QVERIFY(later.elapsedMs < launchLimitMs);
        QTRY_COMPARE(h.app.documents().windows().size(), step.windows);
        QTest::qWait(50); // anything the request would still do is done by now
        QCOMPARE(h.app.documents().windows().size(), step.windows);
    }
    QCOMPARE(windowsShowing(h, first), 1);
    QCOMPARE(windowsShowing(h, second), 1);
    QCOMPARE(windowsShowing(h, odd), 1);
    QVERIFY(h.dialogs.requests().empty());
}

QTEST_MAIN(SingleProgramTests)
#include "SingleProgramTests.moc"
