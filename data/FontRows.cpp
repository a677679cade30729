/*
 * Runs one parameterised query per function against conDatabase and hands back the raw rows, a yes
 * or no, or a column name. A lookup that matches nothing gives an empty rowset, so callers test
 * for rows before reading a field. ColumnOf comes before MarkedCodes: it turns a loosely spelt
 * name into a real column, which MarkedCodes then builds into its statement.
 */
#include "data/FontRows.h"

#include "data/DataState.h"

namespace FontRows {

Db::Rowset CodePage(const std::string& fontName) {
    return conDatabase.Query("SELECT CodePage FROM Fonts WHERE FontName = ? OR TtfName = ?",
                             {fontName, fontName});
}

Db::Rowset HeightCaps(const std::string& fontName) {
    return conDatabase.Query(
        "SELECT OverSizeFactor, MaxPlottingHeight, MaxEngravingHeight FROM Fonts WHERE FontName = ?",
        {fontName});
}

Db::Rowset PenOfHeight(int32_t fontHeight) {
    return conDatabase.Query("SELECT Pen FROM FontHeights WHERE FontHeight = ?", {fontHeight});
}

Db::Rowset EngravingToolOfHeight(int32_t fontHeight) {
    return conDatabase.Query("SELECT EngravingTool FROM FontHeights WHERE FontHeight = ?", {fontHeight});
}

Db::Rowset ToolTypesOfTool(const std::string& toolName) {
    // The constant NULL stands where ToolTypesOfMaterial returns AlternativeToolTypeFrame, so both
    // results have four columns and can be read by the same positions.
    return conDatabase.Query("SELECT ToolType, AlternativeToolType, AlternativeToolTypeMetal, NULL"
                             " FROM FontHeights WHERE EngravingTool = ? COLLATE NOCASE",
                             {toolName});
}

Db::Rowset ToolTypesOfMaterial(const std::string& material) {
    return conDatabase.Query("SELECT ToolType, AlternativeToolType, AlternativeToolTypeMetal,"
                             " AlternativeToolTypeFrame FROM EngravingMaterials"
                             " WHERE EngravingMaterial = ? COLLATE NOCASE",
                             {material});
}

bool FontHeightsHas(const std::string& column) {
    const Db::Rowset rows = conDatabase.Query(
        "SELECT COUNT(*) FROM pragma_table_info('FontHeights') WHERE name = ? COLLATE NOCASE", {column});
    // COUNT(*) yields a row even when nothing matches, with 0 for a missing column.
    return !rows.Empty() && Db::ToInt32(rows.At(0, 0)) > 0;
}

std::string ColumnOf(Db::SqlText table, const std::string& name) {
    const Db::Rowset rows =
        conDatabase.Query("SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                          {std::string(table.View()), name});
    return rows.Empty() ? std::string() : rows.At(0, 0).Text();
}

Db::Rowset MarkedCodes(Db::SqlText table, const std::string& column) {
    // SQL cannot bind identifiers, so table and column become part of the text, the column by way
    // of SqlText::Name. Rows with a Null in the column drop out too, as Null <> 0 is not true.
    const std::string sql = "SELECT Ascii FROM " + std::string(table.View()) + " WHERE " +
                            std::string(Db::SqlText::Name(column).View()) + " <> 0 ORDER BY Ascii";
    return conDatabase.Query(sql);
}

} // namespace FontRows
