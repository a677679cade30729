#pragma once
// The geometry and storage of a label calibration: where the three reference points of a label lie
// by its definition and after the calibration stored so far, the plausibility of measured points,
// and how measured points become the label's scale factors and start offset in the user file, or
// its corrected definition. Point 1 is the first tag's upper-left corner, point 2 its lower-right
// corner, point 3 the last tag's upper-left corner; all in base-plate micrometres, y downward.

#include "data/ProjectRecords.h"

#include <cstdint>

namespace CalibrationGeometry {

// The margin of a reference point from the bed's edge, and the wider one above a support plate.
inline constexpr int32_t MinimumMargin = 300;
inline constexpr int32_t SupportPlateMargin = 1000;

struct Points {
    int32_t FirstLeft = 0;
    int32_t FirstTop = 0;
    int32_t FirstRight = 0;
    int32_t FirstBottom = 0;
    int32_t LastLeft = 0;
    int32_t LastTop = 0;
    bool operator==(const Points&) const = default;
};

struct State {
    int32_t LabelLeft = 0; // the placement's position in its element
    int32_t LabelTop = 0;
    int32_t HCount = 1;
    int32_t VCount = 1;
    Points Nominal;
    Points Current;
    int32_t MinimumSize = 0;
};

// The label's placement that holds the tag, its nominal points and the current ones (the stored
// calibration applied). False, after an information box, when no placement holds the tag; false
// after the error box when the definition cannot be read.
bool InitializeLabelCoordinates(State& state, const SegmentRecord& segment, const LabelRecord& label,
                                const TagPosition& tag, int32_t plateTopOffset, bool printerSheet);

// The measured points fit the segment ("msg040") and the tags do not overlap ("msg039").
bool CheckCoordinates(const State& state, const SegmentRecord& segment);

// Store the calibration: the placement's start offset, then the label's scale factors. A nominal
// value removes the row. Each replaces its row in one unit, so a failure keeps the old row.
void SetStartShift(const State& state, const SegmentRecord& segment, const LabelRecord& label);
void SetScaleFactors(const State& state, const LabelRecord& label);

// Writes the measured geometry into the label's definition on the segment's connection, in one
// transaction, then removes the calibration rows that it replaces.
void UpdateDatabase(const State& state, const SegmentRecord& segment, const LabelRecord& label);

// Removes the stored calibration of the placement and the label; then the current points are the
// nominal ones.
void Reset(State& state, const SegmentRecord& segment, const LabelRecord& label);

} // namespace CalibrationGeometry
