/*
 * Answers a system variable by reading the live engine state at the moment of the call.
 * ReadSystemVariable asks the text group first, then the graphics group, then its own switch. Each
 * of them writes value and returns true only for a name it knows, so an unknown name falls through
 * all three and leaves value untouched. No setting is assigned here and no reading is kept, so the
 * next call sees whatever a statement has changed in between.
 */
#include "plotlib/engine/SystemVariables.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/Frames.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/PenLayer.h"
#include "plotlib/engine/Tokenizer.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr double Pi = 3.141592653589793;
// Positions are held in internal units, 25600 to the millimetre. Dividing by a double keeps the
// fraction, so 38400 reads back as 1.5.
constexpr double InternalUnitsPerMm = 25600.0;

// Rounds to two decimals by adding one half and cutting: 2.346 becomes 234.6, then 235.1, is cut
// to 235 and comes back as 2.35.
double ToHundredths(double value) {
    return std::trunc(value * 100.0 + 0.5) * 0.01;
}
// Gives 1 or 0 rather than the masked bit, so the place of a flag in its word does not show in an
// expression.
double FlagValue(uint16_t flags, uint16_t flag) {
    return (flags & flag) != 0 ? 1.0 : 0.0;
}

bool ReadTextSetting(uint32_t name, double& value) {
    const TextState& text = *Settings.Text;
    switch (name) {
    case NameTH:
        value = ToHundredths(text.CharacterHeight);
        return true;
    case NameTW:
        value = ToHundredths(text.WidthFactor);
        return true;
    case NameLDA:
        value = ToHundredths(text.LineDistance);
        return true;
    case NameLDR:
        value = ToHundredths(text.LineFactor);
        return true;
    case NameTA: {
        // The slant is kept as the 16-bit pattern of a signed value; whole degrees round half away
        // from zero on both sides, so TA-45 reads back as -45.
        const int slant = static_cast<int16_t>(text.Slant);
        // The slant is in hundredths of a degree and the division is between integers: 1550 gives
        // 1600 / 100 = 16, -1550 gives -16, and 1549 gives 1599 / 100 = 15.
        value = (slant >= 0 ? slant + 50 : slant - 50) / 100;
        return true;
    }
    case NameTD:
        value = text.CharacterDistance;
        return true;
    case NameBN:
        // The stored count is one lower than the number a program reads, so a count of 0 reads as
        // 1.
        value = text.BnCount + 1;
        return true;
    case NameBNX:
        value = text.BnX;
        return true;
    case NameBNY:
        value = text.BnY;
        return true;
    case NameCP:
        value = FlagValue(text.TextFlags, TextFlag::TableSpacing);
        return true;
    case NameSP:
        value = FlagValue(text.TextFlags, TextFlag::Kerning);
        return true;
    case NameBT:
        value = FlagValue(text.TextFlags, TextFlag::BaseFromPen);
        return true;
    case NameUL:
        value = FlagValue(text.TextFlags, TextFlag::Underline);
        return true;
    case NameBTX:
        value = text.BaseX / InternalUnitsPerMm;
        return true;
    case NameBTY:
        value = text.BaseY / InternalUnitsPerMm;
        return true;
    default:
        return false;
    }
}

bool ReadGraphicsSetting(uint32_t name, double& value) {
    const GraphicsState& graphics = CurrentGraphicsState();
    const LineTypeState& lineType = Settings.LineType;
    switch (name) {
    case NameRT:
        // Whole degrees, with the half going up: 44.5 reads as 45 and 44.4 as 44.
        value = std::trunc(graphics.Rotation + 0.5);
        return true;
    case NameSC:
        value = graphics.Scale;
        return true;
    case NameTRX:
        value = graphics.XFactor;
        return true;
    case NameTRY:
        value = graphics.YFactor;
        return true;
    case NameMI:
        value = graphics.Mirror;
        return true;
    case NameLS:
        value = ToHundredths(lineType.PatternUnit);
        return true;
    case NameLW:
        value = ToHundredths(lineType.PatternLength);
        return true;
    case NameLA:
        value = lineType.LineType;
        return true;
    case NamePS:
        value = PenLayer::SpeedCode();
        return true;
    case NameBX:
        // Taken from the pen position even in measuring mode, where TextLines::CurrentPosition
        // would give the measured one.
        value = Geometry::GetPenPosition().x / InternalUnitsPerMm;
        return true;
    case NameBY:
        value = Geometry::GetPenPosition().y / InternalUnitsPerMm;
        return true;
    default:
        return false;
    }
}

// The width of an average character (of the blank with CP on) in the current settings, mm.
double CharacterWidth() {
    const CharacterTableMemory& memory = CharacterTables::Memory();
    const TextState& text = *Settings.Text;
    const bool cp = (text.TextFlags & TextFlag::TableSpacing) != 0;
    // A divisor of 0 makes the average count as 0; dividing by it would carry infinity or NaN into
    // the result.
    const double average = memory.AdvanceDivisor != 0 ? memory.AverageWidth / memory.AdvanceDivisor : 0.0;
    // The character distance is divided by 100 times the glyph unit before it joins the table
    // width: a distance of 50 with a GlyphUnitX of 10 adds 0.05.
    const double width =
        (cp ? memory.BlankAdvance : average) + text.CharacterDistance / (100.0 * text.GlyphUnitX);
    // These factors multiply the sum, so they stretch the character distance together with the
    // character.
    return CurrentGraphicsState().Scale * text.CharacterHeight * text.WidthFactor * memory.ScaleX * width;
}

} // namespace

bool ReadSystemVariable(uint32_t name, double& value) {
    if (ReadTextSetting(name, value) || ReadGraphicsSetting(name, value)) {
        return true;
    }
    switch (name) {
    case NamePI:
        value = Pi;
        return true;
    case NameHUGE:
        // Infinity compares greater than each finite number and stays infinite when one is added
        // to it.
        value = std::numeric_limits<double>::infinity();
        return true;
    case NameERR:
        // Reading the code does not clear it.
        value = Interpreter.LastErrorCode;
        return true;
    case NameLANG:
        value = 1.0;
        return true;
    case NameFRXH:
        // The frame corners are passed on as FrameCorner gives them, without the division by
        // InternalUnitsPerMm that BX and BY need.
        value = Frames::FrameCorner(Frames::Corner::High).x;
        return true;
    case NameFRYH:
        value = Frames::FrameCorner(Frames::Corner::High).y;
        return true;
    case NameFRXL:
        value = Frames::FrameCorner(Frames::Corner::Low).x;
        return true;
    case NameFRYL:
        value = Frames::FrameCorner(Frames::Corner::Low).y;
        return true;
    case NameCT:
        value = CharacterTables::Memory().CurrentTable;
        return true;
    case NameCHARW:
        value = CharacterWidth();
        return true;
    // Values of the emulated panel that nothing in this library sets.
    case NameBLEN:
    case NameESC:
    case NameSN:
    case NameFUNCT:
    case NameTPLEN:
    case NameTPMAX:
    case NameTPB:
    case NameTPS:
    case NameTPA:
    case NameTPC:
    case NameNCASS:
    case NameSYRES:
    case NameSYVER:
        // These names are known, so they read as 0 with true; false would tell the caller that the
        // name is a function or an operator.
        value = 0.0;
        return true;
    default:
        return false;
    }
}

} // namespace Engine
