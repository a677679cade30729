/*
 * Opens the editor on the selected markings, builds its window caption and tidies up on closing.
 * Load fetches the marking settings first, then sets up tabs, format controls and device settings,
 * and finally reads the selected texts in their radial or straight form. While the controls are
 * being filled, eventsEnabled is false, so the handlers do not treat the loading as input.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/DeviceClasses.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingAreas.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <cstdio>

namespace MarkingEditorRules {

namespace {

// Shows a thousandth of the value with two decimals: 12500 and a comma give "12,50".
std::string Hundredths(int32_t micrometres, char separator) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", micrometres / 1000.0);
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

} // namespace

bool MarkingEditor::Load() {
    working.mixedValueFlags = MixedValueFlags();
    apply.SaveFormat();
    // A refusal ends the loading before events are switched off and before any tab is set up; the
    // mixed-value flags have been cleared and the format saved by then.
    if (!working.GetMarkingSettings(editOption, preview))
        return false;
    series.rowCount = 0;
    series.seriesLine = 0;
    // Handlers such as SeriesLineClicked and NumberingClicked return at once while this is false;
    // otherwise filling the controls would start a series run.
    eventsEnabled = false;
    symbols.symbolPanelShown = true;
    SetUpEditor();
    SetupFormatControls();
    device.LoadDeviceSettings(working.numbers);
    // The preview is optional, so the pointer may be null.
    if (preview)
        preview->Load();
    if (RadialMarkingMode != FlagFalse)
        LoadSelectedTextsRadial();
    else
        LoadSelectedTexts();
    eventsEnabled = true;
    return true;
}

void MarkingEditor::SetUpEditor() {
    // Editing existing markings offers the edit tab alone and marks values that differ among them.
    // Otherwise all three tabs are visible, but the middle one stays disabled at first.
    if (editOption) {
        sstMarking.visible = {false, false, true};
        sstMarking.enabled = {false, false, true};
        sstMarking.shown = EditTab;
        working.MarkMixedValues();
        device.MarkMixedValues(working.mixedValueFlags);
    } else {
        sstMarking.visible = {true, true, true};
        sstMarking.enabled = {true, false, true};
        sstMarking.shown = 0;
        series.LoadNumberings();
    }
    device.ShowFramesOfDevice();
    grid.Clear();
    symbols.ShowSymbolPanel();
}

// Every index goes through at(), so a stale current segment, label or marking throws instead of
// reading past the end.
std::string MarkingEditor::Caption() const {
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
    const LabelRecord& label = segment.Labels.at(static_cast<size_t>(CurrentLabel));
    const std::string title = Language::TextOf("frmMarking", Captions).value_or("");
    const std::string tail = " - " + std::to_string(SelectedTagCount) + " " + OtherText("tabSingle");
    if (RadialMarkingMode != FlagFalse) {
        const RadialMarkingRecord& marking = label.RadialMarkings.at(static_cast<size_t>(CurrentMarking));
        // Brings the angle into 0 to 359 even when the arc passes zero: from 350 to 20 the
        // difference is -330, and adding 360 gives 30.
        const int32_t sweep = ((marking.DegreesEnd - marking.DegreesBegin) % 360 + 360) % 360;
        return segment.ElementName + " (" + std::to_string(sweep) + "\u00b0 / " +
               Hundredths(working.ringWidth, working.numbers.decimalSeparator) + " " + title + ")" + tail;
    }
    // The current marking's own room, whatever the others selected with it have.
    const TagMarking::MarkingArea area =
        TagMarking::OwnArea(segment, label, label.Markings.at(static_cast<size_t>(CurrentMarking)));
    std::string caption = segment.ElementName + " (" +
                          Hundredths(area.Width, working.numbers.decimalSeparator) + " x " +
                          Hundredths(area.Height, working.numbers.decimalSeparator) + " " + title + ")";
    // When adding to such a label, the caption leaves out the number of selected tags.
    if (label.LabelType.starts_with("Endless") && apply.addOption)
        return caption;
    return caption + tail;
}

void MarkingEditor::Unload() {
    // The pointer refers to one of the editor's controls and must not be kept beyond closing.
    symbols.lastFocusedField = nullptr;
    ModelNeighbours::Services& neighbours = ModelNeighbours::Current();
    if (SelectedTagCount > 0) {
        neighbours.ClearHighlighting(true);
        neighbours.RefreshView();
    }
    neighbours.EnableMenuItems();
}

} // namespace MarkingEditorRules
