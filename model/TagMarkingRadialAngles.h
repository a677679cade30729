#pragma once
// The angles the characters of one radial text line take on its circle: the layout of a radial
// marking (TagMarking::CalculateTextLength) and the editor's fit check of radial texts measure a
// line the same way. Arcs and radii are micrometres, angles tenths of a degree; every product is
// formed in 64 bits, so a large ring cannot overflow where its result still fits 32 bits.

#include "data/MarkingFormats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TagMarking {

// The arc a chord of the length spans on a circle of radius r.
int32_t ChordArc(int32_t length, int32_t r);
// The angle of an arc on a circle of radius r.
double ArcTenths(double arc, int32_t r);
// The margin arc of the middle circle carried to a circle of radius r.
double MarginOn(int32_t marginArc, int32_t r, double middleRadius);

// One line measured character by character with the current plotter font at the format's height
// and width.
struct RadialLineAngles {
    // The step to each character from the one before (the first from the line's start: the margin
    // share when aligned left), and their sum.
    std::vector<int32_t> steps;
    int32_t stepSum = 0;
    // The arc of the last character's advance, and of its drawn length (with the margin share when
    // aligned right).
    int32_t lastAdvanceArc = 0;
    int32_t lastLengthArc = 0;
};

// nullopt when the plotter library cannot measure a character of the line; the line is not empty
// and r is positive.
std::optional<RadialLineAngles> MeasureRadialLine(const std::string& line, int32_t r, int32_t marginArc,
                                                  double middleRadius, const RadialMarkingFormat& format);

} // namespace TagMarking
