/*
 * Adapts a copied format and its lines to the size of the marking that receives them. Both fit
 * functions copy the format into the global working record, check the line count, load the font,
 * lower the font height, derive the screen font and line distance, and only then write the target.
 * The order matters, since each later step reads what the earlier ones left in the working record
 * or in FontProperties. Callers keep lastFont across a series of fits, so that markings with the
 * same font share one load.
 */
#include "model/MarkingFit.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsMarking.h"
#include "model/FontsTextLength.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectClear.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/error/AppError.h"
#include "plotbinding/NVPlotLibrary.h"

#include <algorithm>

namespace project {

namespace {

// Loads the font's properties when it is not the last one loaded.
bool LoadFont(const std::string& fontName, std::string& lastFont) {
    if (fontName == lastFont)
        return true;
    if (!Database::GetFontProperties(fontName))
        return false;
    Fonts::FixPlotterFont(fontName);
    // Recorded only after a successful load, so a font that failed is tried again for the next
    // marking.
    lastFont = fontName;
    return true;
}

// ScreenFontHeight and ScreenFontWidth of the format from its font height and the font's metrics.
template <class Format> void SetScreenFont(Format& format) {
    // CapitalHeight is the divisor below.
    if (FontProperties.CapitalHeight <= 0)
        throw AppError(ErrDivisionByZero, "Division by zero");
    format.CellHeight = CheckedMath::Floor(format.FontHeight * FontProperties.FontHeightFactor /
                                           FontProperties.CapitalHeight);
    // The cast makes the whole product a double, so large heights and widths cannot overflow an
    // integer before the division.
    format.CharWidth = CheckedMath::Floor(static_cast<double>(format.FontHeight) * FontProperties.FontWidth *
                                          format.FontWidth / 10000.0);
}

// The count is used to index the lines, so it is held between 0 and the size of the array; a
// negative count means no lines.
int32_t LineCountOf(int16_t lineCount) {
    return std::clamp<int32_t>(lineCount, 0, MarkingLineCount);
}

} // namespace

bool IsHorizontal(const MarkingFormat& format) {
    return format.Rotation == 0 || format.Rotation == 1800;
}

int32_t FittedLineDistance(int32_t lineDistance, int32_t fontHeight, int32_t lineCount, int32_t space) {
    const int32_t lineHeight = CheckedMath::Mul(fontHeight, 100);
    // A single line has no gap, and lineCount - 1 would be a zero divisor below. The result is
    // then the line's height, whatever lineDistance was.
    if (lineCount <= 1)
        return lineHeight;
    const int32_t step = CheckedMath::Mul(std::max(LineDistanceStep, 1), 100);
    const double free = static_cast<double>(space) - static_cast<double>(lineHeight) * lineCount;
    // The integer division drops the part of a step. Height 30, 3 lines, space 12000 and
    // LineDistanceStep 4 leave 3000 free, 1500 per gap, cut to 1200; the fitted distance is 4200,
    // so 6000 becomes 4200 and 4000 stays.
    const int32_t gap = CheckedMath::Round(free / (lineCount - 1)) / step * step;
    const int32_t fitted = CheckedMath::Add(lineHeight, gap);
    return lineDistance > fitted ? fitted : lineDistance;
}

// Reads the font height, font width and rotation from WorkingMarkingFormat, which must hold the
// format in question before the call.
bool LineFits(const std::string& line, int32_t width, int32_t height) {
    if (Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Printer))
        return Program::CheckTextLength(line, WorkingMarkingFormat, width, height);
    const char* text = line.c_str();
    const char* font = CurrentPlotterFont.c_str();
    const int32_t length = NVPlotLibrary::Plotter_Textlaenge(&text, &font, &WorkingMarkingFormat.FontHeight,
                                                             &WorkingMarkingFormat.FontWidth);
    return length <= (IsHorizontal(WorkingMarkingFormat) ? width : height);
}

FitResult FitMarking(MarkingRecord& target, const MarkingFormat& format, const MarkingLines& lines,
                     std::string& lastFont) {
    // The steps below change this copy and not the caller's format, which can so be reused for the
    // next marking.
    WorkingMarkingFormat = format;
    MarkingFormat& working = WorkingMarkingFormat;
    const int32_t w = CheckedMath::Sub(target.Right, target.Left);
    const int32_t h = CheckedMath::Sub(target.Bottom, target.Top);
    const bool horizontal = IsHorizontal(working);
    const TagMarking::HeightRatios ratios = TagMarking::GetHeightRatios(w, h);
    if (working.LineCount > (horizontal ? ratios.AcrossHeight : ratios.AcrossWidth)) {
        RemoveText(target);
        return FitResult::TooManyLines;
    }
    const TagMarking::FontLimits limits =
        TagMarking::GetFontLimitsOf(working.FontName, working.LineCount, w, h);
    if (!LoadFont(working.FontName, lastFont))
        return FitResult::FontFailed;
    const int32_t lineCount = LineCountOf(working.LineCount);
    for (int32_t i = 0; i < lineCount; ++i) {
        // One line that fails the check at the current height sets the height for the whole
        // marking and drops its underline, so the remaining lines need no check.
        if (!TagMarking::ValidateCharacters(lines[static_cast<size_t>(i)], working.FontHeight, limits)) {
            working.FontHeight = horizontal ? limits.HeightAscDesc : limits.WidthAscDesc;
            working.Underline = 0;
            break;
        }
    }
    // Only lowers: a height already below the limit stays.
    working.FontHeight = std::min(working.FontHeight, horizontal ? limits.Height : limits.Width);
    // The screen font and the line distance are derived from the font height, so they follow its
    // last change.
    SetScreenFont(working);
    working.LinePitch =
        FittedLineDistance(working.LinePitch, working.FontHeight, working.LineCount, horizontal ? h : w);
    TagMarking::SetTextOrigin(w, h);
    target.Filled = FlagTrue;
    target.Matching = FlagTrue;
    // Copied once height, screen font and line distance are final; an earlier copy would store the
    // unadjusted values.
    target.Format = working;
    for (int32_t i = 0; i < lineCount; ++i) {
        if (!LineFits(lines[static_cast<size_t>(i)], w, h)) {
            // A line that is too long does not reject the text. It is still written, and the
            // marking is flagged as not matching.
            target.Matching = FlagFalse;
            break;
        }
    }
    // Entries of target.Lines past lineCount keep their former content.
    std::copy_n(lines.begin(), lineCount, target.Lines.begin());
    return FitResult::Written;
}

FitResult FitRadialMarking(RadialMarkingRecord& target, const RadialMarkingFormat& format,
                           const MarkingLines& lines, std::string& lastFont) {
    WorkingRadialMarkingFormat = format;
    RadialMarkingFormat& working = WorkingRadialMarkingFormat;
    // Both edges share the centre, so the difference is the outer less the inner radius: 8000 and
    // 3000 give 5000. It serves as the height available to the lines, and the width is passed as
    // 0.
    const int32_t ringWidth = CheckedMath::Sub(target.OuterRight, target.InnerRight);
    if (working.LineCount > TagMarking::GetHeightRatios(0, ringWidth).AcrossHeight) {
        RemoveRadialText(target);
        return FitResult::TooManyLines;
    }
    const TagMarking::FontLimits limits =
        TagMarking::GetFontLimitsOf(working.FontName, working.LineCount, 0, ringWidth);
    // Emptied in the working copy, so the target does not receive the source's value lists.
    working.ValueList1.Erase();
    working.ValueList2.Erase();
    working.ValueList3.Erase();
    if (!LoadFont(working.FontName, lastFont))
        return FitResult::FontFailed;
    const int32_t lineCount = LineCountOf(working.LineCount);
    for (int32_t i = 0; i < lineCount; ++i) {
        if (!TagMarking::ValidateCharactersBelow(lines[static_cast<size_t>(i)], working.FontHeight,
                                                 limits.HeightAscDesc)) {
            working.FontHeight = limits.HeightAscDesc;
            break;
        }
    }
    working.FontHeight = std::min(working.FontHeight, limits.Height);
    SetScreenFont(working);
    working.LinePitch =
        FittedLineDistance(working.LinePitch, working.FontHeight, working.LineCount, ringWidth);
    target.Filled = FlagTrue;
    target.Matching = FlagTrue;
    target.Format = working;
    std::copy_n(lines.begin(), lineCount, target.Lines.begin());
    // Takes the target itself, so its format and lines must be in place first.
    TagMarking::CalculateTextLength(target);
    return FitResult::Written;
}

} // namespace project
