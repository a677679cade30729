#pragma once
// Storing the layout of a user label (conUser): markings, radial markings, shapes and separators,
// drillings, the separators of a strip, and the label type and frame radius. A layout is stored
// whole: the caller deletes the old rows of a kind, then inserts the new ones, in its transaction.
//
// A LabelLayout holds units of 10 micrometres; every stored length is 10 times it (micrometres).
// Stored rows apply to every tag of the label, relative to a tag's top-left corner. A failure
// (a failing statement, an overflow, a flag set over an empty list) shows the error box under
// "Database.<procedure>" and gives False; the rows already written stay for the caller to roll back.

#include "data/LabelLayout.h"
#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace Database {

// The layout editor's angle in the stored convention: 90 less, wrapping below 90 (0 gives 270).
int32_t StoredDegrees(int32_t layoutDegrees);
// The reverse: a stored angle in the layout editor's convention, 90 more, wrapping above 270
// (270 gives 360, 300 gives 30).
int32_t LayoutDegrees(int32_t storedDegrees);

// The markings, radial markings, shapes and separators whose flags are set, each numbered by its
// index. A radial marking's centre is stored as half the label width both across and down.
bool InsertLabelComponents(const LabelLayout& layout);
bool InsertDrillings(const LabelLayout& layout);
// The strip label's separators relative to its first tag: vertical lines across the tag height for
// Orientation 1, horizontal lines across its width otherwise.
bool InsertStripeComponents(const LabelRecord& label);

// Deletes the label's markings, radial markings, shapes and separators; its drillings stay.
bool DeleteLabelComponents(const std::string& labelName);
bool DeleteDrillings(const std::string& labelName);
bool UpdateUserLabelType(const std::string& labelName, const std::string& labelType);
// Radius of the label: radius (units of 10 micrometres) times 10.
bool UpdateUserLabelFrameRadius(const std::string& labelName, int32_t radius);

} // namespace Database
