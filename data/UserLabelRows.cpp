/*
 * Reads the label, separator and placement rows of the user file through conUser, and replaces a
 * label's separators. InsertSeparator only adds a row, so rewriting a label's separators takes
 * DeleteSeparators first and then one insert for each line.
 */
#include "data/UserLabelRows.h"

#include "data/DataState.h"

namespace UserLabelRows {

// The name is split at its first backslash: in "Top\K1" it is character 4, so the text from 5 on,
// "K1", is compared. The first condition is needed because instr gives 0 without a backslash, and
// substr from 1 would then match a plain label "K1".
Db::Rowset StripLabels(const std::string& elementName) {
    return conUser.Query("SELECT LabelName, Width, Height FROM Labels WHERE instr(LabelName, '\\') > 0"
                         " AND substr(LabelName, instr(LabelName, '\\') + 1) = ? COLLATE NOCASE",
                         {elementName});
}

Db::Rowset NumberedSeparators(const std::string& labelName) {
    // The brackets are needed because Left and Right are also SQL keywords.
    return conUser.Query("SELECT SeparatorNo, [Left], [Top], [Right], [Bottom] FROM "
                         "Separators WHERE LabelName = ? ORDER BY SeparatorNo",
                         {labelName});
}

bool LabelHasSize(const std::string& labelName, int32_t width, int32_t height) {
    const Db::Rowset same =
        conUser.Query("SELECT COUNT(*) FROM Labels WHERE LabelName = ? AND Width = ? AND Height = ?",
                      {labelName, width, height});
    // COUNT returns one row even when nothing matches, so reading row 0 needs no check.
    return Db::ToInt32(same.At(0, 0)) != 0;
}

void DeleteSeparators(const std::string& labelName) {
    conUser.Execute("DELETE FROM Separators WHERE LabelName = ?", {labelName});
}

void InsertSeparator(const std::string& labelName, int32_t number, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) {
    conUser.Execute("INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])"
                    " VALUES (?, ?, ?, ?, ?, ?)",
                    {labelName, number, left, top, right, bottom});
}

// A label placed several times on the element would repeat in the join; DISTINCT lists it once,
// whereas ElementPlacements returns each placement.
Db::Rowset ElementSections(const std::string& elementName) {
    return conUser.Query(
        "SELECT DISTINCT Labels.LabelName, Labels.Width, Labels.Height, Labels.Orientation FROM Labels"
        " INNER JOIN ElementLabels ON Labels.LabelName = ElementLabels.LabelName"
        " WHERE ElementLabels.ElementName = ? ORDER BY Labels.LabelName",
        {elementName});
}

Db::Rowset ElementStrips(const std::string& elementName) {
    return conUser.Query("SELECT DISTINCT Labels.LabelName, Labels.Width, Labels.Height"
                         " FROM Labels JOIN ElementLabels ON ElementLabels.LabelName ="
                         " Labels.LabelName WHERE ElementLabels.ElementName = ?"
                         " ORDER BY Labels.LabelName",
                         {elementName});
}

Db::Rowset ElementPlacements(const std::string& elementName) {
    return conUser.Query("SELECT LabelName, [Left], [Top] FROM ElementLabels WHERE ElementName = ? "
                         "ORDER BY [Left], [Top]",
                         {elementName});
}

Db::Rowset TagRow(const std::string& labelName) {
    return conUser.Query("SELECT Width, Height, VCount, HDistance, VDistance FROM Labels WHERE LabelName = ?",
                         {labelName});
}

Db::Rowset TagGroup(const std::string& labelName) {
    return conUser.Query(
        "SELECT HCount, VCount, Width, Height, HDistance, VDistance, Orientation, Radius, FrameType "
        "FROM Labels WHERE LabelName = ?",
        {labelName});
}

} // namespace UserLabelRows
