/*
 * Sizes a window to fit the usable area, and moves a rectangle so that it lies inside an area.
 */
#include "PlatformCore/WindowFit.h"

#include <algorithm>

namespace Platform {

namespace {

int fitted(int wanted, int minimum, int maximum, int room) {
    // The wanted size is capped by the room, then the minimum wins over both room and maximum:
    // with minimum 400 and maximum 1200, wanting 900 gives 700 in a room of 700, and 400 in a room
    // of 300.
    const int bounded = std::min(wanted, std::max(room, 0));
    return std::clamp(bounded, minimum, std::max(minimum, maximum));
}

// The start of a span of `length` placed at `start`, moved into [areaStart, areaStart + areaLength).
int inside(int start, int length, int areaStart, int areaLength) {
    const int last = areaStart + areaLength - length;
    // A span longer than the area starts at the area's start; a span of length 200 at 950, in an
    // area from 0 of length 1000, moves to 800.
    return std::max(areaStart, std::min(start, last));
}

} // namespace

WindowFit::Size WindowFit::size(Size wanted, Limits limits, Size area, Margins frame) {
    // A non-positive wanted size falls back to the minimum.
    if (wanted.width <= 0 || wanted.height <= 0) wanted = limits.minimum;
    return {
        fitted(wanted.width, limits.minimum.width, limits.maximum.width, area.width - frame.left - frame.right),
        fitted(wanted.height, limits.minimum.height, limits.maximum.height, area.height - frame.top - frame.bottom)};
}

WindowFit::Rect WindowFit::within(Rect frame, Rect area) {
    return {inside(frame.x, frame.width, area.x, area.width), inside(frame.y, frame.height, area.y, area.height),
            frame.width, frame.height};
}

} // namespace Platform
