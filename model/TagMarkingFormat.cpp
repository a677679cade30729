/*
 * Resets straight and radial marking formats to their defaults and places the working format's
 * text origin using the current font's character distance.
 */
#include "model/TagMarking.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarkingFormat.h"

namespace TagMarking {

void InitMarkingFormat(MarkingFormat& format) {
    format = MarkingFormat();
    format.CharSet = 1;
}

void InitRadialMarkingFormat(RadialMarkingFormat& format) {
    RadialMarkingFormat reset;
    // These two lists survive the reset, so they are moved out before format is overwritten.
    reset.ValueList3 = std::move(format.ValueList3);
    reset.ValueList4 = std::move(format.ValueList4);
    reset.CharSet = 1;
    format = std::move(reset);
}

void SetTextOrigin(int32_t width, int32_t height) {
    MarkingFormat& f = WorkingMarkingFormat;
    PlaceTextOrigin(f, width, height, CheckedMath::Mul(f.CharWidth, FontProperties.CharDistance));
}

} // namespace TagMarking
