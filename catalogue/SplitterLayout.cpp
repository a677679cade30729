/*
 * Places two panes around a movable bar by fixed gaps, and converts between twips and pixels.
 */
#include "catalogue/SplitterLayout.h"

#include <cmath>

namespace Catalogue {

namespace {

constexpr int TwipsPerInch = 1440;
constexpr int TreeGap = 140;
constexpr int ListGap = 60;
constexpr int RightMargin = 120;

} // namespace

int ClampBar(int wanted, int innerWidth) {
    if (wanted < SplitMargin)
        return SplitMargin;
    if (wanted > innerWidth - SplitMargin)
        return innerWidth - SplitMargin;
    return wanted;
}

// For a bar at 3000 in an inner width of 9000 the tree is 2860 wide, the list starts at 3060 and
// is 5820 wide, and its column is 11640.
PaneLayout LayoutPanes(int barLeft, int innerWidth) {
    PaneLayout layout;
    layout.barLeft = barLeft;
    layout.treeWidth = barLeft - TreeGap;
    layout.listLeft = barLeft + ListGap;
    layout.listWidth = innerWidth - layout.listLeft - RightMargin;
    layout.columnWidth = 2 * layout.listWidth;
    return layout;
}

int TwipsToPixels(int twips, double dpi) {
    // Rounded to the nearest: at 96 dpi 100 twips are 6.67, so 7 pixels, which convert back to 105
    // twips.
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

int PixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * TwipsPerInch / dpi));
}

} // namespace Catalogue
