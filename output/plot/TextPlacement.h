#pragma once
// The points and angles at which the text passes hand marking texts to the plotter library: a
// straight marking line by line from one anchor, a radial marking character by character around
// its ring centre. Values called rounded go to the nearest integer, a half to the even neighbour;
// every other step is 32-bit arithmetic that raises an overflow error.

#include "data/CheckedMath.h"
#include "output/plot/OutputCoordinates.h"

#include <cstdint>

namespace TextPlacement {

using CheckedMath::Pi;

struct TextPoint {
    OutputCoordinates::Point At; // device micrometres, calibration included
    int32_t Angle = 0;           // whole degrees, counter-clockwise
    bool operator==(const TextPoint&) const = default;
};

// The anchor of a straight marking (model coordinates): its left edge plus OriginX, its bottom edge
// less OriginY, through the label calibration of the entered label as entry markingIndex.
OutputCoordinates::Point Anchor(const OutputCoordinates::LabelMapping& mapping, const MarkingRecord& marking,
                                std::size_t markingIndex);

// Where line i of a straight marking starts, from the anchor, by the code Rotation + Alignment;
// length is the line's measured length. With inverse the start moves by the length along the text
// (engraver inverse lines). A code that is none of the twelve raises an error.
TextPoint LinePoint(OutputCoordinates::Point anchor, int32_t line, const MarkingFormat& format,
                    int32_t length, bool inverse, OutputCoordinates::DeviceOffset calibration);

// Where a radial character starts: centred on its reference point (centre plus its offset, y up)
// along its baseline at angle (tenths of a degree); length is the character's measured length.
TextPoint CharacterPoint(int32_t centerX, int32_t centerY, int32_t offsetX, int32_t offsetY, int32_t angle,
                         int32_t length, OutputCoordinates::DeviceOffset calibration);

} // namespace TextPlacement
