#include "data/LabelRows.h"

#include "data/DataState.h"

#include <array>
#include <string_view>

namespace LabelRows {

namespace {

constexpr std::string_view LabelRowsQuery =
    "SELECT Labels.LabelName, Labels.LabelType, ElementLabels.[Left], ElementLabels.[Top], Labels.Width, "
    "Labels.Height, Labels.HCount, Labels.VCount, Labels.HDistance, Labels.VDistance, Labels.Orientation, "
    "Labels.Radius, Labels.FrameType FROM Labels INNER JOIN ElementLabels "
    "ON Labels.LabelName = ElementLabels.LabelName WHERE ElementLabels.ElementName = ? ORDER BY ";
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

constexpr std::string_view SegmentColumns =
    "SELECT BasePlates.BasePlateName, BasePlateSegments.Segment, BasePlateSegments.[Left], "
    "BasePlateSegments.[Top], BasePlateSegments.Width, BasePlateSegments.Height, "
    "BasePlateSegments.VisibleLeft, BasePlateSegments.VisibleTop, BasePlateSegments.VisibleWidth, "
    "BasePlateSegments.VisibleHeight FROM BasePlates INNER JOIN BasePlateSegments "
    "ON BasePlates.BasePlateName = BasePlateSegments.BasePlateName ";
constexpr std::string_view ElementDesignerPlates =
    "INNER JOIN DeviceTypeBasePlates ON BasePlates.BasePlateName = DeviceTypeBasePlates.BasePlateName "
    "WHERE BasePlates.BasePlateType = ? AND BasePlates.Designer <> 0 "
    "AND DeviceTypeBasePlates.DeviceType = 'Plotter A3' ORDER BY BasePlateSegments.Segment";
constexpr std::string_view OtherDesignerPlates =
    "WHERE BasePlates.BasePlateType = ? AND BasePlates.Designer <> 0";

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

Db::Rowset OfElement(const Db::Connection& connection, const std::string& elementName, int32_t orientation) {
    if (orientation < 0 || orientation > 8)
        orientation = 0;
    const std::string query =
        std::string(LabelRowsQuery) + std::string(LabelRowOrders[static_cast<size_t>(orientation)]);
    return connection.Query(query, {elementName});
}

Db::Rowset BasePlateSegments(const std::string& basePlateName) {
    return conDatabase.Query(
        "SELECT Segment, [Left], [Top], Width, Height, VisibleLeft, VisibleTop, VisibleWidth, VisibleHeight "
        "FROM BasePlateSegments WHERE BasePlateName = ? ORDER BY Segment",
        {basePlateName});
}

Db::Rowset DesignerBasePlateSegments(const std::string& basePlateType, bool elementDesigner) {
    const std::string query = std::string(SegmentColumns) +
                              std::string(elementDesigner ? ElementDesignerPlates : OtherDesignerPlates);
    return conDatabase.Query(query, {basePlateType});
}

Db::Rowset CatalogueElementLabels(const std::string& group, const std::string& elementName) {
    return conDatabase.Query(
        "SELECT DISTINCT Elements.ElementName, ElementLabels.LabelName FROM Elements"
        " INNER JOIN ElementLabels ON Elements.ElementName = ElementLabels.ElementName"
        " WHERE Elements.GrpM = ? AND (Elements.ElementName = ? OR TRIM(Elements.ElementName) = ?)",
        {group, elementName, elementName});
}

} // namespace LabelRows
