#pragma once
// The open projects and the current position in them: one instance each for the whole program.
// The current indices, LastProject and ProjectNumber are declared with the program globals.

#include "data/ProjectRecords.h"
#include "shell/ProgramGlobals.h"

#include <vector>

extern std::vector<ProjectRecord> Projects; // indices 0 to LastProject
// The current label is worked on through its radial markings (CurrentMarking then indexes them).
extern Flag RadialMarkingMode;

// The records at the current position. They throw AppError (subscript out of range) when the
// position does not exist.
ProjectRecord& CurrentProjectRecord();
BasePlateRecord& CurrentBasePlateRecord();
// The segment and the label at the current position; they throw std::out_of_range when the current
// base plate lacks them.
SegmentRecord& CurrentSegmentRecord();
LabelRecord& CurrentLabelRecord();

// True when CurrentProject indexes an open project.
bool HasCurrentProject();

// The start-up state: no project, every current index -1.
void ResetProjectState();
