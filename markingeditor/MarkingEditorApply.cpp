#include "markingeditor/MarkingEditor.h"

namespace MarkingEditorRules {

void MarkingEditor::ShowTab(int32_t tab) {
    const int32_t previous = sstMarking.shown;
    sstMarking.shown = tab;
    TabClicked(previous);
}

EditorOutcome MarkingEditor::Apply() {
    if (sstMarking.shown == SeriesTab) {
        RunSeries();
        ShowTab(0);
        return EditorOutcome::StayOpen;
    }
    return apply.Apply(grid, working, editOption);
}

EditorOutcome MarkingEditor::Cancel() {
    if (sstMarking.shown == SeriesTab) {
        // A run still going stops before the first tab would start the series once more.
        if (runs.going > 0)
            runs.stopRequested = true;
        ShowTab(0);
        runs.stopRequested = true;
        return EditorOutcome::StayOpen;
    }
    // A run still going on another tab stops first: the editor cannot unload under it.
    if (runs.going > 0) {
        runs.stopRequested = true;
        return EditorOutcome::StayOpen;
    }
    apply.Cancel(editOption);
    return EditorOutcome::Close;
}

} // namespace MarkingEditorRules
