#pragma once
// The model state the output runs' tests start from and leave behind: one open project with one
// empty base plate, current, and nothing of an earlier run (flags, rows, stop request, plotter result).

#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

inline void ClearOutputRun() {
    OutputFlagTable.clear();
    OutputRowCounts.clear();
    OutputRows.clear();
    OutputStopRequested = false;
}

inline void UseOneEmptyBasePlate() {
    ResetProjectState();
    Projects.assign(1, ProjectRecord{});
    Projects[0].BasePlates.assign(1, BasePlateRecord{});
    CurrentProject = 0;
    CurrentBasePlate = 0;
    ClearOutputRun();
    LastPlotterResult = 0;
}

// No project left open and the output state cleared.
inline void CloseOutputProjects() {
    ResetProjectState();
    ClearOutputRun();
}
