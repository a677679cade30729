/*
 * Fills the choice lists of the marking format and works out which heights, line counts and gaps
 * fit the space the lines are stacked in. GapsFor holds the shared calculation: line counts and
 * heights are tested against it through FitWithGap, and the line distances list its range. The
 * Load methods refill a list; the Refresh methods refill it and then select the entry closest to
 * what was set before. Heights and gaps are in 1/10 mm, extents in µm, hence the divisions by 100.
 */
#include "markingeditor/WorkingFormat.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DeviceClasses.h"
#include "markingeditor/EditorNumbers.h"
#include "markingeditor/EditorTexts.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace MarkingEditorRules {

namespace {

// The callers divide by the step and loop with it: zero would break the remainder in GapsFor and
// keep the loop in LoadLineDistances from ending.
int32_t Step() {
    if (LineDistanceStep < 1)
        throw AppError(ErrInvalidProcedureCall, "The line-distance step is not positive");
    return LineDistanceStep;
}

// The line gaps offered to n lines of height h (1/10 mm) in extent (µm), in 1/10 mm: from the gap
// that keeps characters with ascenders and descenders of neighbouring lines apart (none for capital
// heights) to the largest one that keeps every line inside.
struct Gaps {
    // A last below first means that the lines do not fit. Both stay 0 for a single line, which has
    // no neighbour.
    int32_t first = 0;
    int32_t last = 0;
};

Gaps GapsFor(int32_t n, int32_t h, int32_t extent, bool capitalHeights) {
    const int32_t step = Step();
    Gaps gaps;
    if (n <= 1)
        return gaps;
    if (capitalHeights) {
        // Three lines of 30 in 15000 µm leave (150 - 90) / 2 = 30 for each gap. The result is
        // negative when the lines alone exceed the extent.
        gaps.last = CheckedMath::Floor((extent / 100.0 - static_cast<double>(h) * n) / (n - 1));
        return gaps;
    }
    // Not below the room the characters take, which the fit check asks of neighbouring lines (the
    // tolerance keeps a product such as 0.6 x 30 from rising past 18).
    constexpr double Tolerance = 1e-9;
    gaps.first = CheckedMath::Round(std::ceil((AscDescFactor - 1) * h - Tolerance));
    // Rounds up to a multiple of the step: 18 with a step of 5 becomes 18 - 3 + 5 = 20. For a
    // negative value, taking off the remainder already moves it up, so nothing is added.
    if (gaps.first % step != 0)
        gaps.first = CheckedMath::Add(gaps.first - gaps.first % step, gaps.first > 0 ? step : 0);
    // One line counts with its full room for ascenders and descenders, the others with their
    // height. With a factor of 1.6, three lines of 30 in 15000 µm give (150 - 60 - 48) / 2 = 21.
    gaps.last =
        CheckedMath::Floor((extent / 100.0 - static_cast<double>(h) * (n - 1) - h * AscDescFactor) / (n - 1));
    return gaps;
}

// n lines of height h stand inside the extent with a gap between them of one step at least.
bool FitWithGap(int32_t n, int32_t h, int32_t extent, bool capitalHeights) {
    const Gaps gaps = GapsFor(n, h, extent, capitalHeights);
    // For capitals first is 0, so it is the step that demands a visible gap. A single line passes
    // whatever its height; its size is not tested here.
    return n <= 1 || std::max(gaps.first, Step()) <= gaps.last;
}

} // namespace

// A radial format counts as horizontal, which makes callers read the height limits; these are the
// ones computed from the ring width.
bool WorkingFormat::IsHorizontal() const {
    return WorkingFormatIsRadial() || WorkingMarkingFormat.Rotation == 0 ||
           WorkingMarkingFormat.Rotation == 1800;
}

int32_t WorkingFormat::LineExtent() const {
    return WorkingFormatIsRadial() ? ringWidth : IsHorizontal() ? markingHeight : markingWidth;
}

void WorkingFormat::LoadFontNames() {
    cmbFontName.Clear();
    // The symbol font choice comes before the device class, so it holds for printers and plotters
    // alike.
    if (chkSymbolFontsOnly) {
        cmbFontName.entries = SymbolFontChoiceList;
    } else if (Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Printer)) {
        for (const auto& [name, font] : TrueTypeFontList.Entries())
            cmbFontName.entries.push_back(font);
    } else {
        cmbFontName.entries = PlotterFontChoiceList;
    }
}

void WorkingFormat::LoadFontWidths() {
    cmbFontWidth.Clear();
    cmbFontWidth.entries = FontWidthRange;
}

std::string WorkingFormat::AscDescAdviceKey() const {
    if (AscDescLimit() > 0)
        return "msg065";
    if (ActiveMarkingFormat().LineCount > 1) {
        // Tries the same marking with one line, to tell whether fewer lines would make room or
        // nothing would.
        const TagMarking::FontLimits oneLine =
            WorkingFormatIsRadial() ? TagMarking::GetFontLimits(1, 0, ringWidth)
                                    : TagMarking::GetFontLimits(1, markingWidth, markingHeight);
        if ((IsHorizontal() ? oneLine.HeightAscDesc : oneLine.WidthAscDesc) > 0)
            return "msgAscDescOneLine";
    }
    return "msgAscDescNoRoom";
}

std::string WorkingFormat::AscDescHeightWarning() const {
    const int32_t limit = AscDescLimit();
    // Without a positive limit there is no height to quote, so the advice text is shown alone.
    if (limit <= 0)
        return MessageText(AscDescAdviceKey());
    const bool plotter = Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Plotter);
    return Messages::ReplaceStars(MessageText(plotter ? "msg066" : "msg067"),
                                  numbers.Tenths(limit) + " " + CaptionText("lblMillimeter"));
}

void WorkingFormat::LoadFontHeights() {
    cmbFontHeight.Clear();
    // The limits depend on the line count and are stored for later readers such as
    // RefreshFontHeights, which must call this method first.
    fontLimits =
        WorkingFormatIsRadial()
            ? TagMarking::GetFontLimits(ActiveMarkingFormat().LineCount, 0, ringWidth)
            : TagMarking::GetFontLimits(ActiveMarkingFormat().LineCount, markingWidth, markingHeight);
    const int32_t upper = HeightLimit();
    for (const std::string& entry : FontHeightList) {
        const int32_t height = WholeNumber(entry);
        // Stopping at the first height that is too large relies on FontHeightList being in rising
        // order.
        if (height > upper)
            break;
        cmbFontHeight.entries.push_back(numbers.Tenths(height));
    }
    cmbFontHeight.EnableByEntries(mixedValueFlags.fontHeightMixed);
}

void WorkingFormat::LoadLines() {
    cmbLine.Clear();
    const int32_t limit = IsHorizontal() ? lineLimits.AcrossHeight : lineLimits.AcrossWidth;
    // The counts whose lines of the smallest height stand apart in the marking, and the format's own.
    const int32_t smallest = FontHeightList.empty() ? 0 : WholeNumber(FontHeightList.front());
    // Counts down from the limit using the capital height rule, the more lenient one. The loop
    // ends at 1 at the latest.
    int32_t apart = limit;
    while (apart > 1 && !FitWithGap(apart, smallest, LineExtent(), true))
        --apart;
    // The format's own count stays selectable even if its lines do not stand apart, but never
    // beyond the limit: with apart 3, own count 5 and limit 8 the list runs from 1 to 5; with
    // limit 4 it ends at 4.
    const int32_t upper = std::max(apart, std::min<int32_t>(ActiveMarkingFormat().LineCount, limit));
    for (int32_t lines = 1; lines <= upper; ++lines)
        cmbLine.entries.push_back(std::to_string(lines));
    cmbLine.EnableByEntries(false);
}

int32_t WorkingFormat::LoadLineDistances() {
    cmbLineDistance.Clear();
    const int32_t step = Step();
    const auto [first, last] = GapsFor(ActiveMarkingFormat().LineCount, ActiveMarkingFormat().FontHeight,
                                       LineExtent(), versalHeightsOption);
    // The first gap is offered even when last lies below it, so the list is never empty and
    // RefreshLineDistances may read its front and back.
    cmbLineDistance.entries.push_back(numbers.Tenths(first));
    // Counting in 64 bits keeps the last addition from overflowing when the range ends near the
    // 32-bit maximum.
    for (int64_t gap = int64_t{first} + step; gap <= last; gap += step)
        cmbLineDistance.entries.push_back(numbers.Tenths(static_cast<int32_t>(gap)));
    cmbLineDistance.EnableByEntries(mixedValueFlags.linePitchMixed);
    const size_t entries = cmbLineDistance.entries.size();
    // Returns the index of the standard gap: the third entry, or the last one in a shorter list.
    // Gaps of 20, 25, 30 and 35 give index 2, that is 30.
    return entries == 1 ? 0 : entries == 2 ? 1 : 2;
}

void WorkingFormat::RefreshFontHeights() {
    LoadFontHeights();
    // A limit of 0 for ascenders and descenders means that they have no room, and the plain limit
    // for capitals takes its place.
    int32_t limit = 0;
    if (IsHorizontal())
        limit = fontLimits.HeightAscDesc != 0 ? fontLimits.HeightAscDesc : fontLimits.Height;
    else
        limit = fontLimits.WidthAscDesc != 0 ? fontLimits.WidthAscDesc : fontLimits.Width;
    // A refresh may lower the format's height but does not raise it.
    const int32_t upper = std::min(ActiveMarkingFormat().FontHeight, limit);
    // Down to the largest height whose lines keep a gap inside the marking for any characters, so
    // that the height still holds once texts with ascenders and descenders are typed; else for
    // capitals, where a height leaves them room.
    const auto largestFitting = [&](bool capitalHeights) -> std::optional<int32_t> {
        const auto& entries = cmbFontHeight.entries;
        // The entries rise, so searching from the back finds the largest fitting height first.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            const int32_t h = numbers.ReadTenths(*entry).value_or(0);
            if (h <= upper && FitWithGap(ActiveMarkingFormat().LineCount, h, LineExtent(), capitalHeights))
                return h;
        }
        return std::nullopt;
    };
    std::optional<int32_t> height = largestFitting(false);
    if (!height && versalHeightsOption)
        height = largestFitting(true);
    // If no entry fits, the capped height itself is asked for.
    cmbFontHeight.Select(numbers.Tenths(height.value_or(upper)));
}

void WorkingFormat::RefreshLineDistances() {
    // Read before LoadLineDistances clears the list and the selection is lost.
    const std::string text = cmbLineDistance.Text();
    int32_t shown = 0;
    if (!text.empty()) {
        const std::optional<int32_t> read = numbers.ReadTenths(text);
        if (!read)
            throw AppError(ErrTypeMismatch, "Type mismatch: " + text);
        shown = *read;
    }
    const int32_t standard = LoadLineDistances();
    // An empty box and a gap of 0 both lead to the standard entry.
    if (shown == 0) {
        cmbLineDistance.SelectIndex(standard);
        return;
    }
    const auto& entries = cmbLineDistance.entries;
    // A gap outside the new range moves to the nearer end: with 20 to 35 offered, 10 becomes 20
    // and 50 becomes 35.
    if (numbers.ReadTenths(entries.front()).value_or(0) > shown)
        cmbLineDistance.SelectIndex(0);
    else if (numbers.ReadTenths(entries.back()).value_or(0) < shown)
        cmbLineDistance.SelectIndex(static_cast<int32_t>(entries.size()) - 1);
    else
        cmbLineDistance.Select(numbers.Tenths(shown));
}

void WorkingFormat::RefreshLines() {
    // The old count must be read before LoadLines clears the list.
    const std::string text = cmbLine.Text();
    const int32_t shown = text.empty() ? 0 : WholeNumber(text);
    LoadLines();
    const auto count = static_cast<int32_t>(cmbLine.entries.size());
    if (count == 0)
        return;
    // Entry i holds the count i + 1. An old count of 5 with three entries selects index 2, and an
    // empty box selects index 0, one line.
    cmbLine.SelectIndex(std::clamp(shown, 1, count) - 1);
}

} // namespace MarkingEditorRules
