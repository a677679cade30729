/*
 * Checks the surface that logs calls instead of being judged by its pixels: what a logged call
 * holds, what the report on leftover objects says, and where pixel reads come from.
 */
#include "platform/gdi/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingSurfaceTest, LogsCallsWithTheObjectsInEffect) {
    Gdi::RecordingSurface surface(100, 50);
    const Gdi::Handle pen = surface.CreatePen(Gdi::kSolidPen, 3, 0x0000FF);
    const Gdi::Handle own = surface.SelectObject(pen);
    surface.Rectangle(1, 2, 3, 4);
    surface.SelectObject(own);
    surface.DeleteObject(pen);
    // Read after the pen was deselected and deleted, so a logged call has to keep the pen's data
    // as it was when drawing, not look it up by handle.
    const auto rectangles = surface.CallsNamed("Rectangle");
    ASSERT_EQ(rectangles.size(), 1U);
    EXPECT_EQ(rectangles[0].args, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(rectangles[0].pen.width, 3);
    EXPECT_EQ(rectangles[0].pen.color, 0x0000FFU);
    EXPECT_EQ(surface.LeftOver(), "");
}

TEST(RecordingSurfaceTest, ReportsObjectsLeftSelectedOrUndeleted) {
    Gdi::RecordingSurface surface;
    // Never selected and never deleted, while the pen below is also left selected.
    surface.CreateSolidBrush(1);
    surface.SelectObject(surface.CreatePen(Gdi::kSolidPen, 1, 2));
    const std::string report = surface.LeftOver();
    EXPECT_NE(report.find("brush"), std::string::npos);
    EXPECT_NE(report.find("pen"), std::string::npos);
    EXPECT_NE(report.find("still selected"), std::string::npos);
}

TEST(RecordingSurfaceTest, GetPixelAnswersFromTheScriptInsideOnly) {
    Gdi::RecordingSurface surface(10, 10);
    surface.pixelScript = [](int32_t x, int32_t) { return x == 3 ? 0U : 7U; };
    EXPECT_EQ(surface.GetPixel(3, 3), 0U);
    EXPECT_EQ(surface.GetPixel(4, 3), 7U);
    // The script would answer 7 here, but column 10 is outside a width of 10, so the bounds win.
    EXPECT_EQ(surface.GetPixel(10, 3), Gdi::kInvalidColor);
}

} // namespace
