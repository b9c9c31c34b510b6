#include "PlatformCore/WindowFit.h"

#include <gtest/gtest.h>

using Platform::WindowFit;

namespace {
constexpr WindowFit::Limits anySize{{0, 0}, {16777215, 16777215}};
} // namespace

TEST(WindowFit, SizeStaysInsideTheAreaLessTheFrame) {
    const struct {
        WindowFit::Size wanted;
        WindowFit::Limits limits;
        WindowFit::Size area;
        WindowFit::Margins frame;
        WindowFit::Size expected;
    } cases[] = {
        // Fits as it is.
        {{1000, 680}, anySize, {1920, 1050}, {1, 30, 1, 1}, {1000, 680}},
        // A 1600 x 1000 screen at scale 2 is 800 x 500 wide: the default shrinks to it, title bar included.
        {{1000, 680}, anySize, {800, 500}, {1, 30, 1, 1}, {798, 469}},
        {{1000, 680}, anySize, {800, 500}, {}, {800, 500}},
        // The content cannot be drawn smaller than its minimum, whatever the screen.
        {{1000, 680}, {{480, 520}, {480, 16777215}}, {800, 500}, {0, 20, 0, 0}, {480, 520}},
        // A fixed width stays fixed; the height is the wanted one.
        {{700, 300}, {{480, 200}, {480, 16777215}}, {1920, 1050}, {}, {480, 300}},
        // A size below the minimum (from an older layout) grows to it.
        {{100, 100}, {{240, 300}, {16777215, 16777215}}, {1920, 1050}, {}, {240, 300}},
        // Nothing wanted: the minimum.
        {{0, 0}, {{320, 240}, {16777215, 16777215}}, {1920, 1050}, {}, {320, 240}},
        // A frame larger than the area leaves no room: the minimum.
        {{500, 500}, {{10, 10}, {16777215, 16777215}}, {40, 40}, {30, 30, 30, 30}, {10, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowFit::size(c.wanted, c.limits, c.area, c.frame), c.expected)
            << c.wanted.width << "x" << c.wanted.height << " in " << c.area.width << "x" << c.area.height;
    }
}

TEST(WindowFit, AFrameMovesTheLeastToLieInsideTheArea) {
    const WindowFit::Rect area{0, 32, 1600, 968}; // a panel along the top
    const struct {
        WindowFit::Rect frame;
        WindowFit::Rect expected;
    } cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},
        // A widget grown rightwards past the edge moves back left, and no further.
        {{1400, 100, 380, 400}, {1220, 100, 380, 400}},
        {{1400, 900, 380, 400}, {1220, 600, 380, 400}},
        // Above or left of the area.
        {{-50, 0, 300, 200}, {0, 32, 300, 200}},
        // Larger than the area: its top-left corner at the area's.
        {{500, 500, 2000, 2000}, {0, 32, 2000, 2000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowFit::within(c.frame, area), c.expected) << c.frame.x << "," << c.frame.y;
    }
}
