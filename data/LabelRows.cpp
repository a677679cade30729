/*
 * Reads the parts of a label, the labels placed on an element and the segments of base plates. The
 * part readers pass raw rowsets through from the connection they are given, while OfElement and
 * the two segment readers turn rows into structs by column position. The column order of each
 * SELECT is therefore tied to the field order of its struct, and the two must change together. The
 * base plate readers and CatalogueElementLabels use conDatabase whatever connection the other
 * calls were given.
 */
#include "data/LabelRows.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"

#include <array>
#include <string_view>

namespace LabelRows {

namespace {

// The thirteen columns stand in the field order of ElementLabel, with Left and Top taken from
// ElementLabels because they belong to the placement. The text ends in an open ORDER BY, so it is
// a valid statement only once an entry of LabelRowOrders is appended.
constexpr std::string_view LabelRowsQuery =
    "SELECT Labels.LabelName, Labels.LabelType, ElementLabels.[Left], ElementLabels.[Top], Labels.Width, "
    "Labels.Height, Labels.HCount, Labels.VCount, Labels.HDistance, Labels.VDistance, Labels.Orientation, "
    "Labels.Radius, Labels.FrameType FROM Labels INNER JOIN ElementLabels "
    "ON Labels.LabelName = ElementLabels.LabelName WHERE ElementLabels.ElementName = ? ORDER BY ";
// Indexed by orientation, with entry 0 as the plain order. Orientation 1 goes through the
// placements by rising Top and, within the same Top, by rising Left; orientation 3 also takes
// rising Top but starts each row at the largest Left.
constexpr std::array<std::string_view, 9> LabelRowOrders{
    "ElementLabels.[Left], ElementLabels.[Top]",
    "ElementLabels.[Top], ElementLabels.[Left]",
    "ElementLabels.[Left], ElementLabels.[Top]",
    "ElementLabels.[Top], ElementLabels.[Left] DESC",
    "ElementLabels.[Left], ElementLabels.[Top] DESC",
    "ElementLabels.[Top] DESC, ElementLabels.[Left]",
    "ElementLabels.[Left], ElementLabels.[Top] DESC",
    "ElementLabels.[Top] DESC, ElementLabels.[Left] DESC",
    "ElementLabels.[Left] DESC, ElementLabels.[Top] DESC",
};

// BasePlateName comes first and the nine segment columns follow, which is why
// DesignerBasePlateSegments reads its segments from column 1. The trailing space separates the
// text from the tail appended to it.
constexpr std::string_view SegmentColumns =
    "SELECT BasePlates.BasePlateName, BasePlateSegments.Segment, BasePlateSegments.[Left], "
    "BasePlateSegments.[Top], BasePlateSegments.Width, BasePlateSegments.Height, "
    "BasePlateSegments.VisibleLeft, BasePlateSegments.VisibleTop, BasePlateSegments.VisibleWidth, "
    "BasePlateSegments.VisibleHeight FROM BasePlates INNER JOIN BasePlateSegments "
    "ON BasePlates.BasePlateName = BasePlateSegments.BasePlateName ";
// The extra join keeps only plates that DeviceTypeBasePlates lists for the device type, so a
// designer plate without such a row is not found for the element designers.
constexpr std::string_view ElementDesignerPlates =
    "INNER JOIN DeviceTypeBasePlates ON BasePlates.BasePlateName = DeviceTypeBasePlates.BasePlateName "
    "WHERE BasePlates.BasePlateType = ? AND BasePlates.Designer <> 0 "
    "AND DeviceTypeBasePlates.DeviceType = 'Plotter A3' ORDER BY BasePlateSegments.Segment";
constexpr std::string_view OtherDesignerPlates =
    "WHERE BasePlates.BasePlateType = ? AND BasePlates.Designer <> 0";

int32_t Int(const Db::Rowset::Row& row, std::size_t field) {
    return Db::ToInt32(row[field]);
}

// Reads the field as 32 bits first and then narrows it through CheckedMath, so a value such as
// 40000 is not silently wrapped into a negative count.
int16_t Short(const Db::Rowset::Row& row, std::size_t field) {
    return CheckedMath::To16(Int(row, field));
}

// The segment of a row whose columns from first on are those of BasePlateSegments.
PlateSegment SegmentOf(const Db::Rowset::Row& row, std::size_t first) {
    // Takes nine consecutive fields in the order PlateSegment declares them. The caller passes the
    // position of Segment: 0 when the query starts with it, 1 when the plate name stands before
    // it.
    return {Int(row, first),     Int(row, first + 1), Int(row, first + 2),
            Int(row, first + 3), Int(row, first + 4), Int(row, first + 5),
            Int(row, first + 6), Int(row, first + 7), Int(row, first + 8)};
}

} // namespace

Db::Rowset Markings(const Db::Connection& connection, const std::string& labelName) {
    return connection.Query(
        "SELECT MarkingNo, [Left], [Top], Width, Height FROM Markings WHERE LabelName = ? ORDER BY MarkingNo",
        {labelName});
}

Db::Rowset RadialMarkings(const Db::Connection& connection, const std::string& labelName) {
    return connection.Query("SELECT MarkingNo, CenterX, CenterY, InnerRadius, OuterRadius, DegreesBegin, "
                            "DegreesEnd FROM RadialMarkings WHERE LabelName = ? ORDER BY MarkingNo",
                            {labelName});
}

Db::Rowset Shapes(const Db::Connection& connection, const std::string& labelName) {
    return connection.Query(
        "SELECT [Left], [Top], Width, Height, FrameType FROM Shapes WHERE LabelName = ? ORDER BY ShapeNo",
        {labelName});
}

Db::Rowset Separators(const Db::Connection& connection, const std::string& labelName) {
    return connection.Query(
        "SELECT [Left], [Top], [Right], [Bottom] FROM Separators WHERE LabelName = ? ORDER BY SeparatorNo",
        {labelName});
}

Db::Rowset Drillings(const Db::Connection& connection, const std::string& labelName) {
    return connection.Query(
        "SELECT [Left], [Top], Width, Height, FrameType FROM Drillings WHERE LabelName = ? "
        "ORDER BY DrillingNo",
        {labelName});
}

std::vector<ElementLabel> OfElement(const Db::Connection& connection, const std::string& elementName,
                                    int32_t orientation) {
    // Must come before the cast to size_t below, where -1 would become a huge index. With nine
    // orders the valid indexes are 0 to 8, so both -1 and 9 end up as 0.
    if (orientation < 0 || orientation > 8)
        orientation = 0;
    // Only constant text is joined here; the orientation merely picks an entry, and the element
    // name stays a bound parameter.
    const std::string query =
        std::string(LabelRowsQuery) + std::string(LabelRowOrders[static_cast<size_t>(orientation)]);
    const Db::Rowset rows = connection.Query(query, {elementName});
    std::vector<ElementLabel> labels;
    labels.reserve(rows.RecordCount());
    for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
        const Db::Rowset::Row& row = rows[r];
        // Positional, following LabelRowsQuery: fields 6, 7, 10 and 12 (HCount, VCount,
        // Orientation, FrameType) are the 16-bit ones and go through Short.
        labels.push_back({Db::ToText(row[0]), Db::ToText(row[1]), Int(row, 2), Int(row, 3), Int(row, 4),
                          Int(row, 5), Short(row, 6), Short(row, 7), Int(row, 8), Int(row, 9), Short(row, 10),
                          Int(row, 11), Short(row, 12)});
    }
    return labels;
}

std::vector<PlateSegment> SegmentsOfBasePlate(const std::string& basePlateName) {
    const Db::Rowset rows = conDatabase.Query(
        "SELECT Segment, [Left], [Top], Width, Height, VisibleLeft, VisibleTop, VisibleWidth, VisibleHeight "
        "FROM BasePlateSegments WHERE BasePlateName = ? ORDER BY Segment",
        {basePlateName});
    std::vector<PlateSegment> segments;
    segments.reserve(rows.RecordCount());
    for (std::size_t r = 0; r < rows.RecordCount(); ++r)
        segments.push_back(SegmentOf(rows[r], 0));
    return segments;
}

DesignerBasePlate DesignerBasePlateSegments(const std::string& basePlateType, bool elementDesigner) {
    const std::string query = std::string(SegmentColumns) +
                              std::string(elementDesigner ? ElementDesignerPlates : OtherDesignerPlates);
    const Db::Rowset rows = conDatabase.Query(query, {basePlateType});
    DesignerBasePlate plate;
    // At(0, 0) needs a row. When no plate fits, the result keeps an empty name and an empty
    // segment list.
    if (!rows.Empty())
        plate.BasePlateName = Db::ToText(rows.At(0, 0));
    for (std::size_t r = 0; r < rows.RecordCount(); ++r)
        plate.Segments.push_back(SegmentOf(rows[r], 1));
    return plate;
}

Db::Rowset CatalogueElementLabels(const std::string& group, const std::string& elementName) {
    // TRIM applies to the stored name alone: a stored " AB " is found by "AB", while a caller that
    // passes the blanks as well still matches through the plain comparison. The inner join leaves
    // out an element without labels, so an empty result does not prove that the element is
    // missing.
    return conDatabase.Query(
        "SELECT DISTINCT Elements.ElementName, ElementLabels.LabelName FROM Elements"
        " INNER JOIN ElementLabels ON Elements.ElementName = ElementLabels.ElementName"
        " WHERE Elements.GrpM = ? AND (Elements.ElementName = ? OR TRIM(Elements.ElementName) = ?)",
        {group, elementName, elementName});
}

} // namespace LabelRows
