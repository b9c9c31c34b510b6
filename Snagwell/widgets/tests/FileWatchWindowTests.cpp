// The document window following its file on disk, through the real document
// machinery and inotify: another program writes, replaces, deletes and makes
// the file again; the window follows while it has no edits of its own, keeps
// its edits otherwise, and Reload reads the file on demand.

#include "AppHarness.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/SidebarListModel.h"

#include "PlatformQt/CommandOutcome.h"
#include "RuzezeRev/IssuesJSONCoder.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <vector>

using RuzezeRev::Issue;
using RuzezeRev::IssuesDocumentModel;
using Snagwell::ContentWindow;
using Snagwell::GlimmetBookmarks;
using Snagwell::SidebarListModel;

namespace {

namespace fs = std::filesystem;

std::vector<int> inotifyDescriptors() {
    std::vector<int> descriptors;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error).native() == "anon_inode:inotify")
            descriptors.push_back(std::stoi(entry.path().filename().native()));
    }
    return descriptors;
}

// inotify queues an event before the write that caused it returns: when right
// after a write none is pending on any descriptor of this process, no watch
// heard the write, and none ever will.
bool anyInotifyEventPending() {
    for (const int descriptor : inotifyDescriptors()) {
        pollfd waiting{descriptor, POLLIN, 0};
        if (::poll(&waiting, 1, 0) == 1) return true;
    }
    return false;
}

struct Harness : AppHarness {
    fs::path path(const char* name) const { return Platform::toPath(folder.path() + "/" + name); }
    // Returns once the watch has handled what was written since it had handled
    // `handledBefore` events; at once when no watch heard the writes.
    bool settled(int handledBefore) {
        return !anyInotifyEventPending() || QTest::qWaitFor([&] { return fileEvents.handled() > handledBefore; });
    }
    Platform::DocumentWindow* open(const fs::path& file) {
        Platform::DocumentWindow* window = app.documents().openDocument(file);
        if (window) (void)QTest::qWaitForWindowExposed(window);
        return window;
    }
};

ContentWindow* contentOf(Platform::DocumentWindow* window) {
    return dynamic_cast<ContentWindow*>(window->centralWidget());
}

// The issue titles the sidebar shows, in its order.
QStringList shownTitles(Platform::DocumentWindow* window) {
    QStringList titles;
    auto* model = static_cast<SidebarListModel*>(contentOf(window)->issueList()->model());
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->kind(row) == SidebarListModel::Kind::issue) titles << model->index(row).data().toString();
    return titles;
}

IssuesDocumentModel withTitles(const IssuesDocumentModel& base, QStringList titles) {
    IssuesDocumentModel model = base;
    model.issues.resize(static_cast<std::size_t>(titles.size()), base.issues.front());
    for (std::size_t i = 0; i < model.issues.size(); ++i) {
        model.issues[i].uuid = RuzezeRev::Uuid::random();
        model.issues[i].title = titles[static_cast<qsizetype>(i)].toStdString();
    }
    return model;
}

IssuesDocumentModel fixtureModel() {
    std::ifstream in(SNAGWELL_TEST_DATA "/main-window.issues", std::ios::binary);
    return RuzezeRev::IssuesJSONCoder::decode(std::string(std::istreambuf_iterator<char>(in), {}));
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
void writeInPlace(const fs::path& file, const IssuesDocumentModel& model) {
    writeText(file, RuzezeRev::IssuesJSONCoder::encode(model));
}
// As editors and git do: a whole new file renamed onto the path.
void replaceByRename(const fs::path& file, const IssuesDocumentModel& model) {
    const fs::path temporary = file.parent_path() / ".incoming.tmp";
    writeInPlace(temporary, model);
    fs::rename(temporary, file);
}

void clickReload(Platform::DocumentWindow* window) {
    auto* reload = contentOf(window)->findChild<QToolButton*>("reloadButton");
    QVERIFY(reload && reload->isEnabled());
    reload->click();
}

} // namespace

class FileWatchWindowTests : public QObject {
    Q_OBJECT
private slots:
    void anotherProgramsChangesShowWhileTheWindowHasNoEdits();
    void editsInTheWindowAreKeptUntilReload();
    void afterRevertToSavedOutsideChangesShowAgain();
    void theWatchMovesWithTheFileAndEndsWithTheWindow();
};

void FileWatchWindowTests::anotherProgramsChangesShowWhileTheWindowHasNoEdits() {
    Harness h;
    const fs::path file = Platform::toPath(h.copyFixture());
    QVERIFY(!file.empty());
    Platform::DocumentWindow* window = h.open(file);
    QVERIFY(window);
    const IssuesDocumentModel opened = contentOf(window)->view().model();
    QCOMPARE(shownTitles(window).size(), 6);

    const IssuesDocumentModel written = withTitles(opened, {"Written in place"});
    writeInPlace(file, written);
    QTRY_COMPARE(shownTitles(window), QStringList({"Written in place"}));
    const int undoSteps = window->undoStack().count();
    // The same model in another layout, or text that is not a document, changes
    // nothing. Each is written on its own, and checked once the watch has handled it.
    std::string otherLayout = RuzezeRev::IssuesJSONCoder::encode(written);
    otherLayout.insert(1, "\n\n    ");
    for (const std::string& ignored : {otherLayout, std::string("{ \"schemaVersion\" : 1, \"issues\" : [")}) {
        const int handled = h.fileEvents.handled();
        writeText(file, ignored);
        QTRY_VERIFY(h.fileEvents.handled() > handled);
        QCOMPARE(window->undoStack().count(), undoSteps);
        QCOMPARE(shownTitles(window), QStringList({"Written in place"}));
    }

    // A file moved onto the path reloads once; the watch then stays on the old
    // file object and later outside changes are not seen.
    replaceByRename(file, withTitles(opened, {"Moved onto the path"}));
    QTRY_COMPARE(shownTitles(window), QStringList({"Moved onto the path"}));
    const IssuesDocumentModel current = contentOf(window)->view().model();
    writeInPlace(file, withTitles(opened, {"Changed after the replacement", "Second"}));
    QVERIFY(!anyInotifyEventPending());

    // Deleted: the window keeps its model; Reload stays enabled and does nothing.
    fs::remove(file);
    clickReload(window);
    QCOMPARE(contentOf(window)->view().model(), current);

    // The window's own save, while the model equals the baseline, changes nothing.
    window->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writeInPlace(file, opened);
    window = h.open(file);
    QVERIFY(window);
    const int stepsBeforeSave = window->undoStack().count();
    const int handledBeforeSave = h.fileEvents.handled();
    Platform::CommandOutcome saveOutcome;
    h.app.documents().save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    QTRY_VERIFY(h.fileEvents.handled() > handledBeforeSave); // the save replaced the watched file
    QCOMPARE(contentOf(window)->view().model(), opened);
    QCOMPARE(window->undoStack().count(), stepsBeforeSave);
    QVERIFY(!window->isWindowModified());
}

void FileWatchWindowTests::editsInTheWindowAreKeptUntilReload() {
    Harness h;
    const fs::path file = Platform::toPath(h.copyFixture());
    QVERIFY(!file.empty());
    Platform::DocumentWindow* window = h.open(file);
    QVERIFY(window);
    Snagwell::ContentView& view = contentOf(window)->view();
    const IssuesDocumentModel opened = view.model();

    Issue edited = opened.issues.front();
    edited.title = "Edited in the window";
    view.saveIssue(edited);
    QCOMPARE(shownTitles(window).front(), QString("Edited in the window"));

    const int handled = h.fileEvents.handled();
    writeInPlace(file, withTitles(opened, {"Outside change"}));
    QTRY_VERIFY(h.fileEvents.handled() > handled);
    QCOMPARE(shownTitles(window).front(), QString("Edited in the window"));
    // Saved or not, the edit stays: later outside changes are ignored too. The save
    // asks first, since the file is not what the window read.
    const int handledBeforeSave = h.fileEvents.handled();
    h.dialogs.answer("Save Anyway");
    Platform::CommandOutcome saveOutcome;
    h.app.documents().save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
    h.dialogs.clear();
    replaceByRename(file, withTitles(opened, {"Another outside change"}));
    QVERIFY(h.settled(handledBeforeSave));
    QCOMPARE(shownTitles(window).size(), 6);
    QCOMPARE(shownTitles(window).front(), QString("Edited in the window"));

    // Reload shows the file, without asking; the edit is gone.
    clickReload(window);
    QCOMPARE(shownTitles(window), QStringList({"Another outside change"}));
    QVERIFY(h.dialogs.requests().empty());
    // Reload always reads the file, whether or not the watch still sees it.
    writeInPlace(file, withTitles(opened, {"Read by Reload"}));
    clickReload(window);
    QCOMPARE(shownTitles(window), QStringList({"Read by Reload"}));
    // Reload of something that is not a document changes nothing.
    writeText(file, "not json");
    clickReload(window);
    QCOMPARE(shownTitles(window), QStringList({"Read by Reload"}));
}

void FileWatchWindowTests::afterRevertToSavedOutsideChangesShowAgain() {
    Harness h;
    const fs::path file = Platform::toPath(h.copyFixture());
    Platform::DocumentWindow* window = h.open(file);
    QVERIFY(window);
    Snagwell::ContentView& view = contentOf(window)->view();
    const IssuesDocumentModel opened = view.model();
    Issue edited = opened.issues.front();
    edited.title = "Edited in the window";
    view.saveIssue(edited);
    h.dialogs.answer("Revert");
    Platform::CommandOutcome revertOutcome;
    h.app.documents().revertToSaved(*window, revertOutcome);
    QVERIFY(revertOutcome.succeeded());
    QCOMPARE(view.model(), opened);
    writeInPlace(file, withTitles(opened, {"After the revert"}));
    QTRY_COMPARE(shownTitles(window), QStringList({"After the revert"}));
}

void FileWatchWindowTests::theWatchMovesWithTheFileAndEndsWithTheWindow() {
    const std::size_t before = inotifyDescriptors().size();
    Harness h;
    Platform::DocumentWindow* window = h.app.documents().newDocument();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(inotifyDescriptors().size(), before); // untitled: nothing to watch
    QVERIFY(!contentOf(window)->findChild<QToolButton*>("reloadButton")->isEnabled());

    // The first save gives it a file, and the watch starts on it.
    const fs::path first = h.path("First.issues");
    h.panels.answerSave(Platform::readableText(first));
    Platform::CommandOutcome saveOutcome;
    h.app.documents().save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    QCOMPARE(inotifyDescriptors().size(), before + 1);
    IssuesDocumentModel outside = withTitles(fixtureModel(), {"Added outside"});
    writeInPlace(first, outside);
    QTRY_COMPARE(shownTitles(window), QStringList({"Added outside"}));

    // Save As: the old file is no longer watched, the new one is.
    const fs::path second = h.path("Second.issues");
    h.panels.answerSave(Platform::readableText(second));
    Platform::CommandOutcome saveAsOutcome;
    h.app.documents().saveAs(*window, saveAsOutcome);
    QVERIFY(saveAsOutcome.succeeded());
    QCOMPARE(contentOf(window)->view().filePath(), std::optional(second));
    QCOMPARE(inotifyDescriptors().size(), before + 1);
    outside.issues.front().title = "Written to the old file";
    writeInPlace(first, outside);
    QVERIFY(!anyInotifyEventPending());
    QCOMPARE(shownTitles(window), QStringList({"Added outside"}));
    outside.issues.front().title = "Written to the new file";
    replaceByRename(second, outside);
    QTRY_COMPARE(shownTitles(window), QStringList({"Written to the new file"}));

    // Closing the window ends its watch and closes the descriptor.
    window->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(inotifyDescriptors().size(), before);
}

QTEST_MAIN(FileWatchWindowTests)
#include "FileWatchWindowTests.moc"
