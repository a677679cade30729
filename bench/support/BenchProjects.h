#pragma once
// Building blocks of the benchmarks' large projects: the markings over their tags, the one open
// project, and the built catalogue with the plotter font the markings use.

#include "data/ProjectRecords.h"

namespace Bench {

// A filled marking over the whole tag, its format left at the defaults.
MarkingRecord FilledMarkingOver(const TagPosition& tag);

// Makes `project` the only open project (LastProject 0) and its first base plate current.
void UseOnlyProject(ProjectRecord project);

// Opens the built catalogue beside the program read-only and makes the working marking format one
// line of "HP_2" at 2.5 mm and 100 % width. False when the catalogue lacks the font.
bool UsePlotterFont();

} // namespace Bench
