/*
 * Turns fixed widths and offsets in twips into pixels at the given dpi. Each left edge and each
 * width is converted on its own, so a control's right edge is the sum of two converted values.
 */
#include "markingeditor/MarkingToolbarLayout.h"

#include "catalogue/SplitterLayout.h"

namespace MarkingEditorRules {

FormatToolbarPlaces FormatToolbarLayout(double dpi) {
    const auto px = [dpi](int twips) { return Catalogue::TwipsToPixels(twips, dpi); };
    const auto place = [&](int left, int width) { return ToolbarPlace{px(left), px(width)}; };
    FormatToolbarPlaces places;
    places.fontButton = px(4240);
    places.marginButton = px(750);
    places.linesButton = px(1600);
    places.fontName = place(0, 2300);
    places.fontHeight = place(2350, 900);
    places.fontWidth = place(3300, 900);
    places.margin = place(50, 650);
    places.line = place(50, 650);
    places.lineDistance = place(750, 800);
    return places;
}

} // namespace MarkingEditorRules
