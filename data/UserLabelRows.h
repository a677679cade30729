#pragma once
// The user file's (conUser) rows of the designers' labels: the sections and separators of a strip,
// the placements of an element's labels and the sizes of a tag group. Every value reaches SQL as a
// bound parameter; each reader names the columns it returns, in that order.

#include "platform/db/DbRowset.h"

#include <cstdint>
#include <string>

namespace UserLabelRows {

// LabelName, Width, Height of the labels "<section>\<element>" of the element (its name compared
// without regard to case).
Db::Rowset StripLabels(const std::string& elementName);
// SeparatorNo, Left, Top, Right, Bottom of the label's separators, by SeparatorNo.
Db::Rowset NumberedSeparators(const std::string& labelName);
// Tells whether the label has that width and height.
bool LabelHasSize(const std::string& labelName, int32_t width, int32_t height);
void DeleteSeparators(const std::string& labelName);
void InsertSeparator(const std::string& labelName, int32_t number, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);

// LabelName, Width, Height, Orientation of the labels placed on the element, each once, by name.
Db::Rowset ElementSections(const std::string& elementName);
// LabelName, Width, Height of the labels placed on the element, each once, by name.
Db::Rowset ElementStrips(const std::string& elementName);
// LabelName, Left, Top of the element's placements, by Left, then Top.
Db::Rowset ElementPlacements(const std::string& elementName);

// Width, Height, VCount, HDistance, VDistance of the label.
Db::Rowset TagRow(const std::string& labelName);
// HCount, VCount, Width, Height, HDistance, VDistance, Orientation, Radius, FrameType of the label.
Db::Rowset TagGroup(const std::string& labelName);

} // namespace UserLabelRows
