/*
 * Wires the editor to its series and working parts and brings a format into the controls. The
 * format controls are set up first; the font's code pages, the line count and the grid columns
 * follow. eventsEnabled is false meanwhile, so handlers that test it ignore changes made by code.
 * The line count decides which text fields can be used, and a symbol font switches the series off.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"

namespace MarkingEditorRules {

MarkingEditor::MarkingEditor() {
    series.AttachHost(*this);
    working.Wire(*this);
}

void MarkingEditor::SetupFormatControls() {
    eventsEnabled = false;
    working.SetupFormatControls();
    const MarkingFormatCore& format = ActiveMarkingFormat();
    ShowFormatTail(format.FontName, format.LineCount);
    eventsEnabled = true;
}

void MarkingEditor::LoadFormat() {
    eventsEnabled = false;
    working.LoadFormat();
    ShowFormatTail(WorkingMarkingFormat.FontName, WorkingMarkingFormat.LineCount);
    eventsEnabled = true;
}

// The code pages of the font and the grid and line controls for the line count.
void MarkingEditor::ShowFormatTail(const std::string& fontName, int16_t lineCount) {
    FormatStep([&] { working.LoadCodePages(fontName); });
    FormatStep([&] { SetLineCount(lineCount); });
    FormatStep([&] { grid.SetColumns(lineCount, true); });
}

void MarkingEditor::SetLineCount(int16_t lineCount) {
    working.EnableLineDistance(lineCount);
    // A ticked box past the new count belongs to a line that is going away, so the series goes
    // with it. With a new count of 2 the search starts at index 2, the third line.
    for (int32_t i = lineCount; i < TagMarking::MaxLines; ++i) {
        if (chkSeries[static_cast<size_t>(i)].checked) {
            chkSeries[static_cast<size_t>(i)].checked = false;
            GiveUpSeries();
            break;
        }
    }
    for (int32_t i = 0; i < TagMarking::MaxLines; ++i) {
        TextControl& single = txtSingle[static_cast<size_t>(i)];
        TextControl& edit = txtEdit[static_cast<size_t>(i)];
        CheckControl& box = chkSeries[static_cast<size_t>(i)];
        // Lines past the count lose their text as well as their input, so raising the count again
        // brings them back empty.
        if (i >= lineCount) {
            single = edit = TextControl{"", false, Background::ButtonFace};
            box.enabled = false;
            continue;
        }
        // seriesLine counts from 1, and 0 means no series, so index -1 matches nothing. With
        // seriesLine 2 the field at index 1 is locked and only its box stays enabled; with 0 the
        // boxes of all lines in use are enabled.
        const bool seriesLineHere = i == series.seriesLine - 1;
        single.enabled = !seriesLineHere;
        single.background = seriesLineHere ? Background::ButtonFace : Background::Window;
        box.enabled = seriesLineHere || series.seriesLine == 0;
        edit.enabled = true;
        edit.background = Background::Window;
    }
}

bool& MarkingEditor::EventsEnabled() {
    return eventsEnabled;
}

void MarkingEditor::CheckTexts() {
    CheckAllTexts();
}

void MarkingEditor::ShowFormat() {
    SetupFormatControls();
}

void MarkingEditor::ShowLineCount(int16_t lineCount) {
    SetLineCount(lineCount);
    grid.SetColumns(lineCount, true);
}

// No series on a symbol font.
void MarkingEditor::FontTaken() {
    const bool symbolFont = FontProperties.SymbolFont;
    if (symbolFont && sstMarking.shown == SeriesTab)
        ShowTab(0);
    for (int32_t i = 0; i < LineCount(); ++i) {
        CheckControl& box = chkSeries[static_cast<size_t>(i)];
        // The tick goes first because SeriesLineClicked reads it: a cleared box makes it drop the
        // series texts and rebuild the rows from the single fields.
        if (symbolFont && box.checked) {
            box.checked = false;
            SeriesLineClicked(i);
        }
        box.enabled = !symbolFont;
    }
    grid.SetColumnHeaders();
}

void MarkingEditor::ShowSymbolPanel() {
    symbols.ShowSymbolPanel();
}

void MarkingEditor::SelectToolForFontHeight() {
    device.SelectToolForFontHeight();
}

bool MarkingEditor::UnfitWarningShown() const {
    return warnings.unfitWarningShown;
}

void MarkingEditor::ShowStatusWarning(const std::string& text, bool shown) {
    warnings.ShowStatusWarning(text, shown, 0);
}

void MarkingEditor::RefreshPreview() {
    if (preview)
        preview->RefreshPreviewParameter();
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
