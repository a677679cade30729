/*
 * Takes the wanted font and text style into the interpreter's defaults and resets the interpreter
 * so that they count. One file-wide record holds the last style applied; SetTextStyle compares
 * against it and leaves out the font lookup and the reset when nothing differs. The font comes
 * first, because ApplyStyle scales the height by a factor of the loaded font. The device type is a
 * separate step that touches only geometry and the drawing state.
 */
#include "plotlib/engine/HostGlue.h"

#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/FontImageCache.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextPlacement.h"

#include <string>

namespace Engine {
namespace {

struct TextStyle {
    std::string FontName;
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t Angle = 0;
    int32_t Inverse = 0;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextStyleMemory {
    TextStyle Applied;
    bool GeometryReset = false;
};

TextStyleMemory memory;

int16_t ApplyStyle(const TextStyle& style) {
    // A height of 35 with a factor of 1.0 becomes 3.5 mm, and a width of 80 becomes 0.8.
    Settings.DefaultText.CharacterHeight = style.Height * PlotterFonts::State().LoadedHeightFactor / 10.0;
    Settings.DefaultText.WidthFactor = style.Width / 100.0;
    Settings.DefaultGraphics.Rotation = style.Angle;
    Settings.DefaultGraphics.Mirror = style.Inverse != 0 ? 1 : 0;
    const int16_t reset = ResetInterpreter();
    // Remembered only after a reset that worked, so a new style that failed still differs and is
    // applied again by the next call.
    if (reset == 0) {
        memory.Applied = style;
        PlotterFonts::RememberTextHeight(style.Height);
    }
    return reset;
}

} // namespace

int16_t SetTextStyle(int32_t height, int32_t width, int32_t angle, int32_t inverse, const char* fontName) {
    const TextStyle style{fontName != nullptr ? fontName : "", height, width, angle, inverse};
    HpglReader::ResetFilePlacement();
    FontImageCache::CheckChangedFiles();
    PlotterFonts::EndImageReads();
    // The font is loaded again whenever the loaded one is not the one asked for, whatever the last
    // style said: a font whose set-up failed stays loaded, but is not taken for the remembered one.
    const bool fontChanges = style.FontName != memory.Applied.FontName ||
                             PlotterFonts::State().CatalogueIndex != FindCatalogueIndex(style.FontName);
    if (fontChanges) {
        const int16_t found = PlotterFonts::FindPlotterFont(style.FontName);
        if (found != 0) {
            return found;
        }
    }
    TextPlacement::ResetTextDrawingState();
    if (fontChanges || !(style == memory.Applied)) {
        const int16_t applied = ApplyStyle(style);
        if (applied != 0) {
            return applied;
        }
    }
    // Runs once, on the first call that gets past the font and the style; an early return leaves
    // it to a later call.
    if (!memory.GeometryReset) {
        memory.GeometryReset = true;
        Geometry::ResetGeometry();
    }
    return 0;
}

int16_t SetEngineDeviceType(uint32_t code) {
    Geometry::SelectDeviceType(code);
    TextPlacement::ApplyCurrentDrawingState();
    return 0;
}

namespace Testing {
void ForgetTextStyle() {
    memory = TextStyleMemory{};
}
} // namespace Testing

} // namespace Engine
