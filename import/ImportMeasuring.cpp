/*
 * Measures a text line through the plotter library and compares its length with the room.
 */
#include "import/ImportMeasuring.h"

#include "model/FontsMarking.h"
#include "model/ProjectState.h"
#include "plotbinding/NVPlotLibrary.h"

namespace Import {

bool LineFits(const std::string& line, const std::string& fontName, int32_t fontHeight, int32_t widthPercent,
              int32_t room) {
    // Has to come before CurrentPlotterFont is read below, which supplies the font name passed on.
    Fonts::FixPlotterFont(fontName);
    const char* text = line.c_str();
    const char* font = CurrentPlotterFont.c_str();
    const int32_t length = NVPlotLibrary::Plotter_Textlaenge(&text, &font, &fontHeight, &widthPercent);
    return length < 0 || length <= room;
}

} // namespace Import
