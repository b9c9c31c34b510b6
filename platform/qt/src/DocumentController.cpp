#include "PlatformQt/DocumentController.h"

#include "PlatformCore/AtomicFile.h"
#include "PlatformCore/FreedMemory.h"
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
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr int maximumRecentDocuments = 10;
const char* const recentKey = "documents/recent";

QString canonical(const QString& path) {
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}

// The recent list names the user's files: its settings file is the user's
// alone, like the store. Created with mode 0600 before Qt writes it, since Qt
// keeps an existing file's mode when it replaces the file.
void makePrivate(const QString& fileName) {
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).path())) return;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
    ::close(fd);
}

void writeRecent(const QStringList* recent) {
    QSettings settings;
    makePrivate(settings.fileName());
    if (recent) settings.setValue(recentKey, *recent);
    else settings.remove(recentKey);
}

QString baseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

QAction* makeAction(QObject* parent, const QString& text, QKeySequence::StandardKey key = QKeySequence::UnknownKey) {
    auto* action = new QAction(text, parent);
    if (key != QKeySequence::UnknownKey) action->setShortcuts(key);
    action->setMenuRole(QAction::NoRole);
    return action;
}
} // namespace

DocumentController::DocumentController(std::unique_ptr<Factory> factory, Services services, QObject* parent)
    : QObject(parent), factory_(std::move(factory)), services_(services) {
    StandardActions actions;
    actions.newDocument = makeAction(this, tr("&New"), QKeySequence::New);
    actions.open = makeAction(this, tr("&Open\u2026"), QKeySequence::Open);
    recentMenu_ = new QMenu(tr("Open &Recent"));
    actions.openRecent = recentMenu_;
    actions.save = makeAction(this, tr("&Save"), QKeySequence::Save);
    actions.saveAs = makeAction(this, tr("Save &As\u2026"), QKeySequence::SaveAs);
    actions.revert = makeAction(this, tr("Revert to Saved"));
    actions.close = makeAction(this, tr("&Close"), QKeySequence::Close);
    actions.quit = makeAction(this, tr("&Quit"), QKeySequence::Quit);
    actions.quit->setMenuRole(QAction::QuitRole);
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
    menus_ = std::make_unique<AppMenus>(actions);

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
    connect(&services_.focus, &FocusedValues::changed, this, [this] { updateActions(); });
    connect(menus_.get(), &AppMenus::commandsChanged, this, [this] {
        for (DocumentWindow* window : windows()) menus_->populate(window->menuBar());
    });
    rebuildRecentMenu();
    updateActions();
}

DocumentController::~DocumentController() {
    auto documents = std::move(documents_);
    documents_.clear();
    for (auto& [window, session] : documents) {
        if (!window) continue;
        window->disconnect(this);
        delete window.data();
    }
    delete recentMenu_;
}

QList<DocumentWindow*> DocumentController::windows() const {
    QList<DocumentWindow*> result;
    for (const auto& [window, session] : documents_)
        if (window && window->isVisible()) result << window.data();
    return result;
}

DocumentWindow* DocumentController::activeDocumentWindow() const {
    auto* window = qobject_cast<DocumentWindow*>(QApplication::activeWindow());
    return window && windows().contains(window) ? window : nullptr;
}

void DocumentController::updateActions() {
    DocumentWindow* active = activeDocumentWindow();
    const StandardActions& actions = menus_->standard();
    for (QAction* action : {actions.save, actions.saveAs, actions.close}) action->setEnabled(active != nullptr);
    actions.revert->setEnabled(active && active->filePath().has_value());
    undoGroup_.setActiveStack(active ? &active->undoStack() : nullptr);
}

QString DocumentController::nextUntitledName() {
    ++untitledCount_;
    return untitledCount_ == 1 ? tr("Untitled") : tr("Untitled %1").arg(untitledCount_);
}

DocumentWindow* DocumentController::makeWindow(std::unique_ptr<DocumentSession> session) {
    auto* window = new DocumentWindow(*this, *session);
    undoGroup_.addStack(&session->undoStack());
    DocumentSession* raw = session.get();
    documents_.emplace_back(window, std::move(session));
    // The session outlives its window's content; it goes once the window is gone.
    connect(window, &QObject::destroyed, this, [this, raw] {
        std::erase_if(documents_, [raw](const auto& entry) { return entry.second.get() == raw; });
        returnFreedMemory();
        updateActions();
    });
    connect(&raw->undoStack(), &QUndoStack::cleanChanged, this, [this] { updateActions(); });
    menus_->populate(window->menuBar());
    return window;
}

DocumentWindow* DocumentController::newDocument() {
    DocumentWindow* window = makeWindow(factory_->make());
    window->setFile(std::nullopt, nextUntitledName());
    window->buildContent();
    window->show();
    window->activateWindow();
    emit documentOpened(window);
    return window;
}

DocumentWindow* DocumentController::windowForPath(const QString& canonicalPath) const {
    for (DocumentWindow* window : windows())
        if (window->filePath() && canonical(window->filePathText()) == canonicalPath) return window;
    return nullptr;
}

DocumentWindow* DocumentController::openDocument(const QString& path) {
    const QString resolved = canonical(path);
    if (DocumentWindow* existing = windowForPath(resolved)) {
        existing->show();
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    auto session = factory_->make();
    try {
        session->read(FileWrapper::read(toPath(resolved), session->startCheck()));
    } catch (const std::exception& error) {
        report(activeDocumentWindow(),
               tr("The document \u201C%1\u201D could not be opened.").arg(QFileInfo(path).fileName()), error.what());
        return nullptr;
    }
    DocumentWindow* window = makeWindow(std::move(session));
    window->setFile(toPath(resolved), baseName(resolved));
    window->buildContent();
    window->show();
    window->activateWindow();
    noteRecent(resolved);
    emit documentOpened(window);
    return window;
}

void DocumentController::openWithPanel() {
    OpenPanelRequest request{tr("Open"), {factory_->contentType()}};
    services_.panels.askFileToOpen(activeDocumentWindow(), request, this, [this](std::optional<QString> path) {
        if (path) openDocument(*path);
    });
}

void DocumentController::openAtLaunch(const QStringList& paths) {
    for (const QString& path : paths) openDocument(path);
    if (windows().isEmpty()) newDocument();
}

void DocumentController::save(DocumentWindow& window, Done done) {
    if (!window.filePath()) return saveAs(window, std::move(done));
    const bool saved = saveTo(window, window.filePathText());
    if (done) done(saved);
}

void DocumentController::saveAs(DocumentWindow& window, Done done) {
    const ContentType& type = factory_->contentType();
    SavePanelRequest request{tr("Save As"), type, window.displayName(),
                             window.filePath() ? QFileInfo(window.filePathText()).absolutePath() : QString()};
    services_.panels.askSaveLocation(&window, request, &window,
                                     [this, &window, done = std::move(done)](std::optional<QString> path) {
                                         const bool saved = path && saveTo(window, withExtension(*path));
                                         if (done) done(saved);
                                     });
}

QString DocumentController::withExtension(const QString& path) const {
    const ContentType& type = factory_->contentType();
    if (type.filenameExtensions.empty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + "." + QString::fromStdString(type.filenameExtensions.front());
}

bool DocumentController::saveTo(DocumentWindow& window, const QString& path) {
    try {
        const std::string bytes = window.session().write();
        AtomicFile::write(toPath(path), bytes);
    } catch (const std::exception& error) {
        report(&window, tr("The document \u201C%1\u201D could not be saved.").arg(window.displayName()), error.what());
        return false;
    }
    window.undoStack().setClean();
    const QString resolved = canonical(path);
    if (!window.filePath() || canonical(window.filePathText()) != resolved)
        window.setFile(toPath(resolved), baseName(resolved));
    noteRecent(resolved);
    updateActions();
    return true;
}

void DocumentController::revertToSaved(DocumentWindow& window, Done done) {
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
        return approved(false);
    }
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
                               case saveAnswer: return save(window, std::move(approved));
                               case discardAnswer: return approved(true);
                               default: return approved(false);
                               }
                           });
}

void DocumentController::closeDocument(DocumentWindow& window, Done done) {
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
        QApplication::closeAllWindows();
        QCoreApplication::quit();
        if (done) done(true);
        return;
    }
    closeDocument(*open.front(), [this, done = std::move(done)](bool closed) mutable {
        if (closed) return closeRemaining(std::move(done));
        if (done) done(false);
    });
}

QStringList DocumentController::recentDocuments() const { return QSettings().value(recentKey).toStringList(); }

void DocumentController::clearRecentDocuments() {
    writeRecent(nullptr);
    rebuildRecentMenu();
}

void DocumentController::noteRecent(const QString& path) {
    QStringList recent = recentDocuments();
    recent.removeAll(path);
    recent.prepend(path);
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
    for (const QString& path : recent) {
        auto* action = new QAction(QFileInfo(path).fileName(), recentMenu_);
        recentMenu_->addAction(action);
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] { openDocument(path); });
    }
    if (!recent.isEmpty()) recentMenu_->addSeparator();
    auto* clear = new QAction(tr("Clear Menu"), recentMenu_);
    recentMenu_->addAction(clear);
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
