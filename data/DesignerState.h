#pragma once
// The kinds of the open designer's state that the data access reads while it stores a user element:
// which designer is open, the design area of the chosen support plate, and the label group being
// stored. The state itself stands in data/DataState.h; the designers set it, and it lives in the data
// layer so that the data access needs no designer.

#include <cstdint>
#include <string>
#include <vector>

// Which designer is open; set by the command that opens it.
enum DesignerKindValue : int32_t {
    DesignerNone = 0,
    DesignerPlotterElement = 1,
    DesignerEngraverElement = 2,
    DesignerSheet = 4,
    DesignerEndless = 8,
};

// Whether a designer kind is the engraver's element designer.
inline bool IsEngraverDesigner(int32_t designerKind) {
    return designerKind == DesignerEngraverElement;
}
// Whether the open designer is (DataState.cpp).
bool IsEngraverDesigner();

// The design area of a support plate; its offsets are added to every stored placement. Micrometres.
struct DesignRect {
    int32_t LeftOffset = 0; // from a segment's left and top edge
    int32_t TopOffset = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t VScale = 0; // from one design area to the next one below
    int32_t VCount = 0; // design areas one below the other
};

// One label group of a designer; lengths in micrometres. A strip carries the element name as its
// LabelName, "Strip" as its LabelType and the lengths of its sections.
struct LabelGroupParameter {
    std::string LabelName;
    std::string LabelType;
    int32_t Width = 0;
    int32_t Height = 0;
    int16_t HCount = 0;
    int16_t VCount = 0;
    int32_t HDistance = 0;
    int32_t VDistance = 0;
    int16_t Orientation = 0;
    int16_t Rotation = 0;
    int32_t Radius = 0;
    int16_t FrameType = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    std::vector<int32_t> Sections;
};
