#include "markingeditor/MarkingEditor.h"

#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"

namespace MarkingEditorRules {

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
    if (lineCount == 1 || working.cmbLineDistance.entries.size() == 1) {
        working.cmbLineDistance.enabled = false;
        working.cmbLineDistance.background = Background::ButtonFace;
    } else {
        working.cmbLineDistance.enabled = true;
        working.cmbLineDistance.background =
            working.mixedValueFlags.linePitchMixed ? Background::DefaultsBackground : Background::Window;
    }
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
        if (i >= lineCount) {
            single = edit = TextControl{"", false, Background::ButtonFace};
            box.enabled = false;
            continue;
        }
        const bool seriesLineHere = i == series.seriesLine - 1;
        single.enabled = !seriesLineHere;
        single.background = seriesLineHere ? Background::ButtonFace : Background::Window;
        box.enabled = seriesLineHere || series.seriesLine == 0;
        edit.enabled = true;
        edit.background = Background::Window;
    }
}

} // namespace MarkingEditorRules
