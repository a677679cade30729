#pragma once
// The splitter between the tree and the list of the catalogue dialog and the user library, in
// twips (1/1440 inch): the bar is dragged between 2000 from the left and the inner width less 2000
// (the lower bound tested first); the tree ends 140 before the bar, the list starts 60 after it and
// ends 120 before the right edge, and the list's one column is twice the list's width.

namespace Catalogue {

inline constexpr int SplitMargin = 2000;

struct PaneLayout {
    int barLeft = 0;
    int treeWidth = 0;
    int listLeft = 0;
    int listWidth = 0;
    int columnWidth = 0;
};

// The bar's left edge for a wanted one, inside the drag limits.
int ClampBar(int wanted, int innerWidth);
// The panes for the bar at barLeft (taken as it is).
PaneLayout LayoutPanes(int barLeft, int innerWidth);

// Twips and pixels at the screen's logical resolution (dots per inch).
int TwipsToPixels(int twips, double dpi);
int PixelsToTwips(int pixels, double dpi);

} // namespace Catalogue
