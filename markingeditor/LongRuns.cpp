/*
 * Counts nested runs, so that just the outermost one clears the stop request, at either end.
 */
#include "markingeditor/LongRuns.h"

namespace MarkingEditorRules {

LongRuns::Run::Run(LongRuns& runs) : runs_(runs) {
    if (runs_.going++ == 0)
        runs_.stopRequested = false;
}

LongRuns::Run::~Run() {
    if (--runs_.going == 0)
        runs_.stopRequested = false;
}

} // namespace MarkingEditorRules
