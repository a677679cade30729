#pragma once
// The rows of a label's parts and of an element's labels and base plates, from the catalogue
// (conDatabase) or the user file (conUser) as the caller chooses. Every value reaches SQL as a bound
// parameter; each reader names the columns it returns, in that order.

#include "platform/db/DbConnection.h"
#include "platform/db/DbRowset.h"

#include <cstdint>
#include <string>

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

// LabelName, LabelType, Left and Top of the placement, Width, Height, HCount, VCount, HDistance,
// VDistance, Orientation, Radius, FrameType of each label placed on the element. The orientation
// (1 to 8, 0 for the plain order) chooses the order of the placements; outside 0 to 8 it is 0.
Db::Rowset OfElement(const Db::Connection& connection, const std::string& elementName, int32_t orientation);

// Segment, Left, Top, Width, Height, VisibleLeft, VisibleTop, VisibleWidth, VisibleHeight of the
// catalogue base plate's segments, by Segment.
Db::Rowset BasePlateSegments(const std::string& basePlateName);

// BasePlateName, then the columns of BasePlateSegments, of the catalogue's designer base plates of
// the type, by Segment; for the element designers only the plates of "Plotter A3", which they build
// for plotters and engravers alike.
Db::Rowset DesignerBasePlateSegments(const std::string& basePlateType, bool elementDesigner);

// ElementName, LabelName of the group's catalogue element of that name (or of that name once trimmed)
// and of its labels, each pair once.
Db::Rowset CatalogueElementLabels(const std::string& group, const std::string& elementName);

} // namespace LabelRows
