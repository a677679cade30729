/*
 * Fills the editor's choice lists for fonts, heights, line counts and line distances from the
 * working format and the room of the marking. The Load methods clear and refill a list; the
 * Refresh methods reload it and then select a value that still fits. A refresh of lines or
 * distances reads the shown text before reloading, because loading clears it.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/CheckedMath.h"
#include "data/DeviceClasses.h"
#include "data/LookupLists.h"
#include "markingeditor/EditorNumbers.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"

#include <charconv>

namespace MarkingEditorRules {

namespace {

// Radial and straight markings keep separate working formats, so the value must come from the one
// in use.
int16_t WorkingLineCount() {
    return WorkingFormatIsRadial() ? WorkingRadialMarkingFormat.LineCount : WorkingMarkingFormat.LineCount;
}

int32_t WorkingFontHeight() {
    return WorkingFormatIsRadial() ? WorkingRadialMarkingFormat.FontHeight : WorkingMarkingFormat.FontHeight;
}

} // namespace

// Decides which side of the area limits the lists: the height when true, the width otherwise.
// Radial markings always count as horizontal.
bool MarkingEditor::IsHorizontal() const {
    return WorkingFormatIsRadial() || WorkingMarkingFormat.Rotation == 0 ||
           WorkingMarkingFormat.Rotation == 1800;
}

// The symbol-font option takes precedence over the device; without it, printers get the TrueType
// fonts and other devices the plotter list.
void MarkingEditor::LoadFontNames() {
    cmbFontName.Clear();
    if (chkSymbolFontsOnly) {
        cmbFontName.entries = SymbolFontChoiceList;
    } else if (Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Printer)) {
        for (const auto& [name, font] : TrueTypeFontList.Entries())
            cmbFontName.entries.push_back(font);
    } else {
        cmbFontName.entries = PlotterFontChoiceList;
    }
}

void MarkingEditor::LoadFontWidths() {
    cmbFontWidth.Clear();
    cmbFontWidth.entries = FontWidthRange;
}

void MarkingEditor::LoadFontHeights() {
    cmbFontHeight.Clear();
    fontLimits = WorkingFormatIsRadial()
                     ? TagMarking::GetFontLimits(WorkingLineCount(), 0, ringWidth)
                     : TagMarking::GetFontLimits(WorkingLineCount(), markingWidth, markingHeight);
    const int32_t upper = IsHorizontal() ? fontLimits.Height : fontLimits.Width;
    for (const std::string& entry : FontHeightList) {
        const int32_t height = WholeNumber(entry);
        // Stops at the first height above the limit, so FontHeightList must be in ascending order:
        // with a limit of 50, the entries 25, 50, 70 yield 25 and 50.
        if (height > upper)
            break;
        cmbFontHeight.entries.push_back(numbers.Tenths(height));
    }
    cmbFontHeight.EnableByEntries(mixedValueFlags.fontHeightMixed);
}

// A limit below 1 leaves the list empty, which RefreshLines has to allow for.
void MarkingEditor::LoadLines() {
    cmbLine.Clear();
    const int32_t upper = IsHorizontal() ? lineLimits.AcrossHeight : lineLimits.AcrossWidth;
    for (int32_t lines = 1; lines <= upper; ++lines)
        cmbLine.entries.push_back(std::to_string(lines));
    cmbLine.EnableByEntries(false);
}

// Lists the gaps that fit between the lines and returns the index of the standard one: the third
// entry, or the last if there are fewer.
int32_t MarkingEditor::LoadLineDistances() {
    cmbLineDistance.Clear();
    const int32_t n = WorkingLineCount();
    const int32_t h = WorkingFontHeight();
    const int32_t step = LineDistanceStep;
    // A step of zero would divide by zero below or keep the filling loop from ending.
    if (step < 1)
        throw AppError(ErrInvalidProcedureCall, "The line-distance step is not positive");
    const int32_t extent = WorkingFormatIsRadial() ? ringWidth
                           : IsHorizontal()        ? markingHeight
                                                   : markingWidth;
    int32_t first = 0;
    int32_t last = 0;
    if (n > 1 && versalHeightsOption) {
        // The room left after n capital heights is split among the n - 1 gaps. Extent 10000,
        // height 20 and 3 lines give (100 - 60) / 2 = 20, so a step of 5 lists 0, 5, 10, 15 and
        // 20.
        last = CheckedMath::Round((extent / 100.0 - static_cast<double>(h) * n) / (n - 1));
    } else if (n > 1) {
        first = CheckedMath::Round((AscDescFactor - 1) * h);
        // Rounds up to a multiple of the step: with step 5, 6 becomes 10 and -6 becomes -5, since
        // % keeps the sign of first.
        if (first % step != 0)
            first = CheckedMath::Add(first - first % step, first > 0 ? step : 0);
        last = CheckedMath::Round((extent / 100.0 - static_cast<double>(h) * (n - 1) - h * AscDescFactor) /
                                  (n - 1));
    }
    // Added even when it exceeds last, so the list is never empty and front() and back() are valid
    // in RefreshLineDistances.
    cmbLineDistance.entries.push_back(numbers.Tenths(first));
    // The 64-bit counter can't wrap when the step is added near the 32-bit limit.
    for (int64_t gap = int64_t{first} + step; gap <= last; gap += step)
        cmbLineDistance.entries.push_back(numbers.Tenths(static_cast<int32_t>(gap)));
    cmbLineDistance.EnableByEntries(mixedValueFlags.linePitchMixed);
    const size_t entries = cmbLineDistance.entries.size();
    return entries == 1 ? 0 : entries == 2 ? 1 : 2;
}

// A limit of 0 for ascenders and descenders means none is given, and the plain limit applies. With
// a working height of 60 and a limit of 45, 45 is selected.
void MarkingEditor::RefreshFontHeights() {
    LoadFontHeights();
    int32_t limit = 0;
    if (IsHorizontal())
        limit = fontLimits.HeightAscDesc != 0 ? fontLimits.HeightAscDesc : fontLimits.Height;
    else
        limit = fontLimits.WidthAscDesc != 0 ? fontLimits.WidthAscDesc : fontLimits.Width;
    cmbFontHeight.Select(numbers.Tenths(std::min(WorkingFontHeight(), limit)));
}

void MarkingEditor::RefreshLineDistances() {
    const std::string text = cmbLineDistance.Text();
    int32_t shown = 0;
    if (!text.empty()) {
        const std::optional<int32_t> read = numbers.ReadTenths(text);
        if (!read)
            throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
        shown = *read;
    }
    const int32_t standard = LoadLineDistances();
    // Zero stands both for an empty box and for a shown gap of zero; either selects the standard
    // entry.
    if (shown == 0) {
        cmbLineDistance.SelectIndex(standard);
        return;
    }
    const auto& entries = cmbLineDistance.entries;
    // A gap outside the new range moves to the nearer end: 25 in a list from 0 to 20 selects 20.
    if (numbers.ReadTenths(entries.front()).value_or(0) > shown)
        cmbLineDistance.SelectIndex(0);
    else if (numbers.ReadTenths(entries.back()).value_or(0) < shown)
        cmbLineDistance.SelectIndex(static_cast<int32_t>(entries.size()) - 1);
    else
        cmbLineDistance.Select(numbers.Tenths(shown));
}

void MarkingEditor::RefreshLines() {
    const std::string text = cmbLine.Text();
    const int32_t shown = text.empty() ? 0 : WholeNumber(text);
    LoadLines();
    const auto count = static_cast<int32_t>(cmbLine.entries.size());
    // std::clamp needs its lower bound not to exceed the upper one, so an empty list must leave
    // here.
    if (count == 0)
        return;
    // An empty box counts as 0 and selects one line; 5 shown with 3 entries selects the third.
    cmbLine.SelectIndex(std::clamp(shown, 1, count) - 1);
}

} // namespace MarkingEditorRules
