/*
 * Reads and writes MarkingDefaults rows in conUser, keyed by LabelName. The store functions do not
 * look for the row themselves: the caller finds out first, for example from whether Format or
 * EngraveSpeeds returned a row, and passes the answer as rowExists.
 */
#include "data/MarkingDefaultRows.h"

#include "data/DataState.h"

namespace MarkingDefaultRows {

Db::Rowset Format(const std::string& labelName) {
    return conUser.Query(
        "SELECT Lines, LineDistance, Alignment, Margin, Rotation, FontName, FontHeight, FontWidth, Bold,"
        " Italic, Underline, PlotterPen, PlotterSpeed, EngravingTool, EngravingSpeed, RotationSpeed,"
        " ImmersionSpeed FROM MarkingDefaults WHERE LabelName = ?",
        {labelName});
}

Db::Rowset EngraveSpeeds(const std::string& labelName) {
    return conUser.Query(
        "SELECT EngravingSpeed, RotationSpeed, ImmersionSpeed FROM MarkingDefaults WHERE LabelName = ?",
        {labelName});
}

void StorePlotterSpeed(const std::string& labelName, const Db::Value& speed, bool rowExists) {
    // A wrong true loses the speed silently, because an UPDATE that matches no row changes
    // nothing. The two statements bind their values in opposite order.
    if (rowExists)
        conUser.Execute("UPDATE MarkingDefaults SET PlotterSpeed = ? WHERE LabelName = ?",
                        {speed, labelName});
    else
        conUser.Execute("INSERT INTO MarkingDefaults (LabelName, PlotterSpeed) VALUES (?, ?)",
                        {labelName, speed});
}

void StoreEngraveSpeeds(const std::string& labelName, const Db::Value& engraving, const Db::Value& rotation,
                        const Db::Value& immersion, bool rowExists) {
    // One list serves both statements because the INSERT names LabelName last, where the UPDATE
    // has its WHERE parameter.
    const Db::Params values{engraving, rotation, immersion, labelName};
    if (rowExists)
        conUser.Execute(
            "UPDATE MarkingDefaults SET EngravingSpeed = ?, RotationSpeed = ?, ImmersionSpeed = ? "
            "WHERE LabelName = ?",
            values);
    else
        conUser.Execute(
            "INSERT INTO MarkingDefaults (EngravingSpeed, RotationSpeed, ImmersionSpeed, LabelName) "
            "VALUES (?, ?, ?, ?)",
            values);
}

} // namespace MarkingDefaultRows
