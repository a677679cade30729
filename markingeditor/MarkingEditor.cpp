/*
 * Counts the editor's nested long runs and clears the stop request when the outermost one starts
 * and ends.
 */
#include "markingeditor/MarkingEditor.h"

#include <algorithm>

namespace MarkingEditorRules {

MarkingEditor::LongRun::LongRun(MarkingEditor& editor) : editor_(editor) {
    if (editor_.longRunsGoing++ == 0)
        editor_.stopRequested = false;
}

MarkingEditor::LongRun::~LongRun() {
    if (--editor_.longRunsGoing == 0)
        editor_.stopRequested = false;
}

} // namespace MarkingEditorRules
