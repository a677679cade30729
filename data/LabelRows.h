#pragma once
// The rows of a label's parts and of an element's labels and base plates, from the catalogue
// (conDatabase) or the user file (conUser) as the caller chooses. Every value reaches SQL as a bound
// parameter; each reader names the columns it returns, in that order.

#include "platform/db/DbConnection.h"
#include "platform/db/DbRowset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LabelRows {

// MarkingNo, Left, Top, Width, Height of the label's markings, by MarkingNo.
Db::Rowset Markings(const Db::Connection& connection, const std::string& labelName);
// MarkingNo, CenterX, CenterY, InnerRadius, OuterRadius, DegreesBegin, DegreesEnd of the label's
// radial markings, by MarkingNo.
Db::Rowset RadialMarkings(const Db::Connection& connection, const std::string& labelName);
// Left, Top, Width, Height, FrameType of the label's shapes, by ShapeNo.
Db::Rowset Shapes(const Db::Connection& connection, const std::string& labelName);
// Left, Top, Right, Bottom of the label's separators, by SeparatorNo.
Db::Rowset Separators(const Db::Connection& connection, const std::string& labelName);
// Left, Top, Width, Height, FrameType of the label's drillings, by DrillingNo.
Db::Rowset Drillings(const Db::Connection& connection, const std::string& labelName);

// One label placed on an element: the label's row of Labels with the placement's Left and Top of
// ElementLabels. Micrometres; a 16-bit field outside its type is an overflow error.
struct ElementLabel {
    std::string LabelName;
    std::string LabelType;
    int32_t Left = 0; // of the placement on the element
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int16_t HCount = 0;
    int16_t VCount = 0;
    int32_t HDistance = 0;
    int32_t VDistance = 0;
    int16_t Orientation = 0;
    int32_t Radius = 0;
    int16_t FrameType = 0;
};

// The labels placed on the element. The orientation (1 to 8, 0 for the plain order) chooses the
// order of the placements; outside 0 to 8 it is 0.
std::vector<ElementLabel> OfElement(const Db::Connection& connection, const std::string& elementName,
                                    int32_t orientation);

// One segment of a base plate (a row of BasePlateSegments): its number from 1, its area and its
// visible area, micrometres.
struct PlateSegment {
    int32_t Segment = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t VisibleLeft = 0;
    int32_t VisibleTop = 0;
    int32_t VisibleWidth = 0;
    int32_t VisibleHeight = 0;
};

// The catalogue base plate's segments, by Segment.
std::vector<PlateSegment> SegmentsOfBasePlate(const std::string& basePlateName);

// A designer base plate: its name and its segments.
struct DesignerBasePlate {
    std::string BasePlateName; // of the first segment's row
    std::vector<PlateSegment> Segments;
};
// The segments of the catalogue's designer base plates of the type, by Segment; for the element
// designers only the plates of "Plotter A3", which they build for plotters and engravers alike.
DesignerBasePlate DesignerBasePlateSegments(const std::string& basePlateType, bool elementDesigner);

// ElementName, LabelName of the group's catalogue element of that name (or of that name once trimmed)
// and of its labels, each pair once.
Db::Rowset CatalogueElementLabels(const std::string& group, const std::string& elementName);

} // namespace LabelRows
