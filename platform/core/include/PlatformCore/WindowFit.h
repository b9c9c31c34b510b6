#pragma once

// Where a window may open and how large: always inside the screen's available
// area (the screen less its panels and docks), the frame that the window
// manager draws around it included. Sizes and positions are in the screen's
// device-independent pixels.
//
//   const WindowFit::Size size = WindowFit::size(remembered, limits, area.size(), frame);
//   const WindowFit::Rect placed = WindowFit::within(widgetFrame, area);

namespace Platform {

struct WindowFit {
    struct Size {
        int width = 0;
        int height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };
    // What the window manager adds on each side of the content (title bar, borders).
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // The content's own limits; the window cannot be made smaller or larger.
    struct Limits {
        Size minimum;
        Size maximum;
    };

    // The content size to open at: `wanted` made no larger than the area less the
    // frame, then kept within the content's limits (the minimum wins over a smaller
    // screen: the content cannot be drawn smaller). An empty `wanted` (no width or
    // no height) takes the minimum.
    static Size size(Size wanted, Limits limits, Size area, Margins frame);

    // `frame` moved as little as it can so that it lies inside `area`; a frame wider
    // or taller than the area is set at the area's left or top edge.
    static Rect within(Rect frame, Rect area);
};

} // namespace Platform
