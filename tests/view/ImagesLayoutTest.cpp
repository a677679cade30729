/*
 * Checks the pure arithmetic that fits a picture into a marking area: scale to the tighter side,
 * place by alignment, then mirror. A table of cases feeds ComputeLayout, which reads the area from
 * the record and writes its results back into it.
 */
#include "view/ImagesLayout.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: area, picture size, alignment and mirror flags go in, the remaining
// numbers are expected back. fits is 1 when the height limits the picture or the ratios are equal,
// and 0 when the width does.
struct LayoutCase {
    const char* what;
    int32_t areaWidth, areaHeight, pictureWidth, pictureHeight, alignment;
    bool upsideDown, leftRight;
    int32_t fits, offsetX, offsetY, width, height;
};

TEST(ImagesLayout, ScalesAlignsAndMirrors) {
    // Mirroring adds the size to the offset and negates the size: centred at 5000 with width 10000
    // becomes 15000 and -10000. Halves round to the even number, so free width 1 gives 0 and 3
    // gives 2.
    const LayoutCase cases[] = {
        {"room across, centre", 20000, 10000, 100, 100, 2, false, false, 1, 5000, 0, 10000, 10000},
        {"room across, right", 20000, 10000, 100, 100, 1, false, false, 1, 10000, 0, 10000, 10000},
        {"room across, left", 20000, 10000, 100, 100, 0, false, false, 1, 0, 0, 10000, 10000},
        {"left-right mirrored, left", 20000, 10000, 100, 100, 0, false, true, 1, 10000, 0, -10000, 10000},
        {"left-right mirrored, centre", 20000, 10000, 100, 100, 2, false, true, 1, 15000, 0, -10000, 10000},
        {"room up and down, bottom", 10000, 20000, 100, 100, 0, false, false, 0, 0, 10000, 10000, 10000},
        {"room up and down, top", 10000, 20000, 100, 100, 1, false, false, 0, 0, 0, 10000, 10000},
        {"upside down, bottom", 10000, 20000, 100, 100, 0, true, false, 0, 0, 20000, 10000, -10000},
        {"upside down, room across", 20000, 10000, 100, 100, 2, true, false, 1, 5000, 10000, 10000, -10000},
        {"equal ratios, 0", 10000, 5000, 200, 100, 0, false, false, 1, 0, 0, 10000, 5000},
        {"equal ratios, 1", 10000, 5000, 200, 100, 1, false, false, 1, 0, 0, 10000, 5000},
        {"equal ratios, 2", 10000, 5000, 200, 100, 2, false, false, 1, 0, 0, 10000, 5000},
        {"free width 1 centres at 0", 11, 10, 1, 1, 2, false, false, 1, 0, 0, 10, 10},
        {"free width 3 centres at 2", 13, 10, 1, 1, 2, false, false, 1, 2, 0, 10, 10},
    };
    for (const LayoutCase& c : cases) {
        PictureLayoutRecord layout;
        layout.AreaWidth = c.areaWidth;
        layout.AreaHeight = c.areaHeight;
        Images::ComputeLayout(layout, c.pictureWidth, c.pictureHeight, c.alignment, c.upsideDown,
                              c.leftRight);
        EXPECT_EQ(layout.FitsHeight, c.fits) << c.what;
        EXPECT_EQ(layout.OffsetX, c.offsetX) << c.what;
        EXPECT_EQ(layout.OffsetY, c.offsetY) << c.what;
        EXPECT_EQ(layout.Width, c.width) << c.what;
        EXPECT_EQ(layout.Height, c.height) << c.what;
    }
}

TEST(ImagesLayout, APictureWithoutSizeIsAnError) {
    // A width of 0 gives no ratio to scale by, so an exception is expected instead of a layout.
    PictureLayoutRecord layout{1000, 1000};
    EXPECT_THROW(Images::ComputeLayout(layout, 0, 10, 2, false, false), std::exception);
}

} // namespace
