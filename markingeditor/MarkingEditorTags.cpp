#include "markingeditor/MarkingEditor.h"

namespace MarkingEditorRules {

void MarkingEditor::ShowChangedTagRows() {
    grid.gridVisible = true;
    // The rows may now outnumber the selected tags, or no longer do.
    warnings.ShowTagCountWarning(grid.fgdPreview.Rows(), apply, editOption);
    RefreshEditTexts();
    if (preview && grid.currentRow >= 1)
        preview->RefreshPreviewTexts(grid.currentRow);
    if (sstMarking.shown == EditTab)
        focusRequest = "txtEdit" + std::to_string(grid.currentColumn - 1);
}

void MarkingEditor::InsertTagRow() {
    if (grid.InsertRow(LineCount()))
        ShowChangedTagRows();
}

void MarkingEditor::DeleteTagRow() {
    if (grid.DeleteRow(LineCount()))
        ShowChangedTagRows();
}

} // namespace MarkingEditorRules
