// The marking editor's place beside its label preview: beside it, below it, or as near as the
// screen allows, never off the screen. The preview's place by the editor: beside it where the screen
// has room, else clear of the controls the operator types into and presses; the rooms clear of them
// that hold the preview as it grows.

#include "markingeditor/EditorPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using MarkingEditorRules::EditorPlace;
using MarkingEditorRules::PreviewKeptClear;
using MarkingEditorRules::PreviewPlace;
using MarkingEditorRules::PreviewPoint;
using MarkingEditorRules::RoomsClearOf;
using MarkingEditorRules::WindowRect;

TEST(EditorPlacementTest, TheEditorStandsClearOfThePreviewWhereTheScreenHasRoom) {
    // The preview at its first-opening place: 20 pixels in, below the main window's menu and toolbars.
    const WindowRect preview{20, 137, 320, 170};
    struct Case {
        const char* what;
        PreviewPoint editor;
        WindowRect screen;
        PreviewPoint expected;
    };
    const Case cases[] = {
        {"beside, tops level", {1000, 800}, {0, 0, 1600, 1000}, {348, 137}},
        {"beside, lifted to stay on the screen", {1000, 900}, {0, 0, 1600, 1000}, {348, 100}},
        {"below on a narrow, tall screen", {1000, 600}, {0, 0, 1280, 1024}, {20, 315}},
        {"below, moved left to stay on the screen", {1200, 600}, {0, 0, 1210, 1024}, {10, 315}},
        {"neither fits: as far right as the screen allows", {1000, 800}, {0, 0, 1280, 900}, {280, 100}},
        {"larger than the screen: its top-left corner stays on it", {1400, 1100}, {0, 0, 1280, 1024}, {0, 0}},
        {"a panel along the screen's top edge", {1000, 960}, {0, 30, 1600, 970}, {348, 40}},
    };
    for (const Case& c : cases) {
        const PreviewPoint place = EditorPlace(preview, c.editor, c.screen);
        EXPECT_EQ(place, c.expected) << c.what << ": " << place.x << "," << place.y;
    }
}

// An editor of 1000x700 at 12,40 on a screen of 1024x768: its line boxes along the top, the status
// line and the buttons along the bottom, the grid between them.
const WindowRect Screen1024{0, 0, 1024, 768};
const WindowRect Editor1024{12, 40, 1000, 700};
const WindowRect Apply{800, 690, 90, 30};
const WindowRect Cancel{900, 690, 90, 30};
const WindowRect Status{400, 660, 380, 60};
const WindowRect Lines{30, 120, 600, 150};
const WindowRect Controls[] = {Apply, Cancel, Status, Lines};

bool Covers(const WindowRect& a, const WindowRect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

TEST(EditorPlacementTest, ThePreviewStandsBesideTheEditorWhereTheScreenHasRoomElseClearOfItsControls) {
    struct Case {
        const char* what;
        WindowRect wanted;
        WindowRect editor;
        WindowRect screen;
        WindowRect expected;
    };
    const Case cases[] = {
        {"clear of the editor: where it is wanted",
         {20, 137, 222, 172},
         {250, 137, 1000, 700},
         {0, 0, 1920, 1080},
         {20, 137, 222, 172}},
        {"over the editor, room on its right",
         {300, 200, 222, 172},
         {20, 137, 1000, 700},
         {0, 0, 1600, 1000},
         {1028, 200, 222, 172}},
        {"over the editor, room on its left only",
         {700, 300, 222, 172},
         {400, 100, 1000, 800},
         {0, 0, 1600, 1000},
         {170, 300, 222, 172}},
        {"room below it", {100, 100, 300, 150}, {20, 30, 1000, 600}, {0, 0, 1280, 800}, {100, 638, 300, 150}},
        {"no room beside: over the grid, between the line boxes and the status line",
         {20, 137, 222, 172},
         Editor1024,
         Screen1024,
         {20, 270, 222, 172}},
        {"left at the bottom right: up clear of the buttons and the status line",
         {690, 591, 422, 272},
         Editor1024,
         Screen1024,
         {602, 388, 422, 272}},
    };
    for (const Case& c : cases) {
        const WindowRect place = PreviewPlace(c.wanted, c.editor, Controls, c.screen);
        EXPECT_EQ(place, c.expected) << c.what << ": " << place.left << "," << place.top;
    }
}

TEST(EditorPlacementTest, APreviewMovedOrGrownStaysOnTheScreenAndGivesUpTheLeastImportantControlsFirst) {
    // Grown at 20,137 past the screen's right edge and over the line boxes.
    const WindowRect grown = PreviewKeptClear({20, 137, 1100, 300}, Controls, Screen1024);
    EXPECT_EQ(grown.width, 1100);
    EXPECT_EQ(grown.left, 0) << "wider than the screen: its left edge stays on it";
    EXPECT_FALSE(Covers(grown, Apply) || Covers(grown, Cancel));

    // Too high for any place clear of the line boxes and the status line: it still leaves Apply and
    // Cancel clear.
    const WindowRect tall = PreviewKeptClear({300, 50, 450, 700}, Controls, Screen1024);
    EXPECT_TRUE(Covers(tall, Lines));
    EXPECT_FALSE(Covers(tall, Apply) || Covers(tall, Cancel)) << tall.left << "," << tall.top;
    EXPECT_EQ(tall.top, 50);
    EXPECT_EQ(tall.left, 300) << "clear of them where it was wanted";

    // Clear already: it stays where the operator left it.
    EXPECT_EQ(PreviewKeptClear({650, 300, 200, 150}, Controls, Screen1024), (WindowRect{650, 300, 200, 150}));
}

// A frame fits one of the rooms exactly when some place on the screen holds it clear of every
// control: each room is as wide and as high as the space between the controls allows, to the pixel.
TEST(EditorPlacementTest, TheRoomsClearOfTheControlsHoldEveryFrameThatFitsBetweenThem) {
    const std::vector<PreviewPoint> rooms = RoomsClearOf(Controls, Screen1024);
    struct Case {
        const char* what;
        PreviewPoint frame;
        bool fits;
    };
    const Case cases[] = {
        {"left of the status line, below the line boxes", {400, 498}, true},
        {"a pixel wider and higher", {401, 499}, false},
        {"across the screen between the line boxes and the status line", {1024, 390}, true},
        {"a pixel higher", {1024, 391}, false},
        {"right of the line boxes, down to the status line", {394, 660}, true},
        {"a pixel wider and higher", {395, 661}, false},
        {"right of the status line, down to Apply and Cancel", {244, 690}, true},
        {"a pixel wider, down past the status line's top", {245, 661}, false},
        {"the strip right of Cancel", {34, 768}, true},
        {"a pixel wider", {35, 768}, false},
    };
    for (const Case& c : cases) {
        const bool inRoom = std::any_of(rooms.begin(), rooms.end(), [&](PreviewPoint room) {
            return room.x >= c.frame.x && room.y >= c.frame.y;
        });
        EXPECT_EQ(inRoom, c.fits) << c.what;
        const WindowRect kept = PreviewKeptClear({0, 0, c.frame.x, c.frame.y}, Controls, Screen1024);
        const bool clear = std::none_of(std::begin(Controls), std::end(Controls),
                                        [&](const WindowRect& control) { return Covers(kept, control); });
        EXPECT_EQ(clear, c.fits) << c.what << ": kept at " << kept.left << "," << kept.top;
    }
    // No control: the whole screen.
    EXPECT_EQ(RoomsClearOf({}, Screen1024), (std::vector<PreviewPoint>{{1024, 768}}));
}

} // namespace
