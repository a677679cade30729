/*
 * Takes the choices made in the format controls into the active format, recomputes the sizes that
 * depend on them, refreshes the preview and, where the fit may change, checks the texts again.
 * Handlers run one another where values depend on each other: a rotation runs the line count
 * handler, that one the font height handler, and that one the line gap handler. Those that test
 * eventsEnabled do nothing while code is filling the controls.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DatabaseSettings.h"
#include "data/DeviceClasses.h"
#include "model/DeviceTypes.h"
#include "model/FontsGroups.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

namespace MarkingEditorRules {

namespace {

void ChosenColour(ListControl& list) {
    if (list.enabled)
        list.background = Background::Window;
}

// The index is checked by at(), which throws when CurrentSegment lies outside the segments of the
// record.
const SegmentRecord& CurrentSegmentRecord() {
    return CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
}

} // namespace

void MarkingEditor::FormatChanged() {
    // The text origin is set before the preview is refreshed, so the preview draws with the new
    // one. Radial formats leave it alone.
    if (!WorkingFormatIsRadial())
        TagMarking::SetTextOrigin(working.markingWidth, working.markingHeight);
    if (preview)
        preview->RefreshPreviewParameter();
}

void MarkingEditor::FontNameChosen() {
    if (!eventsEnabled)
        return;
    MarkingFormatCore& f = ActiveMarkingFormat();
    f.FontName = Fonts::FindFontByLayout(working.cmbFontName.Text());
    // The new name is already stored here. If its properties are not found, heights, code pages
    // and texts stay as they were, and only the symbol panel and the list colour follow.
    if (Database::GetFontProperties(f.FontName)) {
        working.LoadFontHeights();
        // The new font may allow less height than the old one: a height of 200 under a limit of
        // 150 becomes 150. The cell height and character width below are derived from the capped
        // value.
        f.FontHeight = std::min(f.FontHeight, working.HeightLimit());
        Messages::IgnoreErrors([&] { working.cmbFontHeight.Select(working.numbers.Tenths(f.FontHeight)); });
        f.CellHeight = TagMarking::CellHeightOf(f.FontHeight);
        f.CharWidth = TagMarking::CharWidthOf(f.FontHeight, f.FontWidth);
        f.CharSet = Fonts::LoadTrueTypeFont();
        working.LoadCodePages(f.FontName);
        FormatChanged();
        CheckAllTexts();
        UpdateSeriesAvailability();
        grid.SetColumnHeaders();
    }
    symbols.ShowSymbolPanel();
    ChosenColour(working.cmbFontName);
}

void MarkingEditor::FontHeightChosen() {
    if (!eventsEnabled)
        return;
    const std::string chosen = working.cmbFontHeight.Text();
    const std::optional<int32_t> read = working.numbers.ReadTenths(chosen);
    if (!read)
        return;
    const int32_t height = *read;
    const bool radial = WorkingFormatIsRadial();
    const int32_t current = ActiveMarkingFormat().FontHeight;
    const int32_t limit = working.AscDescLimit();
    const std::string unit = " " + CaptionText("lblMillimeter");
    // Puts the list back to the height still in the format. Events are muted so that this
    // selection is not taken as a new choice.
    const auto refuse = [&](const std::string& key, const std::string& insert) {
        Messages::ShowMessageWith(key, insert + unit);
        eventsEnabled = false;
        Messages::IgnoreErrors([&] { working.cmbFontHeight.Select(working.numbers.Tenths(current)); });
        eventsEnabled = true;
    };
    // Crossing the limit: an underline never goes past it, capital heights may.
    if (height > limit && current <= limit) {
        // Only the step across the limit is tested: with a limit of 50, going from 40 to 60 gets
        // here, going from 60 to 70 does not.
        if (!radial && working.tlbFormToolbar[FormatButton::Underline].pressed) {
            refuse("msg078", working.numbers.Tenths(limit));
            return;
        }
        if (!working.versalHeightsOption) {
            refuse("msg068", chosen);
            return;
        }
    }
    MarkingFormatCore& f = ActiveMarkingFormat();
    f.FontHeight = height;
    f.CellHeight = TagMarking::CellHeightOf(height);
    f.CharWidth = TagMarking::CharWidthOf(height, f.FontWidth);
    device.SelectToolForFontHeight();
    // The line pitch contains the font height, so the gap is taken again once the new height is
    // stored. LineDistanceChosen also calls FormatChanged, which is why it is not called here.
    working.RefreshLineDistances();
    LineDistanceChosen();
    CheckAllTexts();
    ChosenColour(working.cmbFontHeight);
    // A fit warning raised by the check above keeps its place in the status line; the height
    // advice would overwrite it.
    if (radial || warnings.unfitWarningShown)
        return;
    const bool above = height > limit;
    working.tlbFormToolbar[FormatButton::Underline].enabled = !above;
    if (above) {
        const bool plotter =
            Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Plotter);
        warnings.ShowStatusWarning(Messages::ReplaceStars(MessageText(plotter ? "msg066" : "msg067"),
                                                          working.numbers.Tenths(limit) + unit),
                                   true, 0);
    } else {
        warnings.ShowStatusWarning("", false, 0);
    }
}

void MarkingEditor::FontWidthChosen() {
    if (!eventsEnabled)
        return;
    MarkingFormatCore& f = ActiveMarkingFormat();
    f.FontWidth = std::stoi(working.cmbFontWidth.Text());
    f.CharWidth = TagMarking::CharWidthOf(f.FontHeight, f.FontWidth);
    FormatChanged();
    CheckAllTexts();
    ChosenColour(working.cmbFontWidth);
}

void MarkingEditor::LineCountChosen() {
    if (!eventsEnabled || working.cmbLine.Text().empty())
        return;
    const auto lines = static_cast<int16_t>(std::stoi(working.cmbLine.Text()));
    ActiveMarkingFormat().LineCount = lines;
    SetLineCount(lines);
    grid.SetColumns(lines, true);
    // Ending in the height handler recomputes sizes, pitch and fit for the new line count even
    // when the height stays the same.
    working.RefreshFontHeights();
    FontHeightChosen();
}

void MarkingEditor::LineDistanceChosen() {
    if (!eventsEnabled)
        return;
    const std::optional<int32_t> gap = working.numbers.ReadTenths(working.cmbLineDistance.Text());
    if (!gap)
        return;
    MarkingFormatCore& f = ActiveMarkingFormat();
    // The pitch is gap plus font height, in hundredths of their unit: a gap read as 15 and a
    // height of 50 give 1500 + 5000 = 6500.
    f.LinePitch = CheckedMath::Add(CheckedMath::Mul(*gap, 100), CheckedMath::Mul(f.FontHeight, 100));
    FormatChanged();
    ChosenColour(working.cmbLineDistance);
}

void MarkingEditor::SetMarginBox(bool enabled, bool refreshOrigin) {
    working.ShowMarginBox(enabled);
    // Radial formats refresh on every call, others only on request. A rotation does not ask for
    // it, because the handlers it runs afterwards reach FormatChanged themselves.
    if (WorkingFormatIsRadial() || refreshOrigin)
        FormatChanged();
}

void MarkingEditor::ToolbarClicked(int32_t button) {
    auto& toolbar = working.tlbFormToolbar;
    const auto pressed = [&](int32_t b) { return toolbar[static_cast<size_t>(b)].pressed; };
    const auto style = [&](int32_t& field, int32_t on, int32_t off) {
        // The value follows the button's pressed state, so the button must have toggled before
        // this method is called.
        field = pressed(button) ? on : off;
        toolbar[static_cast<size_t>(button)].mixedImage = false;
        if (preview)
            preview->RefreshPreviewParameter();
    };
    const auto align = [&](int32_t alignment) {
        MarkingFormatCore& f = ActiveMarkingFormat();
        f.Alignment = alignment;
        // Standard alignment carries no margin: the value is zeroed and the margin box switched
        // off below.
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
        // A half turn keeps the margin: from 900 to 2700, (900 + 1800) % 3600 is 2700, the same
        // axis. From 0 to 900 the axis changes and the margin is dropped.
        if (!sameAxis)
            f.Margin = 0;
        f.Rotation = rotation;
        SetMarginBox(f.Alignment != TagMarking::StandardAlignment, false);
        working.RefreshLines();
        LineCountChosen();
    };
    const auto direction = [&](int32_t value) {
        WorkingRadialMarkingFormat.Direction = value;
        if (preview)
            preview->RefreshPreviewParameter();
        CheckAllTexts();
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
        // SetupFormatControls switches events on again by itself; the guard does so when no
        // standard settings were found or something throws.
        const FlagOnExit events(eventsEnabled, true);
        eventsEnabled = false;
        const SegmentRecord& segment = CurrentSegmentRecord();
        const std::string& label = segment.Labels.at(static_cast<size_t>(CurrentLabel)).LabelName;
        const bool reset =
            WorkingFormatIsRadial()
                ? TagMarking::GetStandardMarkingSettingsRadial(working.ringWidth)
                : TagMarking::GetStandardMarkingSettings(label, segment.UserDefined != FlagFalse,
                                                         working.markingWidth, working.markingHeight);
        if (reset) {
            SetupFormatControls();
            FormatChanged();
            CheckAllTexts();
        }
        return;
    }
    default:
        return;
    }
}

bool MarkingEditor::MarginValidated(const std::string& text) {
    // A refused margin ends here, with preview and fit results left as they were.
    if (!working.TakeMargin(text))
        return false;
    FormatChanged();
    CheckAllTexts();
    return true;
}

void MarkingEditor::UpdateSeriesAvailability() {
    const bool symbolFont = FontProperties.SymbolFont;
    if (symbolFont && sstMarking.shown == SeriesTab)
        ShowTab(0);
    for (int32_t i = 0; i < LineCount(); ++i) {
        CheckControl& box = chkSeries[static_cast<size_t>(i)];
        // SeriesLineClicked decides by the box, so the tick must be gone before the call;
        // otherwise it would start the series instead of ending it.
        if (symbolFont && box.checked) {
            box.checked = false;
            SeriesLineClicked(i);
        }
        box.enabled = !symbolFont;
    }
}

void MarkingEditor::DeviceListChosen(DeviceList list) {
    if (eventsEnabled)
        device.DeviceListChosen(list);
}

void MarkingEditor::ResetPlotSettings() {
    eventsEnabled = false;
    device.ResetPlotSettings();
    eventsEnabled = true;
}

void MarkingEditor::ResetEngraveSettings() {
    eventsEnabled = false;
    device.ResetEngraveSettings();
    eventsEnabled = true;
}

} // namespace MarkingEditorRules
