#pragma once
// The layout of one label while a layout editor is open: every component once, relative to the
// first tag's top-left corner, in hundredths of a millimetre. The canvas fields are screen pixels
// of the editor's drawing surface; they are never saved but travel with the record into the
// designer undo history. It belongs to the layout editors; it lives here because the data access
// stores layouts in the user library and the model's designer undo history keeps them.
//
// The drillings editor names some fields apart; they are these:
//   ViewLeft = FrameLeft, InnerLeft = AreaLeft, HalfInnerWidth = AreaRadiusX,
//   CenterXPixel = GridCenterX, GridColumns = GridStepsX,
//   a drilling's DrillingType = its LayoutComponent's FrameType.

#include "data/ProjectRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An item of Markings, Shapes, Separators or Drillings. For a separator (Left, Top) and
// (Right, Bottom) are its end points.
struct LayoutComponent {
    Flag Selected = FlagFalse;
    int16_t FrameType = 0;   // shapes: 0 rectangle, -1 ellipse; drillings: the drilling kind
    int32_t FrameShape = -1; // markings: index in Shapes of the framing rectangle; -1 none
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const LayoutComponent&) const = default;
};

// A text area on a ring segment; angles in the editor's convention (database angle + 90).
struct LayoutRadialMarking {
    Flag Selected = FlagFalse;
    int32_t DegreesBegin = 0;
    int32_t DegreesEnd = 0;
    int32_t InnerRadius = 0;
    int32_t OuterRadius = 0;
    bool operator==(const LayoutRadialMarking&) const = default;
};

struct LayoutPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const LayoutPoint&) const = default;
};

constexpr int LayoutOutlinePointCount = 24;

struct LabelLayout {
    std::string LabelName;
    Flag DesignerBasePlate = FlagFalse;
    Flag HasMarkings = FlagFalse;
    Flag HasRadialMarkings = FlagFalse;
    Flag HasShapes = FlagFalse;
    Flag HasSeparators = FlagFalse;
    Flag HasDrillings = FlagFalse;
    int16_t FrameType = 0; // 0 rectangle, -1 round, 1 arched
    float FrameRadius = 0;
    float FrameLeft = 0;
    float FrameTop = 0;
    float FrameRight = 0;
    float FrameBottom = 0;
    float AreaLeft = 0;
    float AreaTop = 0;
    float AreaRight = 0;
    float AreaBottom = 0;
    float LabelWidth = 0;
    float LabelHeight = 0;
    float CenterX = 0;
    float CenterY = 0;
    float AreaRadiusX = 0;
    float AreaRadiusY = 0;
    int32_t GridCenterX = 0;
    int32_t GridCenterY = 0;
    int32_t GridLeft = 0;
    int32_t GridTop = 0;
    int32_t GridStepsX = 0;
    int32_t GridStepsY = 0;
    std::array<LayoutPoint, LayoutOutlinePointCount> OutlinePoints{};
    std::vector<LayoutComponent> Markings;
    std::vector<LayoutRadialMarking> RadialMarkings;
    std::vector<LayoutComponent> Shapes;
    std::vector<LayoutComponent> Separators;
    std::vector<LayoutComponent> Drillings;
    bool operator==(const LabelLayout&) const = default;
};
