// Where a window given a place stands: whole on the screen that holds the most of it, moved in no
// further than that takes.

#include "shell/ScreenPlace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ScreenPlace::Point;
using ScreenPlace::Rect;

// Two screens side by side, the right one lower and with a panel along its top.
const std::vector<Rect> Screens{{0, 0, 1600, 1000}, {1600, 40, 1280, 984}};

struct Case {
    const char* what;
    Point wanted;
    int32_t width;
    int32_t height;
    Point expected;
};

TEST(ScreenPlaceTest, AFrameStandsWholeOnTheScreenThatHoldsMostOfIt) {
    const Case cases[] = {
        {"whole on the first screen already", {100, 200}, 902, 661, {100, 200}},
        {"its bottom below the screen: up by as much", {698, 364}, 902, 661, {698, 339}},
        {"its right edge off the right screen", {2600, 100}, 400, 300, {2480, 100}},
        {"above the right screen's panel", {1700, 0}, 400, 300, {1700, 40}},
        {"across both screens, the first holding more", {1300, 100}, 400, 300, {1200, 100}},
        {"across both screens, the second holding more", {1500, 100}, 400, 300, {1600, 100}},
        {"on no screen at all: onto the first", {5000, -700}, 400, 300, {1200, 0}},
        {"larger than the screen: its top-left corner on it", {-50, -20}, 1800, 1200, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenPlace::KeptOnScreen(c.wanted, c.width, c.height, Screens), c.expected) << c.what;
    EXPECT_EQ(ScreenPlace::KeptOnScreen({5000, 5000}, 10, 10, {}), (Point{5000, 5000})) << "no screen known";
}

} // namespace
