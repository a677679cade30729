#pragma once
// The user file's (conUser) MarkingDefaults rows: a label's stored marking format and the speeds the
// HP-GL file run keeps under its own row name. Every value reaches SQL as a bound parameter.

#include "platform/db/DbRowset.h"
#include "platform/db/DbValue.h"

#include <string>

namespace MarkingDefaultRows {

// Lines, LineDistance, Alignment, Margin, Rotation, FontName, FontHeight, FontWidth, Bold, Italic,
// Underline, PlotterPen, PlotterSpeed, EngravingTool, EngravingSpeed, RotationSpeed, ImmersionSpeed of
// the label's row.
Db::Rowset Format(const std::string& labelName);
// EngravingSpeed, RotationSpeed, ImmersionSpeed of the label's row.
Db::Rowset EngraveSpeeds(const std::string& labelName);

// Stores the plotter speed in the label's row: updates the row when rowExists, else inserts it.
void StorePlotterSpeed(const std::string& labelName, const Db::Value& speed, bool rowExists);
// Stores the three engrave speeds in the label's row: updates the row when rowExists, else inserts it.
void StoreEngraveSpeeds(const std::string& labelName, const Db::Value& engraving, const Db::Value& rotation,
                        const Db::Value& immersion, bool rowExists);

} // namespace MarkingDefaultRows
