/*
 * Builds the label calibration's SQL statements and hands them, with their values, to a
 * connection. Placements and label sizes go through the connection the caller passes, start
 * offsets and scale factors through conUser. A placement is found by element name, label name,
 * left and top together, in ElementLabels as in StartOffsets, so a Placement must carry the
 * position stored at that moment.
 */
#include "data/CalibrationRows.h"

#include "data/DataState.h"

namespace CalibrationRows {

Db::Rowset LabelPlacements(const Db::Connection& connection, const std::string& elementName,
                           const std::string& labelName) {
    // Width to VDistance stand without a table name, so they must exist in just one of the joined
    // tables. Placements at (0, 0), (0, 500) and (300, 0) come back as (300, 0), (0, 500), (0, 0).
    return connection.Query(
        "SELECT ElementLabels.[Left], ElementLabels.[Top], Width, Height, HCount, VCount, HDistance, "
        "VDistance "
        "FROM Labels INNER JOIN ElementLabels ON Labels.LabelName = ElementLabels.LabelName "
        "WHERE ElementLabels.ElementName = ? AND ElementLabels.LabelName = ? "
        "ORDER BY ElementLabels.[Left] DESC, ElementLabels.[Top] DESC",
        {elementName, labelName});
}

void MovePlacement(Db::Connection& connection, const Placement& placement, int32_t left, int32_t top) {
    // The new position fills the first two question marks, the old one the last two. An offset in
    // StartOffsets stays under the old position.
    connection.Execute(
        "UPDATE ElementLabels SET [Left] = ?, [Top] = ? WHERE ElementName = ? AND LabelName = ? "
        "AND [Left] = ? AND [Top] = ?",
        {left, top, placement.elementName, placement.labelName, placement.left, placement.top});
}

void ResizeLabel(Db::Connection& connection, const std::string& labelName, int32_t width, int32_t height,
                 int32_t hDistance, int32_t vDistance) {
    // The condition is the label name alone, so the new size holds wherever this connection's
    // elements place the label.
    connection.Execute(
        "UPDATE Labels SET Width = ?, Height = ?, HDistance = ?, VDistance = ? WHERE LabelName = ?",
        {width, height, hDistance, vDistance, labelName});
}

Db::Rowset StartOffset(const Placement& placement) {
    return conUser.Query("SELECT LeftOffset, TopOffset FROM StartOffsets WHERE ElementName = ? AND "
                         "LabelName = ? AND [Left] = ? "
                         "AND [Top] = ?",
                         {placement.elementName, placement.labelName, placement.left, placement.top});
}

void DeleteStartOffset(const Placement& placement) {
    conUser.Execute(
        "DELETE FROM StartOffsets WHERE ElementName = ? AND LabelName = ? AND [Left] = ? AND [Top] = ?",
        {placement.elementName, placement.labelName, placement.left, placement.top});
}

// Adds a row without looking for an existing one; to replace an offset, DeleteStartOffset runs
// first with the same placement.
void InsertStartOffset(const Placement& placement, int32_t leftOffset, int32_t topOffset) {
    conUser.Execute(
        "INSERT INTO StartOffsets (ElementName, LabelName, [Left], [Top], LeftOffset, TopOffset) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {placement.elementName, placement.labelName, placement.left, placement.top, leftOffset, topOffset});
}

Db::Rowset ScaleFactors(const std::string& labelName) {
    return conUser.Query(
        "SELECT GrpFactorX, GrpFactorY, LblFactorX, LblFactorY FROM ScaleFactors WHERE LabelName = ?",
        {labelName});
}

void DeleteScaleFactors(const std::string& labelName) {
    conUser.Execute("DELETE FROM ScaleFactors WHERE LabelName = ?", {labelName});
}

// A plain insert too: DeleteScaleFactors comes first when the label already has factors.
void InsertScaleFactors(const std::string& labelName, int32_t groupX, int32_t groupY, int32_t labelX,
                        int32_t labelY) {
    conUser.Execute("INSERT INTO ScaleFactors (LabelName, GrpFactorX, GrpFactorY, LblFactorX, LblFactorY) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {labelName, groupX, groupY, labelX, labelY});
}

} // namespace CalibrationRows
