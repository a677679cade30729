#pragma once
// Storing user labels in the user file (conUser): label rows and their placements on an element,
// the sections of a strip, and deleting and renaming labels. Label names follow
// "DatabaseLabelNames.h".
//
// Placements are stored at the group's position plus CurrentDesignRect's offsets. The inserts and
// updates run inside the caller's transaction; deleting and renaming are atomic of their own (a
// savepoint). Positions of existing placements arrive as the text the designers' lists show and are
// compared as whole numbers. Every failure shows the error box under "Database.<procedure>"; the
// inserts show "msg042" with the group's name instead when the label or placement exists already.

#include "data/DesignerState.h"

#include <string>

namespace Database {

// The Labels row of the group when withLabelRow, then its placement on the element.
bool InsertUserLabel(const std::string& elementName, const LabelGroupParameter& group, bool withLabelRow);
// The label's dimensions, and its placement at (oldLeft, oldTop) moved to the group's position.
bool UpdateUserLabel(const std::string& elementName, const std::string& oldLeft, const std::string& oldTop,
                     const LabelGroupParameter& group);
// One label "<strip><n>\<strip>" per section and its placements: with Orientation 1 the sections run
// downwards and the strip repeats VCount times at VDistance; with 6 they run to the right and it
// repeats HCount times at HDistance.
bool InsertUserStrip(const std::string& elementName, const LabelGroupParameter& strip);
// Deletes every label named after the element.
bool DeleteUserStrip(const std::string& elementName);
// A label placed once (or not at all) is deleted with its settings rows; of a label placed more
// often only the placement at (left, top) goes, and True also when no placement lies there.
bool DeleteUserLabel(const std::string& labelName, const std::string& left, const std::string& top);
// Renames the label "<old>\<E>" to "<new>\<E>", E the designElement: the element of the designers'
// design project (the first segment of the first base plate of the current project). True when the
// renaming was committed (equal names too), false after the error box.
bool UpdateUserLabelName(const std::string& designElement, const std::string& newLabelPart,
                         const std::string& oldLabelPart);

} // namespace Database
