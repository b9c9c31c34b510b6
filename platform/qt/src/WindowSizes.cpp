#include "PlatformQt/WindowSizes.h"

#include "PlatformCore/WindowFit.h"
#include "PlatformQt/AppSettings.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Platform {

namespace {

const char* const group = "windowSizes";
constexpr int frameLookMilliseconds = 50;
constexpr int frameLooksAtMost = 200; // ten seconds: a busy desktop may frame a window late

QString keyOf(const QString& kind) { return QString::fromLatin1(group) + "/" + kind; }

WindowFit::Size sizeOf(QSize size) { return {size.width(), size.height()}; }
WindowFit::Rect rectOf(QRect rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

WindowFit::Margins marginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// While the window manager takes a window, its frame may read as nothing at all for a moment.
bool hasFrame(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    return frame != window.geometry() && frame.contains(window.geometry());
}

// Before a window is first shown its frame is not known: the frame of another
// decorated window of the application stands in for it.
WindowFit::Margins expectedFrame(const QWidget& window) {
    if (hasFrame(window) || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return marginsOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && hasFrame(*other)) return marginsOf(*other);
    return {};
}

QRect availableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Opens its window at the remembered size and remembers the size the user gave it.
class SizeKeeper final : public QObject {
public:
    SizeKeeper(QWidget& window, QString kind, QSize defaultSize)
        : QObject(&window), window_(window), kind_(std::move(kind)), defaultSize_(defaultSize) {
        window.installEventFilter(this);
        // The frame's extent may reach the window after its last move and expose: it is looked for a while longer.
        frameTimer_.setInterval(frameLookMilliseconds);
        connect(&frameTimer_, &QTimer::timeout, this, [this] {
            if (++frameLooks_ >= frameLooksAtMost) frameTimer_.stop();
            frameMayBeKnown();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            if (event->type() == QEvent::Expose && watchingFrame_ && !frameTimer_.isActive()) {
                frameLooks_ = 0;
                frameTimer_.start();
                frameMayBeKnown();
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            if (!shown_) opening();
            break;
        case QEvent::Hide:
            if (!event->spontaneous() && shown_) closing();
            break;
        case QEvent::Move:
        case QEvent::Resize: frameMayBeKnown(); break;
        default: break;
        }
        return false;
    }

private:
    void opening() {
        shown_ = true;
        // A size the program gave the window itself before showing it is kept as it is.
        const bool chosen = window_.testAttribute(Qt::WA_Resized) && !everShown_;
        everShown_ = true;
        if (!chosen)
            window_.resize(WindowSizes::fitted(window_, WindowSizes::remembered(kind_).value_or(defaultSize_)));
        openedAt_ = window_.size();
        if (chosen) return;
        watchingFrame_ = true;
        if (QWindow* handle = window_.windowHandle()) handle->installEventFilter(this);
        frameMayBeKnown();
    }

    // The frame is known once the window manager has taken the window, which it then
    // exposes and moves into its frame; a window that still spills over is brought in once.
    void frameMayBeKnown() {
        if (!watchingFrame_ || !hasFrame(window_)) return;
        watchingFrame_ = false;
        frameTimer_.stop();
        correct();
    }

    void correct() {
        const QSize size = WindowSizes::fitted(window_, window_.size());
        if (size == window_.size()) return WindowSizes::keepOnScreen(window_);
        window_.resize(size);
        WindowSizes::keepOnScreen(window_);
        openedAt_ = size;
    }

    void closing() {
        shown_ = false;
        watchingFrame_ = false;
        frameTimer_.stop();
        if (window_.isMinimized()) return;
        // A maximised or full-screen window keeps the size it had before.
        const bool normal = !window_.isMaximized() && !window_.isFullScreen();
        const QSize size = normal ? window_.size() : window_.normalGeometry().size();
        if (size.isValid() && !size.isEmpty() && size != openedAt_) AppSettings::setValue(keyOf(kind_), size);
    }

    QWidget& window_;
    QString kind_;
    QSize defaultSize_;
    QSize openedAt_;
    bool shown_ = false;
    bool everShown_ = false;
    bool watchingFrame_ = false;
    QTimer frameTimer_;
    int frameLooks_ = 0;
};

} // namespace

void WindowSizes::remember(QWidget& window, const QString& kind, QSize defaultSize) {
    new SizeKeeper(window, kind, defaultSize);
}

std::optional<QSize> WindowSizes::remembered(const QString& kind) {
    const QSize size = AppSettings::value(keyOf(kind)).toSize();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

void WindowSizes::forget(const QString& kind) { AppSettings::remove(keyOf(kind)); }

void WindowSizes::forgetAll() { AppSettings::remove(QString::fromLatin1(group)); }

QSize WindowSizes::fitted(const QWidget& window, QSize wanted) {
    const QRect area = availableArea(window);
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    const WindowFit::Size size =
        WindowFit::size(sizeOf(wanted), {sizeOf(minimum), sizeOf(window.maximumSize())},
                        area.isValid() ? sizeOf(area.size()) : sizeOf(wanted), expectedFrame(window));
    return {size.width, size.height};
}

void WindowSizes::keepOnScreen(QWidget& window) {
    const QRect area = availableArea(window);
    if (!area.isValid()) return;
    const QRect frame = window.frameGeometry();
    const WindowFit::Rect placed = WindowFit::within(rectOf(frame), rectOf(area));
    if (placed.x != frame.x() || placed.y != frame.y()) window.move(placed.x, placed.y);
}

void WindowSizes::placeOver(QWidget& window, const QWidget& anchor) {
    window.ensurePolished();
    window.adjustSize();
    if (anchor.screen()) window.setScreen(anchor.screen());
    const WindowFit::Margins margins = expectedFrame(window);
    QRect frame(QPoint(), window.size().grownBy({margins.left, margins.top, margins.right, margins.bottom}));
    frame.moveCenter(anchor.frameGeometry().center());
    const QRect area = availableArea(anchor);
    const WindowFit::Rect placed = area.isValid() ? WindowFit::within(rectOf(frame), rectOf(area)) : rectOf(frame);
    window.move(placed.x, placed.y);
}

} // namespace Platform
