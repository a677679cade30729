// The marking editor's place beside its label preview: beside it, below it, or as near as the
// screen allows, never off the screen.

#include "markingeditor/EditorPlacement.h"

#include <gtest/gtest.h>

namespace {

using MarkingEditorRules::EditorPlace;
using MarkingEditorRules::PreviewPoint;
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

} // namespace
