/*
 * Exercises the document-window machinery end to end, with IssuesDocument as the document type.
 * The harness builds a DocumentController whose content factory records each window's binding and
 * every location its content is told. Scripted dialogs and file panels take answers that are
 * queued before each command. Each test copies the fixture into a temporary folder and edits
 * through the binding with part changes. It then drives save, close, revert, quit and launch
 * through the controller or its menu actions, and checks the bytes on disk, the modified flag and
 * the recorded dialog requests. closeAll and the delivery of deferred deletes end each test.
 */
#include "SnagwellDocuments/IssuesDocument.h"

#include "PlatformCore/FileError.h"
#include "PlatformCore/FileUri.h"
#include "PlatformQt/CommandOutcome.h"
#include "PlatformQt/DocumentController.h"
#include "PlatformQt/MessageBoxPresenter.h"
#include "PlatformQt/PathText.h"
#include "PlatformQt/ScriptedDialogPresenter.h"
#include "PlatformQt/ScriptedFilePanels.h"
#include "PlatformQt/WindowSizes.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/IssuesJSONCoder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using Platform::DocumentWindow;
using Snagwell::IssuesDocument;
using Binding = Platform::DocumentBinding<IssuesDocument>;

namespace {

// The machinery with scripted answers (or the desktop's dialogs) and a content that hands its binding to the test.
template <class Dialogs>
struct BasicHarness {
    // In the scripted form, answers queued with answer() are taken by the questions in the order
    // they are asked, and requests() keeps every question so the tests can count and inspect them.
    Dialogs dialogs;
    Platform::ScriptedFilePanels panels;
    Platform::FocusedValues focus;
    // Keyed by window, so a window whose content is built again replaces its entry; binding() uses
    // at(), which throws for a window whose content was never built.
    std::map<DocumentWindow*, Binding> bindings;
    // One entry for each location the content is told: the location given when it is built (empty
    // when untitled), then one for each filePathChanged signal.
    std::vector<std::optional<std::filesystem::path>> contentLocations;
    // Members are initialised in declaration order, so dialogs, panels and focus exist before the
    // controller that is handed them here.
    Platform::DocumentController controller{
        Platform::DocumentType<IssuesDocument>{
            Snagwell::issuesDocumentType(), [] { return IssuesDocument{}; },
            [](const Platform::FileWrapper& file) { return IssuesDocument::read(file); },
            [](const IssuesDocument& document) { return document.fileContents(); },
            [this](Binding binding, std::optional<std::filesystem::path> filePath, DocumentWindow& window) -> QWidget* {
                bindings.insert_or_assign(&window, binding);
                contentLocations.push_back(std::move(filePath));
                auto* content = new QWidget;
                // The content is built once and told each new location.
                QObject::connect(&window, &DocumentWindow::filePathChanged, content,
                                 [this, &window] { contentLocations.push_back(window.filePath()); });
                return content;
            }},
        {dialogs, panels, focus}};

    Binding& binding(DocumentWindow* window) { return bindings.at(window); }
};
using Harness = BasicHarness<Platform::ScriptedDialogPresenter>;

// A missing or unreadable file gives an empty array, so a comparison against the expected bytes
// fails rather than throwing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Applies one part change per character, and each change carries the same title key. Typing "
// edit" onto "First" applies five changes, "First " through "First edit", and the tests expect
// them to appear as one undo step.
void typeTitle(Binding& binding, std::size_t index, const std::string& typed) {
    std::string title = binding.value().model.issues[index].title;
    for (char c : typed) {
        // Read again for each character, so `before` already holds the previous character's
        // change.
        RuzezeRev::Issue before = binding.value().model.issues[index];
        RuzezeRev::Issue after = before;
        title += c;
        after.title = title;
        std::string key = "title:" + before.uuid.uuidString(); // taken before `before` is moved
        // The accessor captures only the index, so it finds the issue in whatever document it is
        // handed rather than through a reference into one model.
        binding.apply(Platform::makePartChange<IssuesDocument, RuzezeRev::Issue>(
            "Edit Issue", [index](IssuesDocument& d) -> RuzezeRev::Issue& { return d.model.issues[index]; },
            std::move(before), std::move(after), std::move(key)));
    }
}

// Another program's save: a new file renamed onto the path, as git and most editors do.
void replaceByRename(const QString& path, const QByteArray& bytes) {
    // The new bytes go to a sibling file first, so the path ends up naming a different file
    // instead of the old one being rewritten in place.
    QFile fresh(path + ".incoming");
    QVERIFY(fresh.open(QIODevice::WriteOnly));
    fresh.write(bytes);
    fresh.close();
    // QVERIFY in a void helper returns only from the helper, so a failure here is recorded while
    // the calling test continues.
    QVERIFY(::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(path).constData()) == 0);
}

// The result is the coder's encoding of a model that differs from the input only in the first
// issue's title; the input must hold at least one issue.
QByteArray withFirstTitle(const QByteArray& bytes, const std::string& title) {
    RuzezeRev::IssuesDocumentModel model = RuzezeRev::IssuesJSONCoder::decode(bytes.toStdString());
    model.issues[0].title = title;
    return QByteArray::fromStdString(RuzezeRev::IssuesJSONCoder::encode(model));
}

// Expects bytes that decode to at least one issue.
std::string firstTitle(const QByteArray& bytes) {
    return RuzezeRev::IssuesJSONCoder::decode(bytes.toStdString()).issues[0].title;
}

// Matched as the tail of the title of the question about an outside change.
const char* const changedElsewhere = "has been changed by another program since you opened or saved it.";

// Menu actions act on the active window, so the tests that trigger them first wait until the
// window is reported active.
void activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

template <class Dialogs>
void closeAll(BasicHarness<Dialogs>& h) {
    // closeWithoutAsking skips the unsaved-changes question, and the posted deferred deletes are
    // then delivered so the windows are gone before the harness is destroyed.
    for (DocumentWindow* window : h.controller.windows()) window->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QMessageBox* openQuestion(QWidget* window) {
    // The real presenter returns before the question is answered, so the tests poll for this
    // visible box with QTRY_VERIFY.
    for (auto* box : window->findChildren<QMessageBox*>())
        if (box->isVisible()) return box;
    return nullptr;
}

void click(QMessageBox* box, const QString& title) {
    // Text must match exactly, including the typographic apostrophe in Don’t Save; with no match
    // the test fails.
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title) return button->click();
    QFAIL(qPrintable("no button " + title));
}

} // namespace

class DocumentMachineryTests : public QObject {
    Q_OBJECT
private slots:
    void init();
    void editUndoRedoSaveAndReadBack();
    void failedSaveReportsAndKeepsTheOldFile();
    void filesThatCannotOpenReportTheirMessage_data();
    void filesThatCannotOpenReportTheirMessage();
    void theSameFileOpensOnce();
    void aDocumentWindowOpensOnScreenAtTheSizeTheLastOneWasLeftAt();
    void firstSaveGivesTheContentItsLocation();
    void closingWithChangesAsks();
    void aQuestionLeftOpenDecidesTheCloseLater();
    void menuActionsActOnTheActiveWindow();
    void saveAsHasItsKeyUnderEveryKeyTheme();
    void launchOpensNamedFilesOrAnUntitledDocument();
    void revertReadsTheFileAgain();
    void saveAsksWhenAnotherProgramChangedTheFile_data();
    void saveAsksWhenAnotherProgramChangedTheFile();
    void closeWithChangesChecksTheFileToo();
    void sameContentOrAGoneFileSavesWithoutAsking();
    void aNameThatIsNotUtf8KeepsItsFile();
    void launchReportsFirstAndOpensNoUntitledForNamedFiles();
    void quitAsksAboutEachModifiedWindowAndStopsAtCancel();

private:
    // Each call gives a fresh copy of the fixture under a new numbered name, with owner-only
    // permissions.
    QString fixtureCopy();
    // One temporary folder serves every test of the object; the numbered names keep the copies
    // apart.
    QTemporaryDir dir_;
};

// Stops any test from running in a temporary folder that could not be created.
void DocumentMachineryTests::init() { QVERIFY(dir_.isValid()); }

QString DocumentMachineryTests::fixtureCopy() {
    // Static, so the numbers go on across tests: fixture1.issues, fixture2.issues, and so on.
    static int count = 0;
    const QString path = dir_.filePath(QString("fixture%1.issues").arg(++count));
    // QFile::copy does not overwrite an existing file, so anything left at the path is removed
    // first.
    QFile::remove(path);
    // An empty path makes the caller's open fail, so its checks report the failure.
    if (!QFile::copy(SNAGWELL_TEST_DATA "/fixture.issues", path)) return {};
    // Owner read and write is set on the copy so saves can replace it, whatever the source's
    // permissions are.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

void DocumentMachineryTests::editUndoRedoSaveAndReadBack() {
    Harness h;
    const QString path = fixtureCopy();
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(path));
    QVERIFY(window);
    QVERIFY(h.dialogs.requests().empty());
    // The title is the file's complete base name followed by [*], which Qt turns into a mark while
    // the window is modified.
    QCOMPARE(window->windowTitle(), QString("%1[*]").arg(QFileInfo(path).completeBaseName()));
    QVERIFY(!window->isWindowModified());
    Binding& binding = h.binding(window);
    QCOMPARE(binding.value().model.project.name, std::string("Fixture"));

    typeTitle(binding, 0, " edit");
    QCOMPARE(binding.value().model.issues[0].title, std::string("First edit"));
    QCOMPARE(window->undoStack().count(), 1); // five keystrokes, one undo step
    QVERIFY(window->isWindowModified());

    activate(window);
    QAction* undo = h.controller.menus().standard().undo;
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(binding.value().model.issues[0].title, std::string("First"));
    // Undoing back to the saved state clears the modified flag, and redo sets it again.
    QVERIFY(!window->isWindowModified());
    h.controller.menus().standard().redo->trigger();
    QCOMPARE(binding.value().model.issues[0].title, std::string("First edit"));
    QVERIFY(window->isWindowModified());

    Platform::CommandOutcome saveOutcome;
    h.controller.save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    QVERIFY(!window->isWindowModified());
    const QByteArray saved = readAll(path);
    // The file holds the coder's encoding of the model in memory, byte for byte.
    QCOMPARE(saved.toStdString(), RuzezeRev::IssuesJSONCoder::encode(binding.value().model));
    const auto reread = RuzezeRev::IssuesJSONCoder::decode(saved.toStdString());
    QCOMPARE(reread.issues[0].title, std::string("First edit"));
    // The fixture holds two issues, and the save keeps both.
    QCOMPARE(reread.issues.size(), std::size_t{2});
    closeAll(h);
}

void DocumentMachineryTests::failedSaveReportsAndKeepsTheOldFile() {
    Harness h;
    const QString path = fixtureCopy();
    const QByteArray original = readAll(path);
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(path));
    QVERIFY(window);
    // Edits the second issue, whose title becomes "Second!".
    typeTitle(h.binding(window), 1, "!");

    // A folder that is a regular file cannot take a file, whoever runs the test.
    QVERIFY(!h.controller.saveTo(*window, Platform::toPath(path + "/inside.issues")));
    // A failed save shows one report titled as not saved, and the window keeps its location and
    // its modified state.
    QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(h.dialogs.requests()[0].title).contains("could not be saved"));
    QVERIFY(!h.dialogs.requests()[0].message.empty());
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->filePathText(), path);

    if (::geteuid() != 0) { // root writes through a read-only folder, so only others try this
        // Without write permission on the folder, the save cannot write the file there.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        Platform::CommandOutcome saveOutcome;
        h.controller.save(*window, saveOutcome);
        QVERIFY(saveOutcome.failed());
        // Write permission is restored so the folder can be written and removed afterwards.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // One report from the failed saveTo and one from this save.
        QCOMPARE(h.dialogs.requests().size(), std::size_t{2});
    }
    // Neither failure touched the file, and the edit is still held in memory.
    QCOMPARE(readAll(path), original);
    QVERIFY(window->isWindowModified());
    QCOMPARE(h.binding(window).value().model.issues[1].title, std::string("Second!"));
    closeAll(h);
}

void DocumentMachineryTests::filesThatCannotOpenReportTheirMessage_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty name: a folder
    QTest::addColumn<QString>("expected");
    // The expected text is FileError's own description for fileReadCorruptFile, which
    // IssuesDocument::read throws when there are no regular-file contents.
    QTest::newRow("folder") << QByteArray()
                            << QString::fromStdString(
                                   Platform::FileError(Platform::FileError::Code::fileReadCorruptFile).description());
    // A schema version the coder refuses; the expected message comes from the coder itself, so the
    // row follows its wording.
    const std::string newer = R"({"schemaVersion": 2, "project": {"name": "Later"}})";
    std::string message;
    // If decode did not throw, the message stays empty and the test's first check fails.
    try {
        RuzezeRev::IssuesJSONCoder::decode(newer);
    } catch (const RuzezeRev::IssuesError& e) {
        message = e.errorDescription();
    }
    QTest::newRow("newer schema") << QByteArray::fromStdString(newer) << QString::fromStdString(message);
    std::string empty;
    try {
        RuzezeRev::IssuesJSONCoder::decode("");
    } catch (const RuzezeRev::IssuesError& e) {
        empty = e.errorDescription();
    }
    // An empty array already marks the folder row, so a single newline stands for the empty file
    // that the test writes.
    QTest::newRow("empty file") << QByteArray("\n") << QString::fromStdString(empty);
}

void DocumentMachineryTests::filesThatCannotOpenReportTheirMessage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // Catches a data row whose expected message could not be produced.
    QVERIFY(!expected.isEmpty());
    Harness h;
    QString path;
    if (bytes.isEmpty()) {
        path = dir_.filePath("Folder.issues");
        QVERIFY(QDir().mkpath(path));
    } else {
        path = dir_.filePath(QString("bad-%1.issues").arg(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes == "\n" ? QByteArray() : bytes);
    }
    // A failed open returns null, opens no window and shows exactly one report carrying the
    // error's message.
    QVERIFY(!h.controller.openDocument(Platform::toPath(path)));
    QVERIFY(h.controller.windows().isEmpty());
    QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(h.dialogs.requests()[0].message), expected);
}

void DocumentMachineryTests::theSameFileOpensOnce() {
    Harness h;
    // The recent list names the user's files: its settings file is the user's alone,
    // also when an earlier run left it readable to others.
    const QString settingsFile = QSettings().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
    // Opened for append so the file exists before its mode is changed.
    QFile(settingsFile).open(QIODevice::Append);
    // Makes the settings file readable to others, as an earlier run might have left it.
    QVERIFY(::chmod(QFile::encodeName(settingsFile).constData(), 0644) == 0);
    const QString path = fixtureCopy();
    DocumentWindow* first = h.controller.openDocument(Platform::toPath(path));
    QVERIFY(first);
    // A path with a /./ segment names the same file, so the existing window is returned and no
    // second one opens.
    QCOMPARE(h.controller.openDocument(
                 Platform::toPath(QFileInfo(path).absolutePath() + "/./" + QFileInfo(path).fileName())),
             first);
    QCOMPARE(h.controller.windows().size(), 1);
    // The recent list holds the canonical path.
    QCOMPARE(h.controller.recentDocuments().first(), QFileInfo(path).canonicalFilePath());
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(settingsFile).constData(), &info), 0);
    // Only the permission bits are compared; after the open, the settings file allows owner read
    // and write only.
    QCOMPARE(info.st_mode & 0777, 0600u);
    closeAll(h);
}

void DocumentMachineryTests::aDocumentWindowOpensOnScreenAtTheSizeTheLastOneWasLeftAt() {
    // Clears remembered sizes so an earlier run cannot decide the first window's size; they are
    // cleared again at the end.
    Platform::WindowSizes::forgetAll();
    Harness h;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The default, 1000 x 680, is wider than the offscreen screen (800 x 800).
    QVERIFY(area.width() < 1000);
    DocumentWindow* first = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // Too wide for the screen, the window is narrowed to the available width and keeps the default
    // height.
    QCOMPARE(first->frameGeometry().width(), area.width());
    QCOMPARE(first->height(), 680);
    QVERIFY(area.contains(first->frameGeometry()));

    // The size the window is left at is the next one's, new or opened, after a restart too.
    first->resize(640, 420);
    closeAll(h);
    // Closing remembers the size under the key "document".
    QCOMPARE(Platform::WindowSizes::remembered("document"), std::optional<QSize>(QSize(640, 420)));
    DocumentWindow* next = h.controller.newDocument();
    QCOMPARE(next->size(), QSize(640, 420));
    DocumentWindow* opened = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    QCOMPARE(opened->size(), QSize(640, 420));
    // A maximised window leaves the size it had before.
    opened->resize(700, 500);
    // Maximising changes the size, but the size set just before is the one remembered.
    opened->showMaximized();
    QTRY_VERIFY(opened->isMaximized());
    closeAll(h);
    QCOMPARE(Platform::WindowSizes::remembered("document"), std::optional<QSize>(QSize(700, 500)));
    Platform::WindowSizes::forgetAll();
}

void DocumentMachineryTests::firstSaveGivesTheContentItsLocation() {
    Harness h;
    DocumentWindow* window = h.controller.newDocument();
    QCOMPARE(window->windowTitle(), QString("Untitled[*]"));
    // Building the content of an untitled window records one empty location.
    QCOMPARE(h.contentLocations.size(), std::size_t{1});
    QVERIFY(!h.contentLocations.back());
    const RuzezeRev::IssuesDocumentModel model = h.binding(window).value().model;

    h.panels.answerSave(dir_.filePath("Brand New")); // no extension: the type's is added
    Platform::CommandOutcome saveOutcome;
    h.controller.save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    const QString path = dir_.filePath("Brand New.issues");
    // The save added the .issues extension to the chosen name.
    QCOMPARE(window->filePathText(), path);
    QCOMPARE(window->windowTitle(), QString("Brand New[*]"));
    QCOMPARE(h.contentLocations.size(), std::size_t{2});
    // Exactly one more location was told, through filePathChanged.
    QCOMPARE(h.contentLocations.back(), std::optional(Platform::toPath(path)));
    QCOMPARE(readAll(path).toStdString(), RuzezeRev::IssuesJSONCoder::encode(model));
    // The save panel was asked for the issues type.
    QCOMPARE(h.panels.lastSaveRequest()->type, Snagwell::issuesDocumentType());

    // A save to the same location tells nothing; a cancelled Save As changes nothing.
    Platform::CommandOutcome saveOutcome2;
    h.controller.save(*window, saveOutcome2);
    QVERIFY(saveOutcome2.succeeded());
    Platform::CommandOutcome saveAsOutcome;
    h.controller.saveAs(*window, saveAsOutcome);
    // No save answer is queued this time, so the panel is cancelled and Save As fails.
    QVERIFY(saveAsOutcome.failed());
    QCOMPARE(window->filePathText(), path);
    QCOMPARE(h.contentLocations.size(), std::size_t{2});
    closeAll(h);
}

void DocumentMachineryTests::closingWithChangesAsks() {
    Harness h;
    DocumentWindow* clean = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    Platform::CommandOutcome closeOutcome;
    // An unmodified window closes without a question.
    h.controller.closeDocument(*clean, closeOutcome);
    QVERIFY(closeOutcome.succeeded());
    QVERIFY(h.dialogs.requests().empty());

    const QString path = fixtureCopy();
    const QByteArray original = readAll(path);
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(path));
    typeTitle(h.binding(window), 0, "?");
    // The queued answer is taken by the next question, the unsaved-changes prompt of
    // closeDocument.
    h.dialogs.answer("Cancel");
    Platform::CommandOutcome closeOutcome2;
    h.controller.closeDocument(*window, closeOutcome2);
    QVERIFY(closeOutcome2.failed());
    QVERIFY(!window->close()); // the window's own close box asks too (closed without an answer: Cancel)
    QCOMPARE(h.controller.windows().size(), 1);
    // closeDocument took the queued Cancel; the close box's question found no answer and counts as
    // Cancel.
    QCOMPARE(h.dialogs.requests().size(), std::size_t{2});
    const auto& question = h.dialogs.requests()[0];
    QCOMPARE(question.buttons.size(), std::size_t{3});
    QCOMPARE(question.buttons[0].title, std::string("Save"));
    // The apostrophe is U+2019, and scripted answers must match it exactly.
    QCOMPARE(question.buttons[1].title, std::string("Don\u2019t Save"));
    QCOMPARE(question.buttons[2].title, std::string("Cancel"));

    h.dialogs.answer("Don\u2019t Save");
    Platform::CommandOutcome closeOutcome3;
    h.controller.closeDocument(*window, closeOutcome3);
    QVERIFY(closeOutcome3.succeeded());
    // Deferred deletes are delivered before checking that no window is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(h.controller.windows().isEmpty());
    QCOMPARE(readAll(path), original);

    DocumentWindow* again = h.controller.openDocument(Platform::toPath(path));
    typeTitle(h.binding(again), 0, "!");
    h.dialogs.answer("Save");
    Platform::CommandOutcome closeOutcome4;
    h.controller.closeDocument(*again, closeOutcome4);
    QVERIFY(closeOutcome4.succeeded());
    // Answering Save to the close question writes the edit before the window closes.
    QCOMPARE(RuzezeRev::IssuesJSONCoder::decode(readAll(path).toStdString()).issues[0].title, std::string("First!"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DocumentMachineryTests::aQuestionLeftOpenDecidesTheCloseLater() {
    // The real message-box presenter shows its questions as QMessageBox children of the window,
    // answered by clicking.
    BasicHarness<Platform::MessageBoxPresenter> h;
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    typeTitle(h.binding(window), 0, "?");

    // The close box returns at once with the question open; closing again only raises it.
    QVERIFY(!window->close());
    QMessageBox* question = nullptr;
    // The assignment inside QTRY_VERIFY keeps the box once it appears.
    QTRY_VERIFY((question = openQuestion(window)));
    QVERIFY(!window->close());
    // Closing again added no second box.
    QCOMPARE(window->findChildren<QMessageBox*>().size(), 1);
    click(question, "Don\u2019t Save");
    // Don’t Save closes the window without writing.
    QVERIFY(!window->isVisible());

    // Save on an untitled document asks where, saves, then closes; quitting waits for each answer.
    h.panels.answerSave(dir_.filePath("Later"));
    DocumentWindow* untitled = h.controller.newDocument();
    DocumentWindow* other = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    // A plain command on the undo stack marks the window modified without changing the document.
    untitled->undoStack().push(new QUndoCommand("Edit")); // an empty document has no issue to edit
    typeTitle(h.binding(other), 0, "!");
    Platform::CommandOutcome quitOutcome;
    h.controller.quit(quitOutcome);
    QTRY_VERIFY((question = openQuestion(untitled)));
    // While a question waits, the quit outcome is neither failed nor succeeded.
    QVERIFY(!quitOutcome.failed() && !quitOutcome.succeeded());
    click(question, "Save");
    QVERIFY(!untitled->isVisible());
    // The untitled document was saved under the queued panel answer plus the type's extension.
    QVERIFY(QFileInfo::exists(dir_.filePath("Later.issues")));
    QTRY_VERIFY((question = openQuestion(other)));
    click(question, "Cancel");
    // Cancel on the second question ends the quit as failed and leaves that window open.
    QVERIFY(quitOutcome.failed());
    QCOMPARE(h.controller.windows(), QList<DocumentWindow*>({other}));

    // Revert waits for its confirmation too.
    Platform::CommandOutcome revertOutcome;
    h.controller.revertToSaved(*other, revertOutcome);
    QTRY_VERIFY((question = openQuestion(other)));
    // While the confirmation waits, the window still holds its edits.
    QVERIFY(other->isWindowModified());
    click(question, "Revert");
    QVERIFY(revertOutcome.succeeded());
    QVERIFY(!other->isWindowModified());
    closeAll(h);
}

void DocumentMachineryTests::menuActionsActOnTheActiveWindow() {
    Harness h;
    const Platform::StandardActions& actions = h.controller.menus().standard();
    // A plain widget taking activation disables the document actions.
    QWidget other; // not a document window
    other.show();
    activate(&other);
    QVERIFY(!actions.save->isEnabled());
    QVERIFY(!actions.close->isEnabled());

    DocumentWindow* one = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    DocumentWindow* two = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    typeTitle(h.binding(one), 0, "1");
    typeTitle(h.binding(two), 0, "2");
    activate(two);
    QVERIFY(actions.save->isEnabled());
    actions.save->trigger();
    QVERIFY(!two->isWindowModified());
    QVERIFY(one->isWindowModified());
    actions.undo->trigger(); // the active window's history only
    QCOMPARE(h.binding(two).value().model.issues[0].title, std::string("First"));
    QCOMPARE(h.binding(one).value().model.issues[0].title, std::string("First1"));

    activate(&other);
    QVERIFY(!actions.save->isEnabled());
    // Triggering the disabled action does nothing, and window one stays modified.
    actions.save->trigger();
    QVERIFY(one->isWindowModified());
    closeAll(h);
}

void DocumentMachineryTests::saveAsHasItsKeyUnderEveryKeyTheme() {
    // The offscreen platform's key theme, like the plain X11 one, names no key for Save As.
    Harness h;
    DocumentWindow* window = h.controller.newDocument();
    activate(window);
    const Platform::StandardActions& actions = h.controller.menus().standard();
    // The shortcut is set as Ctrl+Shift+S, so the keystroke below reaches Save As and shows one
    // save panel.
    QCOMPARE(actions.saveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h.panels.panelsShown(), 1);
    QVERIFY(h.panels.lastSaveRequest());
    closeAll(h);
}

void DocumentMachineryTests::launchOpensNamedFilesOrAnUntitledDocument() {
    {
        Harness h;
        // With no files named, launch opens one untitled window.
        h.controller.openAtLaunch({});
        QCOMPARE(h.controller.windows().size(), 1);
        QVERIFY(!h.controller.windows()[0]->filePath());
        closeAll(h);
    }
    Harness h;
    const QString path = fixtureCopy();
    // The missing file is reported once, and the other file opens under its canonical path.
    h.controller.openAtLaunch({Platform::toPath(path), Platform::toPath(dir_.filePath("missing.issues"))});
    QCOMPARE(h.controller.windows().size(), 1);
    QCOMPARE(h.controller.windows()[0]->filePathText(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
    closeAll(h);
}

void DocumentMachineryTests::revertReadsTheFileAgain() {
    Harness h;
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(fixtureCopy()));
    int changes = 0;
    // Counts the binding's change notifications while the subscription is held.
    auto subscription = h.binding(window).onChange([&] { ++changes; });
    typeTitle(h.binding(window), 0, "xyz");
    // Unsaved changes are not thrown away without asking; Cancel keeps them.
    h.dialogs.answer("Cancel");
    Platform::CommandOutcome revertOutcome;
    h.controller.revertToSaved(*window, revertOutcome);
    QVERIFY(revertOutcome.failed());
    QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
    QVERIFY(window->isWindowModified());
    // Three characters gave three notifications; the cancelled revert gave none.
    QCOMPARE(changes, 3);
    h.dialogs.answer("Revert");
    Platform::CommandOutcome revertOutcome2;
    h.controller.revertToSaved(*window, revertOutcome2);
    QVERIFY(revertOutcome2.succeeded());
    QCOMPARE(h.dialogs.requests().size(), std::size_t{2});
    QCOMPARE(h.binding(window).value().model.issues[0].title, std::string("First"));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->undoStack().count(), 0);
    // The revert replaced the value with one notification and emptied the undo history.
    QCOMPARE(changes, 4);
    closeAll(h);
}

void DocumentMachineryTests::quitAsksAboutEachModifiedWindowAndStopsAtCancel() {
    Harness h;
    // Three copies of the same fixture, so each starts with the original bytes kept for
    // comparison.
    const QStringList paths{fixtureCopy(), fixtureCopy(), fixtureCopy()};
    const QByteArray original = readAll(paths[0]);
    QList<DocumentWindow*> windows;
    for (const QString& path : paths) {
        windows << h.controller.openDocument(Platform::toPath(path));
        QVERIFY(windows.back());
        typeTitle(h.binding(windows.back()), 0, "!");
    }

    // The first is saved and closes, the second is cancelled: quitting stops there.
    h.dialogs.answer("Save");
    h.dialogs.answer("Cancel");
    Platform::CommandOutcome quitOutcome;
    h.controller.quit(quitOutcome);
    QVERIFY(quitOutcome.failed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(h.dialogs.requests().size(), std::size_t{2});
    // The saved first window is gone; the other two remain, in order and still modified.
    QCOMPARE(h.controller.windows(), QList<DocumentWindow*>({windows[1], windows[2]}));
    QVERIFY(windows[1]->isWindowModified() && windows[2]->isWindowModified());
    QCOMPARE(RuzezeRev::IssuesJSONCoder::decode(readAll(paths[0]).toStdString()).issues[0].title,
             std::string("First!"));

    // A save that fails keeps its window too.
    h.dialogs.clear();
    const QString gone = dir_.filePath("gone");
    QVERIFY(QDir().mkdir(gone));
    // Gives windows[1] a location inside a folder that is removed next, so its next save fails.
    QVERIFY(h.controller.saveTo(*windows[1], Platform::toPath(gone + "/moved.issues")));
    typeTitle(h.binding(windows[1]), 0, "?");
    QVERIFY(QDir(gone).removeRecursively());
    h.dialogs.answer("Save");
    Platform::CommandOutcome quitOutcome2;
    h.controller.quit(quitOutcome2);
    QVERIFY(quitOutcome2.failed());
    QCOMPARE(h.dialogs.requests().size(), std::size_t{2}); // the question, then the failure
    QVERIFY(QString::fromStdString(h.dialogs.requests()[1].title).contains("could not be saved"));
    // The failed save stops the quit, and both windows stay open.
    QCOMPARE(h.controller.windows().size(), 2);
    QVERIFY(windows[1]->isWindowModified());

    // One Don’t Save for each remaining window; their files keep the original bytes.
    h.dialogs.answer("Don\u2019t Save");
    h.dialogs.answer("Don\u2019t Save");
    Platform::CommandOutcome quitOutcome3;
    h.controller.quit(quitOutcome3);
    QVERIFY(quitOutcome3.succeeded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(h.controller.windows().isEmpty());
    QCOMPARE(readAll(paths[1]), original);
    QCOMPARE(readAll(paths[2]), original);
}

void DocumentMachineryTests::saveAsksWhenAnotherProgramChangedTheFile_data() {
    QTest::addColumn<bool>("ownEdits");
    QTest::addColumn<QString>("answer");
    // Six rows: each answer, with and without edits in the window.
    for (const bool edits : {false, true})
        for (const char* answer : {"Cancel", "Save Anyway", "Revert"})
            QTest::addRow("%s, %s", edits ? "edited" : "unedited", answer) << edits << QString(answer);
}

// A window saved once, its file then replaced by another program: the save asks, and
// nothing is written until the answer.
void DocumentMachineryTests::saveAsksWhenAnotherProgramChangedTheFile() {
    QFETCH(bool, ownEdits);
    QFETCH(QString, answer);
    Harness h;
    const QString path = fixtureCopy();
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(path));
    QVERIFY(window);
    Platform::CommandOutcome firstSave;
    // The window writes the file itself before the outside change arrives.
    h.controller.save(*window, firstSave);
    QVERIFY(firstSave.succeeded());
    // Their version differs from the saved file only in the first title.
    const QByteArray theirs = withFirstTitle(readAll(path), "Theirs");
    replaceByRename(path, theirs);
    if (ownEdits) typeTitle(h.binding(window), 0, " mine");
    // Our encoding is taken before the save, to compare with what is written or kept.
    const std::string ours = h.binding(window).value().fileContents();

    QByteArray whileAsked;
    h.dialogs.whenAsked([&](const Platform::DialogRequest&) {
        // Keeps the file's bytes as they are at the first question, showing that nothing was
        // written before the answer.
        if (whileAsked.isNull()) whileAsked = readAll(path);
    });
    h.dialogs.answer(answer.toStdString());
    if (answer == "Revert" && ownEdits) h.dialogs.answer("Revert"); // the window's own changes go: it asks
    Platform::CommandOutcome saveOutcome;
    h.controller.save(*window, saveOutcome);

    QVERIFY(!h.dialogs.requests().empty());
    const Platform::DialogRequest& question = h.dialogs.requests()[0];
    QCOMPARE(QString::fromStdString(question.title),
             QString("The file \u201C%1\u201D %2").arg(QFileInfo(path).fileName(), changedElsewhere));
    QCOMPARE(question.shownIcon(), Platform::DialogRequest::Icon::warning);
    QCOMPARE(question.buttons.size(), std::size_t{3});
    QCOMPARE(question.buttons[0].title, std::string("Save Anyway"));
    QCOMPARE(question.buttons[1].title, std::string("Revert"));
    QCOMPARE(question.buttons[2].title, std::string("Cancel"));
    QCOMPARE(question.buttons[2].role, Platform::DialogButton::Role::cancel);
    // Nothing was written while the question was open.
    QCOMPARE(whileAsked, theirs);

    if (answer == "Cancel") {
        QVERIFY(saveOutcome.failed());
        QCOMPARE(readAll(path), theirs);
        QCOMPARE(h.binding(window).value().fileContents(), ours);
        QCOMPARE(window->isWindowModified(), ownEdits);
    } else if (answer == "Save Anyway") {
        QVERIFY(saveOutcome.succeeded());
        // Save Anyway writes our bytes over theirs.
        QCOMPARE(readAll(path).toStdString(), ours);
        QVERIFY(!window->isWindowModified());
        // Written by this window: the next save does not ask again.
        h.dialogs.clear();
        Platform::CommandOutcome again;
        h.controller.save(*window, again);
        QVERIFY(again.succeeded());
        QVERIFY(h.dialogs.requests().empty());
    } else {
        QVERIFY(saveOutcome.failed()); // nothing was saved
        // With edits of its own, Revert asks a second time before discarding them.
        QCOMPARE(h.dialogs.requests().size(), ownEdits ? std::size_t{2} : std::size_t{1});
        QCOMPARE(readAll(path), theirs);
        // Revert read their version into the window.
        QCOMPARE(h.binding(window).value().model.issues[0].title, std::string("Theirs"));
        QVERIFY(!window->isWindowModified());
        // The window now holds the file's version: saving it asks nothing.
        h.dialogs.clear();
        typeTitle(h.binding(window), 1, "!");
        Platform::CommandOutcome after;
        h.controller.save(*window, after);
        QVERIFY(after.succeeded());
        QVERIFY(h.dialogs.requests().empty());
        // The next save keeps their title and adds only the new edit.
        QCOMPARE(firstTitle(readAll(path)), std::string("Theirs"));
    }
    closeAll(h);
}

void DocumentMachineryTests::closeWithChangesChecksTheFileToo() {
    Harness h;
    const QString path = fixtureCopy();
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(path));
    typeTitle(h.binding(window), 0, " mine");
    const QByteArray theirs = withFirstTitle(readAll(path), "Theirs");
    // The file is replaced after the window's edit, so closing with Save meets the outside change.
    replaceByRename(path, theirs);

    // Save, then Cancel at the outside change: the close stops and both versions stay.
    h.dialogs.answer("Save");
    h.dialogs.answer("Cancel");
    Platform::CommandOutcome closeOutcome;
    h.controller.closeDocument(*window, closeOutcome);
    QVERIFY(closeOutcome.failed());
    QCOMPARE(h.dialogs.requests().size(), std::size_t{2});
    // The second question is the one about the outside change.
    QVERIFY(QString::fromStdString(h.dialogs.requests()[1].title).endsWith(changedElsewhere));
    QCOMPARE(h.controller.windows().size(), 1);
    QCOMPARE(readAll(path), theirs);
    QVERIFY(window->isWindowModified());

    // Quitting asks the same and stops there too.
    h.dialogs.answer("Save");
    Platform::CommandOutcome quitOutcome;
    h.controller.quit(quitOutcome);
    // Quit stops at the same question, which has no queued answer, and their file stays.
    QVERIFY(quitOutcome.failed());
    QCOMPARE(readAll(path), theirs);

    h.dialogs.answer("Save");
    // Save Anyway on the outside-change question lets the close write our version.
    h.dialogs.answer("Save Anyway");
    Platform::CommandOutcome closeOutcome2;
    h.controller.closeDocument(*window, closeOutcome2);
    QVERIFY(closeOutcome2.succeeded());
    QCOMPARE(firstTitle(readAll(path)), std::string("First mine"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(h.controller.windows().isEmpty());
}

// Same bytes, or the same model in another layout, is no change; a file deleted meanwhile is written again.
void DocumentMachineryTests::sameContentOrAGoneFileSavesWithoutAsking() {
    Harness h;
    const QString path = fixtureCopy();
    // Every date given, as in a file the application wrote: a missing one reads as the time of
    // reading, so two readings of such a file are not the same model.
    const QByteArray dates = R"(, "createdAt" : "2024-03-01T10:00:00Z", "reported" : "2024-03-01T10:00:00Z", )"
                             R"("updatedAt" : "2024-03-02T10:00:00Z" })";
    // Inserts the dates after each issue's status; the count check confirms both issues got them.
    replaceByRename(
        path,
        readAll(path).replace("\"open\" }", "\"open\"" + dates).replace("\"resolved\" }", "\"resolved\"" + dates));
    const QByteArray asRead = readAll(path);
    QCOMPARE(asRead.count("createdAt"), 2);
    DocumentWindow* window = h.controller.openDocument(Platform::toPath(path));
    // What was read, in another layout, while the window holds it unchanged.
    replaceByRename(path, QByteArray(asRead).replace("\n", "\r\n  "));
    Platform::CommandOutcome unchanged;
    h.controller.save(*window, unchanged);
    QVERIFY(unchanged.succeeded());

    // What was saved, rewritten by another program, with edits in the window since.
    using Rewrite = QByteArray (*)(QByteArray);
    // Two rewrites: identical bytes, and a reflow that changes whitespace but not the model.
    const std::pair<const char*, Rewrite> rewrites[] = {
        {"same bytes", [](QByteArray saved) { return saved; }},
        {"another layout", [](QByteArray saved) { return saved.replace("\n", "\n\n").replace(" : ", ":"); }}};
    for (const auto& [name, rewrite] : rewrites) {
        const QByteArray saved = readAll(path);
        typeTitle(h.binding(window), 1, "!");
        const std::string ours = h.binding(window).value().fileContents();
        replaceByRename(path, rewrite(saved));
        // Checks that the layout rewrite really changed the bytes.
        QVERIFY(readAll(path) != saved || QByteArray(name) == "same bytes");
        Platform::CommandOutcome saveOutcome;
        h.controller.save(*window, saveOutcome);
        QVERIFY2(saveOutcome.succeeded(), name);
        QVERIFY2(h.dialogs.requests().empty(), name);
        QCOMPARE(readAll(path).toStdString(), ours);
    }
    typeTitle(h.binding(window), 1, "?");
    // A file deleted since the last save is written again without a question.
    QVERIFY(QFile::remove(path));
    Platform::CommandOutcome gone;
    h.controller.save(*window, gone);
    QVERIFY(gone.succeeded());
    QVERIFY(h.dialogs.requests().empty());
    QCOMPARE(readAll(path).toStdString(), h.binding(window).value().fileContents());
    closeAll(h);
}

// The name's bytes go from the command line to the save untouched; only the title reads them as text.
void DocumentMachineryTests::aNameThatIsNotUtf8KeepsItsFile() {
    Harness h;
    const std::filesystem::path folder = Platform::toPath(dir_.path()) / "odd";
    std::filesystem::create_directory(folder);
    // A name whose bytes are not valid UTF-8, kept as bytes in the path.
    const std::filesystem::path file = folder / "\xff\xfe.issues";
    {
        const QByteArray fixture = readAll(SNAGWELL_TEST_DATA "/fixture.issues");
        // Written through the C library so the name's bytes reach the file system without any text
        // conversion.
        std::FILE* out = std::fopen(file.c_str(), "wb");
        QVERIFY(out);
        std::fwrite(fixture.constData(), 1, static_cast<std::size_t>(fixture.size()), out);
        std::fclose(out);
    }
    h.controller.openAtLaunch({file});
    QCOMPARE(h.controller.windows().size(), 1);
    DocumentWindow* window = h.controller.windows()[0];
    QVERIFY(h.dialogs.requests().empty());
    QCOMPARE(window->filePath(), std::optional(file));
    // The title shows the unreadable bytes as replacement characters.
    QCOMPARE(window->windowTitle(), QString("\uFFFD\uFFFD[*]"));
    typeTitle(h.binding(window), 0, " saved");
    Platform::CommandOutcome saveOutcome;
    h.controller.save(*window, saveOutcome);
    QVERIFY(saveOutcome.succeeded());
    QVERIFY(h.dialogs.requests().empty());
    // The folder holds only the original name: the save wrote back to it rather than to a
    // converted name.
    std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(folder), {});
    QCOMPARE(entries, std::vector<std::filesystem::path>{file});
    const Platform::FileWrapper written = Platform::FileWrapper::read(file);
    QCOMPARE(RuzezeRev::IssuesJSONCoder::decode(*written.regularFileContents).issues[0].title,
             std::string("First saved"));
    // Opening it again finds its window; Open Recent names the same file.
    QCOMPARE(h.controller.openDocument(file), window);
    closeAll(h);
    const QString recent = h.controller.recentDocuments().first();
    // The recent entry is the file URI of the path, so it names the same bytes.
    QCOMPARE(recent, QString::fromStdString(Platform::FileUri::fromPath(file)));
}

// Files named at launch are read first: a report comes before any window and
// none is left behind it; no untitled document appears when files were named.
void DocumentMachineryTests::launchReportsFirstAndOpensNoUntitledForNamedFiles() {
    const std::filesystem::path missing = Platform::toPath(dir_.filePath("missing.issues"));
    {
        Harness h;
        h.controller.openAtLaunch({missing});
        QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
        QCOMPARE(h.dialogs.requests()[0].shownIcon(), Platform::DialogRequest::Icon::error);
        QVERIFY(h.controller.windows().isEmpty());
    }
    Harness h;
    const std::filesystem::path one = Platform::toPath(fixtureCopy());
    const std::filesystem::path two = Platform::toPath(fixtureCopy());
    // -1 stays only if no question is asked; the callback records the window count at the moment
    // of asking.
    qsizetype windowsWhenAsked = -1;
    h.dialogs.whenAsked([&](const Platform::DialogRequest&) { windowsWhenAsked = h.controller.windows().size(); });
    // The first file, named twice, opens once; the missing one is reported before any window
    // opens.
    h.controller.openAtLaunch({one, missing, two, one});
    QCOMPARE(h.dialogs.requests().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(h.dialogs.requests()[0].title).contains("missing.issues"));
    // The report came before any window opened.
    QCOMPARE(windowsWhenAsked, 0);
    QCOMPARE(h.controller.windows().size(), 2);
    QCOMPARE(h.controller.windows()[0]->filePath(), std::optional(one));
    QCOMPARE(h.controller.windows()[1]->filePath(), std::optional(two));
    // Named again, an open file raises its window and opens no second one.
    h.controller.openAtLaunch({two});
    QCOMPARE(h.controller.windows().size(), 2);
    closeAll(h);
}

QTEST_MAIN(DocumentMachineryTests)
#include "DocumentMachineryTests.moc"
