/*
 * Runs the application's document windows: opening, saving, reverting, closing and quitting, the
 * shared menu actions and the recent documents list. documents_ pairs each window with the session
 * holding its document; the factory makes the session, it is read from the file and handed to a
 * new window, and it is dropped when that window is destroyed. Menu actions act on the active
 * document window, and updateActions re-enables them whenever focus, a clean state or the window
 * list changes. Questions and errors go through the dialog presenter and are answered later, so
 * save, close and quit report their outcome through a Done callback rather than a return value.
 */
#include "PlatformQt/DocumentController.h"

#include "PlatformCore/AtomicFile.h"
#include "PlatformCore/FileUri.h"
#include "PlatformCore/FreedMemory.h"
#include "PlatformQt/AppSettings.h"
#include "PlatformQt/PathText.h"
#include "PlatformQt/TextEditActions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace Platform {

namespace {
// The recent list is trimmed to this many entries, newest first.
constexpr int maximumRecentDocuments = 10;
const char* const recentKey = "documents/recent";

// Resolves symlinks when the file exists; otherwise falls back to an absolute, normalized path,
// and to the path as given if even that fails. Equal results are how the same file is recognized
// across windows.
std::filesystem::path resolvedPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (!error) return resolved;
    resolved = std::filesystem::absolute(path, error);
    return error ? path : resolved.lexically_normal();
}

// The recent list is text: a name that is not UTF-8 is kept as its file URI.
QString recentEntry(const std::filesystem::path& path) {
    if (std::optional<QString> text = exactText(path)) return *text;
    return QString::fromStdString(FileUri::fromPath(path));
}
// An entry starting with file: is read back as a URI; one that fails to parse, like any other
// entry, is taken as a plain path.
std::filesystem::path recentPath(const QString& entry) {
    if (entry.startsWith(QLatin1String("file:")))
        if (std::optional<std::filesystem::path> path = FileUri::toPath(entry.toStdString())) return *path;
    return toPath(entry);
}

// The recent list names the user's files: its settings file is the user's alone, like the store.
void writeRecent(const QStringList* recent) {
    // A null list removes the key instead of storing an empty list.
    if (recent) AppSettings::setValue(recentKey, *recent);
    else AppSettings::remove(recentKey);
}

// For a/report.txt, baseName gives "report" for the window's name and fileName gives "report.txt"
// for messages and menu entries.
QString baseName(const std::filesystem::path& path) { return readableText(path.stem()); }
QString fileName(const std::filesystem::path& path) { return readableText(path.filename()); }

QAction* makeAction(QObject* parent, const QString& text, QKeySequence::StandardKey key = QKeySequence::UnknownKey) {
    auto* action = new QAction(text, parent);
    if (key != QKeySequence::UnknownKey) action->setShortcuts(key);
    // NoRole keeps Qt from moving these actions by guessing from their text.
    action->setMenuRole(QAction::NoRole);
    return action;
}
} // namespace

DocumentController::DocumentController(std::unique_ptr<Factory> factory, Services services, QObject* parent)
    : QObject(parent), factory_(std::move(factory)), services_(services) {
    StandardActions actions;
    actions.newDocument = makeAction(this, tr("&New"), QKeySequence::New);
    actions.open = makeAction(this, tr("&Open\u2026"), QKeySequence::Open);
    // The menu has no parent; the destructor deletes it.
    recentMenu_ = new QMenu(tr("Open &Recent"));
    actions.openRecent = recentMenu_;
    actions.save = makeAction(this, tr("&Save"), QKeySequence::Save);
    actions.saveAs = makeAction(this, tr("Save &As\u2026"), QKeySequence::SaveAs);
    // Some desktops' key themes give Save As no key at all; Linux editors use Ctrl+Shift+S.
    if (actions.saveAs->shortcuts().isEmpty())
        actions.saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actions.revert = makeAction(this, tr("Revert to Saved"));
    actions.close = makeAction(this, tr("&Close"), QKeySequence::Close);
    actions.quit = makeAction(this, tr("&Quit"), QKeySequence::Quit);
    actions.quit->setMenuRole(QAction::QuitRole);
    // The undo group's actions follow whichever stack updateActions makes active.
    actions.undo = undoGroup_.createUndoAction(this, tr("&Undo"));
    actions.undo->setShortcuts(QKeySequence::Undo);
    actions.redo = undoGroup_.createRedoAction(this, tr("&Redo"));
    actions.redo->setShortcuts(QKeySequence::Redo);
    auto* textActions = new TextEditActions(this);
    actions.cut = textActions->cut();
    actions.copy = textActions->copy();
    actions.paste = textActions->paste();
    actions.deleteSelection = textActions->deleteSelection();
    actions.selectAll = textActions->selectAll();
    actions.refreshEditActions = [textActions] { textActions->refresh(); };
    menus_ = std::make_unique<AppMenus>(actions);

    // Builds a slot that runs a window command on the active document window with no completion
    // callback; with no active window the action does nothing.
    auto onActive = [this](void (DocumentController::*run)(DocumentWindow&, Done)) {
        return [this, run] {
            if (DocumentWindow* window = activeDocumentWindow()) (this->*run)(*window, {});
        };
    };
    connect(actions.newDocument, &QAction::triggered, this, [this] { newDocument(); });
    connect(actions.open, &QAction::triggered, this, [this] { openWithPanel(); });
    connect(actions.save, &QAction::triggered, this, onActive(&DocumentController::save));
    connect(actions.saveAs, &QAction::triggered, this, onActive(&DocumentController::saveAs));
    connect(actions.revert, &QAction::triggered, this, onActive(&DocumentController::revertToSaved));
    connect(actions.close, &QAction::triggered, this, onActive(&DocumentController::closeDocument));
    connect(actions.quit, &QAction::triggered, this, [this] { quit({}); });
    // Focus changes decide which window is active, so the enabled actions follow them.
    connect(&services_.focus, &FocusedValues::changed, this, [this] { updateActions(); });
    // New commands rebuild the bar of every visible document window.
    connect(menus_.get(), &AppMenus::commandsChanged, this, [this] {
        for (DocumentWindow* window : windows()) menus_->populate(window->menuBar());
    });
    rebuildRecentMenu();
    updateActions();
}

DocumentController::~DocumentController() {
    // The list is moved out first, and each window is disconnected from this controller before
    // deletion, so its destroyed handler cannot erase from documents_ while the list is being
    // walked; the sessions live on in the moved list until every window is gone.
    auto documents = std::move(documents_);
    documents_.clear();
    for (auto& [window, session] : documents) {
        if (!window) continue;
        window->disconnect(this);
        delete window.data();
    }
    delete recentMenu_;
}

// Entries whose window is already gone or is hidden are left out.
QList<DocumentWindow*> DocumentController::windows() const {
    QList<DocumentWindow*> result;
    for (const auto& [window, session] : documents_)
        if (window && window->isVisible()) result << window.data();
    return result;
}

DocumentWindow* DocumentController::activeDocumentWindow() const {
    // When another top-level window, such as a dialog, is active, the result is null.
    auto* window = qobject_cast<DocumentWindow*>(QApplication::activeWindow());
    return window && windows().contains(window) ? window : nullptr;
}

void DocumentController::updateActions() {
    DocumentWindow* active = activeDocumentWindow();
    const StandardActions& actions = menus_->standard();
    for (QAction* action : {actions.save, actions.saveAs, actions.close}) action->setEnabled(active != nullptr);
    // Only unsaved changes are something to revert: an unchanged document already is what was saved.
    actions.revert->setEnabled(active && active->filePath().has_value() && active->isDocumentModified());
    // Undo and Redo follow the active window's stack; with none, the group disables them.
    undoGroup_.setActiveStack(active ? &active->undoStack() : nullptr);
}

QString DocumentController::nextUntitledName() {
    ++untitledCount_;
    // The first call gives "Untitled", later ones "Untitled 2", "Untitled 3" and so on; the count
    // never goes down when windows close.
    return untitledCount_ == 1 ? tr("Untitled") : tr("Untitled %1").arg(untitledCount_);
}

DocumentWindow* DocumentController::makeWindow(std::unique_ptr<DocumentSession> session) {
    auto* window = new DocumentWindow(*this, *session);
    // The stack joins the group so that Undo and Redo can follow it whenever its window becomes
    // active.
    undoGroup_.addStack(&session->undoStack());
    DocumentSession* raw = session.get();
    documents_.emplace_back(window, std::move(session));
    // The session outlives its window's content; it goes once the window is gone.
    connect(window, &QObject::destroyed, this, [this, raw] {
        // The entry is matched by its session pointer, since the window is being destroyed;
        // erasing it destroys the session.
        std::erase_if(documents_, [raw](const auto& entry) { return entry.second.get() == raw; });
        returnFreedMemory();
        updateActions();
    });
    // A change in the clean state changes whether Revert applies.
    connect(&raw->undoStack(), &QUndoStack::cleanChanged, this, [this] { updateActions(); });
    menus_->populate(window->menuBar());
    return window;
}

DocumentWindow* DocumentController::newDocument() {
    DocumentWindow* window = makeWindow(factory_->make());
    // No file path yet: the name serves as the title until the first save.
    window->setFile(std::nullopt, nextUntitledName());
    window->buildContent();
    window->show();
    window->activateWindow();
    emit documentOpened(window);
    return window;
}

// Compares resolved paths, so a symlink or relative path to an open file finds its window; the
// first match is shown, raised and activated.
DocumentWindow* DocumentController::raiseWindowFor(const std::filesystem::path& resolved) const {
    for (DocumentWindow* window : windows()) {
        if (!window->filePath() || resolvedPath(*window->filePath()) != resolved) continue;
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    return nullptr;
}

std::unique_ptr<DocumentSession> DocumentController::readDocument(const std::filesystem::path& resolved,
                                                                  QString& problem) {
    auto session = factory_->make();
    try {
        // Any exception from reading or parsing is caught: its text goes to problem and null is
        // returned, so no window is made.
        session->read(FileWrapper::read(resolved, session->startCheck()));
    } catch (const std::exception& error) {
        problem = QString::fromUtf8(error.what());
        return nullptr;
    }
    return session;
}

DocumentWindow* DocumentController::showDocument(const std::filesystem::path& resolved,
                                                 std::unique_ptr<DocumentSession> session) {
    DocumentWindow* window = makeWindow(std::move(session));
    window->setFile(resolved, baseName(resolved));
    window->buildContent();
    window->show();
    window->activateWindow();
    // Only documents that opened successfully reach the recent list.
    noteRecent(resolved);
    emit documentOpened(window);
    return window;
}

namespace {
QString cannotOpen(const std::filesystem::path& path) {
    return DocumentController::tr("The document \u201C%1\u201D could not be opened.").arg(fileName(path));
}
} // namespace

DocumentWindow* DocumentController::openDocument(const std::filesystem::path& path) {
    const std::filesystem::path resolved = resolvedPath(path);
    // A file that is already open is raised rather than read again, so unsaved edits in it are
    // kept.
    if (DocumentWindow* existing = raiseWindowFor(resolved)) return existing;
    QString problem;
    std::unique_ptr<DocumentSession> session = readDocument(resolved, problem);
    if (!session) {
        // The title names the path as it was given, not the resolved one, so the user sees the
        // name they used.
        report(activeDocumentWindow(), cannotOpen(path), problem.toStdString());
        return nullptr;
    }
    return showDocument(resolved, std::move(session));
}

void DocumentController::openWithPanel() {
    OpenPanelRequest request{tr("Open"), {factory_->contentType()}};
    services_.panels.askFileToOpen(activeDocumentWindow(), request, this, [this](std::optional<QString> path) {
        // A cancelled panel does nothing.
        if (path) openDocument(toPath(*path));
    });
}

void DocumentController::openAtLaunch(const std::vector<std::filesystem::path>& paths) {
    // With no paths, one untitled window is opened.
    if (paths.empty()) {
        newDocument();
        return;
    }
    // Read first: a window that showed now would cover the reports, and none is wanted
    // (not even an untitled one) when a file was named.
    struct Read {
        std::filesystem::path resolved;
        std::unique_ptr<DocumentSession> session; // none: the file is open already
    };
    auto read = std::make_shared<std::vector<Read>>();
    auto problems = std::make_shared<std::vector<std::pair<QString, std::string>>>();
    for (const std::filesystem::path& path : paths) {
        const std::filesystem::path resolved = resolvedPath(path);
        // A path given twice, such as a.txt and ./a.txt, resolves alike and is read only once.
        const bool twice =
            std::any_of(read->begin(), read->end(), [&](const Read& r) { return r.resolved == resolved; });
        if (twice) continue;
        const QList<DocumentWindow*> shown = windows();
        const bool open = std::any_of(shown.begin(), shown.end(), [&](DocumentWindow* window) {
            return window->filePath() && resolvedPath(*window->filePath()) == resolved;
        });
        // A file already shown is only noted, so it is raised afterwards instead of read again.
        if (open) {
            read->push_back({resolved, nullptr});
            continue;
        }
        QString problem;
        if (std::unique_ptr<DocumentSession> session = readDocument(resolved, problem))
            read->push_back({resolved, std::move(session)});
        else problems->emplace_back(cannotOpen(path), problem.toStdString());
    }
    // Windows appear only after the last report is dismissed. raiseWindowFor is tried again first,
    // because a window for the file may have opened while the reports were up.
    reportInTurn(problems, 0, [this, read] {
        for (Read& each : *read) {
            if (!each.session) raiseWindowFor(each.resolved);
            else if (!raiseWindowFor(each.resolved)) showDocument(each.resolved, std::move(each.session));
        }
    });
}

// One report at a time, each on its own: no window is open behind them yet.
void DocumentController::reportInTurn(std::shared_ptr<std::vector<std::pair<QString, std::string>>> problems,
                                      std::size_t next, std::function<void()> then) {
    // Once past the last problem, including when there were none, the continuation runs at once.
    if (next >= problems->size()) return then();
    DialogRequest request;
    request.title = (*problems)[next].first.toStdString();
    request.message = (*problems)[next].second;
    request.buttons = {{tr("OK").toStdString(), DialogButton::Role::cancel, {}}};
    request.icon = DialogRequest::Icon::error;
    // With no parent, each report stands alone; the next opens only after this one is answered,
    // whichever way it was closed.
    services_.dialogs.open(nullptr, request, this, [this, problems, next, then = std::move(then)](int) mutable {
        reportInTurn(problems, next + 1, std::move(then));
    });
}

void DocumentController::save(DocumentWindow& window, Done done) {
    // An untitled document is saved through the Save As panel.
    if (!window.filePath()) return saveAs(window, std::move(done));
    // If the file changed on disk since the session's baseline, nothing is written until the user
    // decides.
    if (window.session().fileChangedAt(*window.filePath())) return askAboutOutsideChange(window, std::move(done));
    const bool saved = saveTo(window, *window.filePath());
    if (done) done(saved);
}

// Nothing is written until the user chooses; Cancel (the default, and Escape) leaves both versions.
void DocumentController::askAboutOutsideChange(DocumentWindow& window, Done done) {
    enum Answer { saveAnswer, revertAnswer };
    DialogRequest request;
    request.title = tr("The file \u201C%1\u201D has been changed by another program since you opened or saved it.")
                        .arg(fileName(*window.filePath()))
                        .toStdString();
    request.message =
        tr("Saving replaces the other program\u2019s version with this window\u2019s. Revert shows the file\u2019s "
           "version instead.")
            .toStdString();
    request.buttons = {{tr("Save Anyway").toStdString(), DialogButton::Role::destructive, {}},
                       {tr("Revert").toStdString(), DialogButton::Role::normal, {}},
                       {tr("Cancel").toStdString(), DialogButton::Role::cancel, {}}};
    request.icon = DialogRequest::Icon::warning;
    services_.dialogs.open(&window, request, &window, [this, &window, done = std::move(done)](int chosen) mutable {
        // Answers follow button order: 0 is Save Anyway, 1 is Revert, and anything else (Cancel,
        // or closing the dialog) saves nothing.
        switch (chosen) {
        case saveAnswer: {
            const bool saved = saveTo(window, *window.filePath());
            if (done) done(saved);
            return;
        }
        case revertAnswer:
            // The window now shows the file; nothing was saved, so a close waiting on this stops.
            return revertToSaved(window, [done = std::move(done)](bool) {
                if (done) done(false);
            });
        default:
            if (done) done(false);
        }
    });
}

void DocumentController::saveAs(DocumentWindow& window, Done done) {
    const ContentType& type = factory_->contentType();
    // The panel starts in the current file's folder with the display name; an untitled window gets
    // no folder.
    SavePanelRequest request{tr("Save As"), type, window.displayName(),
                             window.filePath() ? readableText(window.filePath()->parent_path()) : QString()};
    services_.panels.askSaveLocation(&window, request, &window,
                                     [this, &window, done = std::move(done)](std::optional<QString> path) {
                                         // For a type whose first extension is txt, a chosen name
                                         // "notes" is saved as "notes.txt".
                                         const bool saved = path && saveTo(window, withExtension(toPath(*path)));
                                         if (done) done(saved);
                                     });
}

std::filesystem::path DocumentController::withExtension(std::filesystem::path path) const {
    const ContentType& type = factory_->contentType();
    // A type without extensions, or a name with any extension of its own, is left as chosen:
    // "notes.old" stays "notes.old".
    if (type.filenameExtensions.empty() || path.has_extension()) return path;
    path += "." + type.filenameExtensions.front();
    return path;
}

bool DocumentController::saveTo(DocumentWindow& window, const std::filesystem::path& path) {
    DocumentSession& session = window.session();
    // Writing and recording the baseline share one try: any failure is reported and leaves the
    // undo stack and the file path untouched.
    try {
        const std::string bytes = session.write();
        const FileStamp written = AtomicFile::write(path, bytes);
        // The baseline records what was written and the session's value version, so a later
        // outside change can be told apart from this write.
        session.fileBaseline() = FileBaseline::ofWrite(written, bytes, session.valueVersion());
    } catch (const std::exception& error) {
        report(&window, tr("The document \u201C%1\u201D could not be saved.").arg(window.displayName()), error.what());
        return false;
    }
    // Marked clean only after a successful write; cleanChanged then updates the actions.
    window.undoStack().setClean();
    const std::filesystem::path resolved = resolvedPath(path);
    // A Save As to another file renames the window; saving to the same file keeps its name.
    if (!window.filePath() || resolvedPath(*window.filePath()) != resolved)
        window.setFile(resolved, baseName(resolved));
    noteRecent(resolved);
    updateActions();
    return true;
}

void DocumentController::revertToSaved(DocumentWindow& window, Done done) {
    // An untitled document has nothing to revert to.
    if (!window.filePath()) {
        if (done) done(false);
        return;
    }
    // Reverting also clears the undo history, so unsaved changes would be gone for good.
    if (!window.isDocumentModified()) {
        const bool reverted = reread(window);
        if (done) done(reverted);
        return;
    }
    DialogRequest request;
    request.style = DialogRequest::Style::confirmation;
    request.title = tr("Do you want to revert to the most recently saved version of the document \u201C%1\u201D?")
                        .arg(window.displayName())
                        .toStdString();
    request.message = tr("Your current changes will be lost.").toStdString();
    request.buttons = {{tr("Revert").toStdString(), DialogButton::Role::destructive, {}},
                       {tr("Cancel").toStdString(), DialogButton::Role::cancel, {}}};
    services_.dialogs.open(&window, request, &window, [this, &window, done = std::move(done)](int chosen) {
        // Only button 0, Revert, rereads the file; Cancel or closing the dialog leaves the
        // document as it is.
        const bool reverted = chosen == 0 && reread(window);
        if (done) done(reverted);
    });
}

bool DocumentController::reread(DocumentWindow& window) {
    try {
        window.session().read(FileWrapper::read(*window.filePath(), window.session().startCheck()));
        returnFreedMemory();
    } catch (const std::exception& error) {
        report(&window, tr("The document \u201C%1\u201D could not be reverted.").arg(window.displayName()),
               error.what());
        return false;
    }
    return true;
}

void DocumentController::confirmClose(DocumentWindow& window, Done approved) {
    // An open sheet may hold edits that are not in the document yet, so the
    // window stays and shows it: the user saves or cancels the sheet first.
    // The questions asked here are such sheets too, so a second close only raises them.
    for (QDialog* sheet : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (!sheet->isVisible()) continue;
        window.raise();
        sheet->raise();
        sheet->activateWindow();
        // The first visible sheet ends the check and refuses the close.
        return approved(false);
    }
    // An unmodified document closes without a question.
    if (!window.isDocumentModified()) return approved(true);
    enum Answer { saveAnswer, discardAnswer };
    DialogRequest request;
    request.style = DialogRequest::Style::confirmation;
    request.title = tr("Do you want to save the changes made to the document \u201C%1\u201D?")
                        .arg(window.displayName())
                        .toStdString();
    request.message = tr("Your changes will be lost if you don\u2019t save them.").toStdString();
    request.buttons = {{tr("Save").toStdString(), DialogButton::Role::defaultAction, {}},
                       {tr("Don\u2019t Save").toStdString(), DialogButton::Role::destructive, {}},
                       {tr("Cancel").toStdString(), DialogButton::Role::cancel, {}}};
    services_.dialogs.open(&window, request, &window,
                           [this, &window, approved = std::move(approved)](int chosen) mutable {
                               switch (chosen) {
                               // Save answers approved with whether saving worked, so a failed or
                               // cancelled save keeps the window open.
                               case saveAnswer: return save(window, std::move(approved));
                               case discardAnswer: return approved(true);
                               default: return approved(false);
                               }
                           });
}

void DocumentController::closeDocument(DocumentWindow& window, Done done) {
    // closeWithoutAsking skips the confirmation already handled here.
    confirmClose(window, [&window, done = std::move(done)](bool approved) {
        if (approved) window.closeWithoutAsking();
        if (done) done(approved);
    });
}

void DocumentController::quit(Done done) { closeRemaining(std::move(done)); }

// One window at a time: the next is asked once the previous one has closed.
void DocumentController::closeRemaining(Done done) {
    const QList<DocumentWindow*> open = windows();
    if (open.isEmpty()) {
        // Once every document window has closed, the remaining windows are closed and the event
        // loop is told to exit.
        QApplication::closeAllWindows();
        QCoreApplication::quit();
        if (done) done(true);
        return;
    }
    // Only the first window is asked; after it closes the next round starts from a fresh list, so
    // no window is asked twice.
    closeDocument(*open.front(), [this, done = std::move(done)](bool closed) mutable {
        // A refusal anywhere stops the quit and leaves the later windows open.
        if (closed) return closeRemaining(std::move(done));
        if (done) done(false);
    });
}

QStringList DocumentController::recentDocuments() const { return AppSettings::value(recentKey).toStringList(); }

void DocumentController::clearRecentDocuments() {
    writeRecent(nullptr);
    rebuildRecentMenu();
}

void DocumentController::noteRecent(const std::filesystem::path& path) {
    const QString entry = recentEntry(path);
    QStringList recent = recentDocuments();
    // Reopening a file moves its entry to the front instead of duplicating it; with ten entries, a
    // new one pushes out the oldest.
    recent.removeAll(entry);
    recent.prepend(entry);
    while (recent.size() > maximumRecentDocuments) recent.removeLast();
    writeRecent(&recent);
    rebuildRecentMenu();
}

void DocumentController::rebuildRecentMenu() {
    // The triggering action may be one of these, so they go later, not now.
    for (QAction* old : recentMenu_->actions()) {
        recentMenu_->removeAction(old);
        old->deleteLater();
    }
    const QStringList recent = recentDocuments();
    for (const QString& entry : recent) {
        const std::filesystem::path path = recentPath(entry);
        // Each entry shows its file name, with the full path as its tooltip; an entry whose file
        // is gone still appears, and opening it reports the failure.
        auto* action = new QAction(fileName(path), recentMenu_);
        recentMenu_->addAction(action);
        action->setToolTip(readableText(path));
        connect(action, &QAction::triggered, this, [this, path] { openDocument(path); });
    }
    if (!recent.isEmpty()) recentMenu_->addSeparator();
    auto* clear = new QAction(tr("Clear Menu"), recentMenu_);
    recentMenu_->addAction(clear);
    // Clear Menu is always present, but disabled while the list is empty.
    clear->setEnabled(!recent.isEmpty());
    connect(clear, &QAction::triggered, this, [this] { clearRecentDocuments(); });
}

void DocumentController::report(DocumentWindow* window, const QString& title, const std::string& message) {
    DialogRequest request;
    request.title = title.toStdString();
    request.message = message;
    request.buttons = {{tr("OK").toStdString(), DialogButton::Role::cancel, {}}};
    request.icon = DialogRequest::Icon::error;
    // Nothing waits for the answer: the alert only tells.
    services_.dialogs.open(window, request, nullptr, {});
}

} // namespace Platform
