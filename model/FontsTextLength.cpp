/*
 * Measures one text line and compares its length with the side of the marking along which the text
 * runs.
 */
#include "model/FontsTextLength.h"

#include "model/FontsMarking.h"
#include "model/FontsTextExtent.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "plotbinding/NVPlotLibrary.h"

namespace Program {

bool CheckTextLength(const std::string& text, const MarkingFormat& format, int32_t maxWidth,
                     int32_t maxHeight) {
    const char* textPointer = text.c_str();
    const char* fontPointer = CurrentPlotterFont.c_str();
    int32_t length =
        NVPlotLibrary::Plotter_Textlaenge(&textPointer, &fontPointer, &format.FontHeight, &format.FontWidth);
    if (length < 0)
        length = Fonts::TextWidth(nullptr, format, text);
    // The direction comes from WorkingMarkingFormat, not from the format passed in, so the working
    // format must be set before the call.
    const bool horizontal = WorkingMarkingFormat.Rotation == 0 || WorkingMarkingFormat.Rotation == 1800;
    return length <= (horizontal ? maxWidth : maxHeight);
}

} // namespace Program
