// Where the element designer opens: beside the main window where the screen has room, else in its
// lower right corner, and always whole on the screen.

#include "designers/element/DesignerPlacement.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::OpeningPosition;
using ElementDesigner::ScreenPoint;
using ElementDesigner::ScreenRect;

TEST(DesignerPlacement, BesideTheMainWindowElseInItsLowerRightCornerAndWholeOnTheScreen) {
    const struct {
        const char* what;
        ScreenRect mainWindow;
        ScreenRect screen;
        ScreenPoint expected;
    } cases[] = {
        {"room right of the main window", {0, 0, 1600, 900}, {0, 0, 2560, 1400}, {1600, 0}},
        {"a maximised main window", {0, 0, 1600, 900}, {0, 0, 1600, 900}, {700, 280}},
        {"a main window partly off the screen", {-100, -50, 1800, 1000}, {0, 0, 1600, 900}, {700, 280}},
        {"a second screen right of the first", {1920, 0, 1000, 800}, {1920, 0, 1920, 1080}, {2920, 0}},
        {"a screen smaller than the designer", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpeningPosition(c.mainWindow, 900, 620, c.screen), c.expected) << c.what;
}

} // namespace
