#pragma once
// The catalogue's (conDatabase) rows of the fonts, the font heights, the engraving materials and the
// character codes marked for a font. Every value reaches SQL as a bound parameter; each reader names
// the columns it returns, in that order.

#include "platform/db/DbRowset.h"
#include "platform/db/SqlText.h"

#include <cstdint>
#include <string>

namespace FontRows {

// CodePage of the font named by its FontName or its TtfName.
Db::Rowset CodePage(const std::string& fontName);
// OverSizeFactor, MaxPlottingHeight, MaxEngravingHeight of the font.
Db::Rowset HeightCaps(const std::string& fontName);

// Pen of the font height.
Db::Rowset PenOfHeight(int32_t fontHeight);
// EngravingTool of the font height.
Db::Rowset EngravingToolOfHeight(int32_t fontHeight);
// ToolType, AlternativeToolType, AlternativeToolTypeMetal and a Null of the font heights that take
// the engraving tool (its name compared without regard to case).
Db::Rowset ToolTypesOfTool(const std::string& toolName);
// ToolType, AlternativeToolType, AlternativeToolTypeMetal, AlternativeToolTypeFrame of the engraving
// material (its name compared without regard to case).
Db::Rowset ToolTypesOfMaterial(const std::string& material);
// Tells whether FontHeights has the column (its name compared without regard to case).
bool FontHeightsHas(const std::string& column);

// The column of the table, spelt as the table spells it, when it has one of that name without regard
// to case; "" when it has none.
std::string ColumnOf(Db::SqlText table, const std::string& name);
// Ascii of the table's rows whose column holds a value other than 0, ascending; column is a column of
// the table as ColumnOf gives it.
Db::Rowset MarkedCodes(Db::SqlText table, const std::string& column);

} // namespace FontRows
