#include "markingeditor/MarkingEditor.h"

#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"

namespace MarkingEditorRules {

void MarkingEditor::SetupFormatControls() {
    eventsEnabled = false;
    working.SetupFormatControls();
    if (RadialMarkingMode != FlagFalse)
        ShowFormatTail(WorkingRadialMarkingFormat.FontName, WorkingRadialMarkingFormat.LineCount);
    else
        ShowFormatTail(WorkingMarkingFormat.FontName, WorkingMarkingFormat.LineCount);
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

} // namespace MarkingEditorRules
