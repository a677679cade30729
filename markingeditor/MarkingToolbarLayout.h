#pragma once
// Where the controls of the editor's format toolbar stand: the widths of the three placeholders
// (button 1 btnFont 4240 twips, button 11 btnMargin 750, button 21 btnLines 1600) and the place of
// each control over its placeholder, from the placeholder's left edge (txtMargin 50 twips in,
// cmbLine 50, cmbLineDistance 750), in pixels at the screen's logical resolution.

#include <cstdint>

namespace MarkingEditorRules {

struct ToolbarPlace {
    int32_t left = 0;
    int32_t width = 0;
    bool operator==(const ToolbarPlace&) const = default;
};

struct FormatToolbarPlaces {
    int32_t fontButton = 0;
    int32_t marginButton = 0;
    int32_t linesButton = 0;
    ToolbarPlace fontName, fontHeight, fontWidth, margin, line, lineDistance;
};

FormatToolbarPlaces FormatToolbarLayout(double dpi);

} // namespace MarkingEditorRules
