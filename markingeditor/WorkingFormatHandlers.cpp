/*
 * Carries the user's choices in the format controls into the active marking format, radial or
 * straight. The combo box handlers return while the neighbours' event flag is off; otherwise they
 * store the choice, recompute the values derived from it and have the preview redrawn. Choices
 * cascade from coarse to fine: a rotation refills the line counts, a line count refills the
 * heights, a height refills the line distances, and the distance sets the pitch. Code that changes
 * a control itself turns the shared event flag off first, so that the handlers do not answer to
 * it.
 */
#include "markingeditor/WorkingFormat.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DatabaseSettings.h"
#include "markingeditor/EditorTexts.h"
#include "model/FontsGroups.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

namespace MarkingEditorRules {

namespace {

// A disabled list keeps the background it has, even after its handler has run to the end.
void ChosenColour(ListControl& list) {
    if (list.enabled)
        list.background = Background::Window;
}

// A negative CurrentSegment becomes a huge index in the cast, so at() throws for it just as it
// does for one past the end.
const SegmentRecord& CurrentSegmentRecord() {
    return CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
}

} // namespace

// Only the address is kept, so the object passed in must outlive its use here.
void WorkingFormat::Wire(FormatNeighbours& neighbours) {
    neighbours_.to = &neighbours;
}

// The text origin is set before the preview is redrawn, so the preview sees the new one. A radial
// format has no such step.
void WorkingFormat::FormatChanged() {
    if (!WorkingFormatIsRadial())
        TagMarking::SetTextOrigin(markingWidth, markingHeight);
    Neighbours().RefreshPreview();
}

void WorkingFormat::FontNameChosen() {
    if (!Neighbours().EventsEnabled())
        return;
    MarkingFormatCore& f = ActiveMarkingFormat();
    f.FontName = Fonts::FindFontByLayout(cmbFontName.Text());
    if (Database::GetFontProperties(f.FontName)) {
        // The list is refilled before the height is capped and selected, so the selection is
        // looked for among the entries loaded for this font.
        LoadFontHeights();
        // The height can only go down here. Cell height and character width are computed from it
        // and must therefore follow this line.
        f.FontHeight = std::min(f.FontHeight, HeightLimit());
        Messages::IgnoreErrors([&] { cmbFontHeight.Select(numbers.Tenths(f.FontHeight)); });
        f.CellHeight = TagMarking::CellHeightOf(f.FontHeight);
        f.CharWidth = TagMarking::CharWidthOf(f.FontHeight, f.FontWidth);
        f.CharSet = Fonts::LoadTrueTypeFont();
        LoadCodePages(f.FontName);
        FormatChanged();
        Neighbours().CheckTexts();
        Neighbours().FontTaken();
    }
    Neighbours().ShowSymbolPanel();
    ChosenColour(cmbFontName);
}

void WorkingFormat::FontHeightChosen() {
    if (!Neighbours().EventsEnabled())
        return;
    const std::string chosen = cmbFontHeight.Text();
    const std::optional<int32_t> read = numbers.ReadTenths(chosen);
    if (!read)
        return;
    const int32_t height = *read;
    const bool radial = WorkingFormatIsRadial();
    // This is the height before the choice. With a limit of 30 (3.0 mm), going from 25 to 35 meets
    // the refusals below, while going from 32 to 35 does not, since the old height was already
    // above the limit.
    const int32_t current = ActiveMarkingFormat().FontHeight;
    const int32_t limit = AscDescLimit();
    const std::string unit = " " + CaptionText("lblMillimeter");
    // Puts the old height back in the box with events off, so that the selection does not start
    // this handler again. Setting the flag to true afterwards restores its earlier state, because
    // the handler passes its first check only with events on.
    const auto refuse = [&](const std::string& key, const std::string& insert) {
        Messages::ShowMessageWith(key, insert + unit);
        bool& events = Neighbours().EventsEnabled();
        events = false;
        Messages::IgnoreErrors([&] { cmbFontHeight.Select(numbers.Tenths(current)); });
        events = true;
    };
    // Crossing the limit: an underline never goes past it, capital heights may.
    if (height > limit && current <= limit) {
        if (!radial && tlbFormToolbar[FormatButton::Underline].pressed) {
            refuse("msg078", numbers.Tenths(limit));
            return;
        }
        if (!versalHeightsOption) {
            refuse("msg068", chosen);
            return;
        }
    }
    MarkingFormatCore& f = ActiveMarkingFormat();
    f.FontHeight = height;
    f.CellHeight = TagMarking::CellHeightOf(height);
    f.CharWidth = TagMarking::CharWidthOf(height, f.FontWidth);
    Neighbours().SelectToolForFontHeight();
    // The offered distances depend on the height stored above. LineDistanceChosen then turns the
    // selected one into a pitch and refreshes the preview, so the order of these two calls
    // matters.
    RefreshLineDistances();
    LineDistanceChosen();
    Neighbours().CheckTexts();
    ChosenColour(cmbFontHeight);
    // A radial format, or an unfit warning already on show, leaves the underline button and the
    // status line as they are.
    if (radial || Neighbours().UnfitWarningShown())
        return;
    const bool above = height > limit;
    // Disabling the button keeps underline from being switched on above the limit, the same
    // combination that is refused when the height is chosen second.
    tlbFormToolbar[FormatButton::Underline].enabled = !above;
    if (above)
        Neighbours().ShowStatusWarning(AscDescHeightWarning(), true);
    else
        Neighbours().ShowStatusWarning("", false);
}

void WorkingFormat::FontWidthChosen() {
    if (!Neighbours().EventsEnabled())
        return;
    // The width affects CharWidth only; CellHeight depends on the height alone and stays valid.
    MarkingFormatCore& f = ActiveMarkingFormat();
    f.FontWidth = std::stoi(cmbFontWidth.Text());
    f.CharWidth = TagMarking::CharWidthOf(f.FontHeight, f.FontWidth);
    FormatChanged();
    Neighbours().CheckTexts();
    ChosenColour(cmbFontWidth);
}

void WorkingFormat::LineCountChosen() {
    if (!Neighbours().EventsEnabled() || cmbLine.Text().empty())
        return;
    const auto lines = static_cast<int16_t>(std::stoi(cmbLine.Text()));
    ActiveMarkingFormat().LineCount = lines;
    Neighbours().ShowLineCount(lines);
    RefreshFontHeights();
    // Called directly so that the height RefreshFontHeights has just selected reaches the format,
    // and with it the line distances and the pitch.
    FontHeightChosen();
}

void WorkingFormat::LineDistanceChosen() {
    if (!Neighbours().EventsEnabled())
        return;
    const std::optional<int32_t> gap = numbers.ReadTenths(cmbLineDistance.Text());
    if (!gap)
        return;
    MarkingFormatCore& f = ActiveMarkingFormat();
    // Gap and height are in 1/10 mm and the pitch in µm: a gap of 5 under a height of 30 gives 500
    // + 3000 = 3500.
    f.LinePitch = CheckedMath::Add(CheckedMath::Mul(*gap, 100), CheckedMath::Mul(f.FontHeight, 100));
    FormatChanged();
    ChosenColour(cmbLineDistance);
}

// A radial format is refreshed in either case; for a straight one the caller decides, and passes
// false when a later step refreshes anyway.
void WorkingFormat::SetMarginBox(bool enabled, bool refreshOrigin) {
    ShowMarginBox(enabled);
    if (WorkingFormatIsRadial() || refreshOrigin)
        FormatChanged();
}

void WorkingFormat::ToolbarClicked(int32_t button) {
    auto& toolbar = tlbFormToolbar;
    const auto pressed = [&](int32_t b) { return toolbar[static_cast<size_t>(b)].pressed; };
    // Reads the state the button has after the click. One click gives the field a single value, so
    // the image for mixed values is dropped.
    const auto style = [&](int32_t& field, int32_t on, int32_t off) {
        field = pressed(button) ? on : off;
        toolbar[static_cast<size_t>(button)].mixedImage = false;
        Neighbours().RefreshPreview();
    };
    // Standard alignment has no margin: it is zeroed before the margin box is disabled and the
    // format refreshed.
    const auto align = [&](int32_t alignment) {
        MarkingFormatCore& f = ActiveMarkingFormat();
        f.Alignment = alignment;
        PressAlignment(alignment);
        if (alignment == TagMarking::StandardAlignment)
            f.Margin = 0;
        SetMarginBox(alignment != TagMarking::StandardAlignment, true);
        if (alignment != TagMarking::StandardAlignment)
            toolbar[FormatButton::AlignCenter].mixedImage = false;
    };
    const auto rotate = [&](int32_t rotation) {
        MarkingFormat& f = WorkingMarkingFormat;
        // The same rotation again lies on its own axis too.
        const bool sameAxis = f.Rotation == rotation || (f.Rotation + 1800) % 3600 == rotation;
        // From 2700 to 900 the test gives 4500 % 3600 = 900, so the margin stays; from 900 to 0 it
        // gives 2700, and the margin is cleared.
        if (!sameAxis)
            f.Margin = 0;
        f.Rotation = rotation;
        PressRotation(rotation);
        SetMarginBox(f.Alignment != TagMarking::StandardAlignment, false);
        // The rotation decides whether height or width limits the lines, so the counts are
        // refilled only after it is stored. LineCountChosen then passes the change down to heights
        // and distances.
        RefreshLines();
        LineCountChosen();
    };
    const auto direction = [&](int32_t value) {
        WorkingRadialMarkingFormat.Direction = value;
        PressDirection(value);
        Neighbours().RefreshPreview();
        Neighbours().CheckTexts();
    };
    switch (button) {
    case FormatButton::Bold:
        return style(WorkingMarkingFormat.Bold, 700, 400);
    case FormatButton::Italic:
        return style(WorkingMarkingFormat.Italic, 1, 0);
    case FormatButton::Underline:
        return style(WorkingMarkingFormat.Underline, 1, 0);
    case FormatButton::AlignLeft:
        return align(0);
    case FormatButton::AlignRight:
        return align(2);
    case FormatButton::AlignCenter:
        return align(TagMarking::StandardAlignment);
    case FormatButton::Angle000:
        return rotate(0);
    case FormatButton::Angle090:
        return rotate(900);
    case FormatButton::Angle180:
        return rotate(1800);
    case FormatButton::Angle270:
        return rotate(2700);
    case FormatButton::Clockwise:
        return direction(0);
    case FormatButton::Anticlockwise:
        return direction(1);
    case FormatButton::SaveAsDefault: {
        const std::string& label =
            CurrentSegmentRecord().Labels.at(static_cast<size_t>(CurrentLabel)).LabelName;
        if (WorkingFormatIsRadial())
            Database::SaveRadialMarkingDefaults(label, WorkingRadialMarkingFormat);
        else
            Database::SaveMarkingDefaults(label, WorkingMarkingFormat);
        return;
    }
    case FormatButton::Reset: {
        bool& events = Neighbours().EventsEnabled();
        // Made before the flag is cleared, so that events come back on however this block is left,
        // including by an exception from the at() calls.
        const FlagOnExit restore(events, true);
        events = false;
        const SegmentRecord& segment = CurrentSegmentRecord();
        const std::string& label = segment.Labels.at(static_cast<size_t>(CurrentLabel)).LabelName;
        const bool reset = WorkingFormatIsRadial()
                               ? TagMarking::GetStandardMarkingSettingsRadial(ringWidth)
                               : TagMarking::GetStandardMarkingSettings(
                                     label, segment.UserDefined != FlagFalse, markingWidth, markingHeight);
        if (reset) {
            // Events are still off here, so lists refilled by ShowFormat do not write their
            // selections back into the format just reset.
            Neighbours().ShowFormat();
            FormatChanged();
            Neighbours().CheckTexts();
        }
        return;
    }
    default:
        return;
    }
}

// A refused margin returns false before anything is refreshed, so preview and text check run only
// for a margin that was taken.
bool WorkingFormat::MarginValidated(const std::string& text) {
    if (!TakeMargin(text))
        return false;
    FormatChanged();
    Neighbours().CheckTexts();
    return true;
}

} // namespace MarkingEditorRules
