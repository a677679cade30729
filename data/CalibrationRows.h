#pragma once
// The rows the label calibration reads and writes: the placements and sizes of a label (in the
// catalogue or the user file, as the caller chooses) and the start offsets and scale factors the user
// file (conUser) keeps per label. Every value reaches SQL as a bound parameter; the writers run in
// the caller's savepoint or transaction.

#include "platform/db/DbConnection.h"
#include "platform/db/DbRowset.h"

#include <cstdint>
#include <string>

namespace CalibrationRows {

// One placement of a label on an element, at its position in the element.
struct Placement {
    const std::string& elementName;
    const std::string& labelName;
    int32_t left = 0;
    int32_t top = 0;
};

// Left and Top of the placement, Width, Height, HCount, VCount, HDistance, VDistance of each placement
// of the label on the element, the rightmost and lowest first.
Db::Rowset LabelPlacements(const Db::Connection& connection, const std::string& elementName,
                           const std::string& labelName);
// Moves the placement to (left, top).
void MovePlacement(Db::Connection& connection, const Placement& placement, int32_t left, int32_t top);
// Sets the label's Width, Height, HDistance and VDistance.
void ResizeLabel(Db::Connection& connection, const std::string& labelName, int32_t width, int32_t height,
                 int32_t hDistance, int32_t vDistance);

// LeftOffset, TopOffset of the placement.
Db::Rowset StartOffset(const Placement& placement);
void DeleteStartOffset(const Placement& placement);
void InsertStartOffset(const Placement& placement, int32_t leftOffset, int32_t topOffset);

// GrpFactorX, GrpFactorY, LblFactorX, LblFactorY of the label, in thousandths.
Db::Rowset ScaleFactors(const std::string& labelName);
void DeleteScaleFactors(const std::string& labelName);
void InsertScaleFactors(const std::string& labelName, int32_t groupX, int32_t groupY, int32_t labelX,
                        int32_t labelY);

} // namespace CalibrationRows
