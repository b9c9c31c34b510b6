/*
 * Keeps at most one open top-level window per identifier. declare() stores how to build each
 * window, open() raises the existing one or builds a new one from its declaration, and closeAll()
 * closes them all, including on destruction. Windows delete themselves when closed, and a stored
 * pointer that reads null counts as no window, so the next open() builds it again.
 */
#include "PlatformQt/SingleWindows.h"

#include "PlatformQt/WindowSizes.h"

#include <QAction>
#include <QVBoxLayout>

namespace Platform {

namespace {
// Escape and Ctrl+W close the window, as they close a desktop's small windows.
void addCloseKeys(QWidget* window) {
    // Escape comes first, then the platform's Close bindings, then Ctrl+W once. A Close binding
    // equal to Ctrl+W is skipped so it is not listed twice.
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape)};
    const QKeySequence controlW(Qt::CTRL | Qt::Key_W);
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
        if (key != controlW) keys.append(key);
    keys.append(controlW);
    auto* close = new QAction(window);
    close->setObjectName("closeWindowAction");
    close->setShortcuts(keys);
    // WindowShortcut limits the keys to the window they close.
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}
} // namespace

SingleWindows::~SingleWindows() { closeAll(); }

void SingleWindows::declare(Declaration declaration) {
    const QString id = declaration.identifier;
    // A repeated identifier replaces the earlier declaration. A window already open under it is
    // left as it is.
    declarations_[id] = std::move(declaration);
}

QWidget* SingleWindows::window(const QString& identifier) const {
    auto it = windows_.find(identifier);
    return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* SingleWindows::open(const QString& identifier) {
    // An open window is only brought forward; its declaration is not consulted again.
    if (QWidget* existing = window(identifier)) {
        existing->show();
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    auto it = declarations_.find(identifier);
    // An undeclared identifier opens nothing and yields null.
    if (it == declarations_.end()) return nullptr;
    const Declaration& declaration = it->second;

    auto* top = new QWidget(nullptr, Qt::Window);
    top->setAttribute(Qt::WA_DeleteOnClose);
    top->setObjectName(identifier);
    top->setWindowTitle(declaration.title);
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a content factory, the window holds an empty widget.
    QWidget* content = declaration.makeContent ? declaration.makeContent() : new QWidget;
    layout->addWidget(content);
    // Resizable only within the content's limits; the size it opens at is fitted into them.
    top->setMinimumSize(content->minimumSize().expandedTo(content->minimumSizeHint()));
    top->setMaximumSize(content->maximumSize());
    // Set up before show(), so the first Show event fits the window to its remembered or default
    // size.
    WindowSizes::remember(*top, identifier, declaration.defaultSize);
    addCloseKeys(top);
    // Replaces any null entry left behind by an earlier window that was closed.
    windows_[identifier] = top;
    top->show();
    top->raise();
    top->activateWindow();
    return top;
}

void SingleWindows::closeAll() {
    for (auto& [id, window] : windows_)
        if (window) window->close();
    // close() schedules each window's deletion through WA_DeleteOnClose. The map is then emptied
    // so no entry outlives its window.
    windows_.clear();
}

} // namespace Platform
