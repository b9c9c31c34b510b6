#pragma once

// The sizes windows open at, and keeping windows on their screen. Each kind of
// window (every document window is of one kind; each single window is its own)
// opens at the size that the last one of its kind was given before it closed,
// kept in the application's settings (AppSettings) under "windowSizes/<kind>",
// or else at its default size. Either way the size stays within the content's
// limits and within the available area of the window's screen, the window
// manager's frame included; a window that still spills over once its frame is
// known is made smaller and moved back inside. A window that places itself
// (a desktop widget, a dialog over it) is kept inside the area likewise.
//
//   WindowSizes::remember(window, "document", {1000, 680}); // before the first show

#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace Platform {

struct WindowSizes {
    static void remember(QWidget& window, const QString& kind, QSize defaultSize);
    static std::optional<QSize> remembered(const QString& kind);
    static void forget(const QString& kind);
    static void forgetAll();

    // `wanted` within the window's limits and its screen's available area, frame included.
    static QSize fitted(const QWidget& window, QSize wanted);
    // Moves the window as little as it can so that its frame lies within its screen's available area.
    static void keepOnScreen(QWidget& window);
    // Puts the window, not yet shown, centred over `anchor` and within the anchor's screen.
    static void placeOver(QWidget& window, const QWidget& anchor);
};

} // namespace Platform
