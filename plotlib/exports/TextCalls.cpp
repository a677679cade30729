/*
 * Draws, measures and converts texts. Drawing and measuring both set the engine's text style
 * first, then build the text's sequence from it; drawing runs that sequence as a program inside a
 * job, measuring only computes a length with HPGL output switched off. Drawing also leaves the pen
 * and parking state in PlotState for later exports.
 */
#include "plotlib/exports/TextCalls.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/TextConversion.h"
#include "plotlib/engine/Glyphs.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextMeasuring.h"
#include "plotlib/engine/TextPrograms.h"
#include "plotlib/exports/DrawingFrame.h"
#include "plotlib/exports/DrawingPrograms.h"
#include "plotlib/exports/PlotState.h"

#include <cstring>
#include <string>

namespace TextCalls {
namespace {

using namespace DrawingFrame;

constexpr uint32_t PenPlotterType = 1;

bool IsEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

// The text must not be null here, since its length is taken; both callers return for an empty text
// first.
bool IsBadStyle(const char* text, const char* fontName, int32_t height, int32_t width) {
    return IsEmpty(fontName) || height < 1 || width < 1 || IsTextTooLong(text);
}

// The text's sequence through the current font's character tables; false when it does not fit.
bool BuildSequence(const char* text, std::string& sequence) {
    return Engine::BuildTextProgram(text, sequence, TextSequenceBufferSize) == 0;
}

} // namespace

bool IsTextTooLong(const char* text) {
    // The count stops at 1025, so 1024 characters pass and anything longer, even unterminated, is
    // refused.
    return strnlen(text, TextLengthLimit + 1) > TextLengthLimit;
}

int32_t PlotText(const char* text, const char* fontName, int32_t height, int32_t width, int32_t x, int32_t y,
                 int32_t angle, bool inverse) {
    // Checked before BeginExport, so an empty text succeeds even when the library is not
    // initialised.
    if (IsEmpty(text)) {
        return Code(PlotResult::Ok);
    }
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (IsBadStyle(text, fontName, height, width)) {
        return Code(PlotResult::BadArgument);
    }
    // Has to come before BuildSequence, which works with the font selected here.
    if (Engine::SetTextStyle(height, width, angle, inverse ? 1 : 0, fontName) != 0) {
        return Code(PlotResult::FontOrFileError);
    }
    Engine::SetEngineDeviceType(ChannelDeviceType());
    std::string sequence;
    if (!BuildSequence(text, sequence)) {
        return Code(PlotResult::BadArgument);
    }
    // The job starts only once the style and sequence are known to be good, so a refused text
    // opens none.
    if (const int32_t started = StartJob(); started != 0) {
        return started;
    }
    WaitAfterNewPage();
    WriteSt8Command();
    Engine::Glyphs::MarkNewText();
    PlotStateRecord& state = PlotState();
    const int32_t ran = RunProgram(DrawingPrograms::Text(x, y, sequence, state.UnderlineOn != 0));
    // State is updated before the result is checked, so a failed program also counts as leaving
    // the pen up.
    state.PenState = PenStateUp;
    // Parking is asked for only on device type 1 with no pen selected: SelectedPen -1 or 0 there
    // gives 1, SelectedPen 2 gives 0, and other device types give 0.
    state.ParkPenAtEnd = state.SelectedPen >= 1 ? 0 : (ChannelDeviceType() == PenPlotterType ? 1 : 0);
    if (ran != 0) {
        return ran;
    }
    return FinishExport();
}

void SetUnderline(uint8_t on) {
    PlotState().UnderlineOn = on;
}

int32_t MeasureText(const char* text, const char* fontName, int32_t height, int32_t width,
                    bool characterMode) {
    if (IsEmpty(text)) {
        return Code(PlotResult::Ok);
    }
    UpdateLibraryDirectory();
    if (IsBadStyle(text, fontName, height, width)) {
        return Code(PlotResult::BadArgument);
    }
    // Output stays off until the matching call below; a return added in between would have to
    // switch it on again.
    HpglWriter::DisableHpglOutput();
    Channels::CurrentChannel().Status = 0;
    int32_t length = Code(PlotResult::FontOrFileError);
    // Kept from call to call: a fit check measures thousands of texts, and each program fits the
    // memory of the ones before.
    static std::string sequence;
    // Measured at angle 0 and not inverse. An oversized sequence leaves the preset -2 here, where
    // PlotText answers -1.
    if (Engine::SetTextStyle(height, width, 0, 0, fontName) == 0 && BuildSequence(text, sequence)) {
        length = characterMode ? Engine::MeasureCharLength(sequence.c_str())
                               : Engine::MeasureTextLength(sequence.c_str());
    }
    HpglWriter::EnableHpglOutput();
    // Whatever negative value the measuring gives, the caller sees -2.
    return length < 0 ? Code(PlotResult::FontOrFileError) : length;
}

int32_t ConvertText(const uint8_t* bytes, int32_t length, const char* fontName, uint32_t codePage,
                    char* output, uint32_t& outputLength) {
    const char replacement =
        Engine::PlotterFonts::GetFontReplacementChar(fontName != nullptr ? fontName : "");
    return TextConversion::ConvertToPlotterCharSet(bytes, length, replacement, codePage, output,
                                                   outputLength);
}

} // namespace TextCalls
