/*
 * Turns character widths from the plotter library into angle steps along a circle.
 * MeasureRadialLine converts each width to an arc with ChordArc and joins neighbouring arcs into
 * one step with ArcTenths; the margin enters at the start of left-aligned lines and at the end of
 * right-aligned ones.
 */
#include "model/TagMarkingRadialAngles.h"

#include "data/CheckedMath.h"
#include "model/FontsMarking.h"
#include "model/ProjectState.h"
#include "plotbinding/NVPlotLibrary.h"

#include <cmath>

namespace TagMarking {

namespace {

using CheckedMath::Pi;

// One character (or a whole text) measured by the plotter library at the format's height and width.
template <class Measure>
int32_t Measured(Measure& measure, const std::string& text, const RadialMarkingFormat& format) {
    const char* bytes = text.c_str();
    const char* font = CurrentPlotterFont.c_str();
    return measure(&bytes, &font, &format.FontHeight, &format.FontWidth);
}

} // namespace

int32_t ChordArc(int32_t length, int32_t r) {
    // The arctangent stays defined even for lengths beyond the diameter. Length 10000 on radius
    // 5000 gives 2 * atan(1) * 5000, or 7854.
    return CheckedMath::Round(2 * std::atan(0.5 * length / r) * r);
}

double ArcTenths(double arc, int32_t r) {
    // The factor 900 yields half the angle the arc spans. Applied to the sum of two neighbouring
    // advances, it gives the step from middle to middle: arcs 400 and 600 on radius 10000 give 29
    // tenths.
    return arc * 900 / (Pi * r);
}

double MarginOn(int32_t marginArc, int32_t r, double middleRadius) {
    return static_cast<double>(int64_t{marginArc} * r) / middleRadius;
}

std::optional<RadialLineAngles> MeasureRadialLine(const std::string& line, int32_t r, int32_t marginArc,
                                                  double middleRadius, const RadialMarkingFormat& format) {
    RadialLineAngles angles;
    angles.steps.resize(line.size());
    int64_t previous = format.Alignment == 0 ? CheckedMath::Round(MarginOn(marginArc, r, middleRadius)) : 0;
    int64_t sum = 0;
    for (size_t j = 0; j < line.size(); ++j) {
        const int32_t width = Measured(NVPlotLibrary::Plotter_Zeichenlaenge, line.substr(j, 1), format);
        if (width < 0)
            return std::nullopt;
        const int32_t arc = ChordArc(width, r);
        angles.steps[j] = CheckedMath::Round(ArcTenths(static_cast<double>(previous + arc), r));
        sum += angles.steps[j];
        previous = arc;
    }
    const int32_t lastLength =
        Measured(NVPlotLibrary::Plotter_Textlaenge, line.substr(line.size() - 1), format);
    if (lastLength < 0)
        return std::nullopt;
    angles.stepSum = CheckedMath::Round(static_cast<double>(sum));
    angles.lastAdvanceArc = static_cast<int32_t>(previous);
    angles.lastLengthArc = ChordArc(lastLength, r);
    if (format.Alignment == 2)
        angles.lastLengthArc =
            CheckedMath::Round(MarginOn(marginArc, r, middleRadius) + angles.lastLengthArc);
    return angles;
}

} // namespace TagMarking
