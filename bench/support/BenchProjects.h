#pragma once
// Building blocks of the benchmarks' large projects: the markings over their tags, the one open
// project, and the built catalogue with the plotter font the markings use.

#include "data/ProjectRecords.h"

#include <string>

namespace Bench {

// The tag of the size whose top-left corner is (left, top).
TagPosition TagAt(int32_t left, int32_t top, int32_t width, int32_t height);

// A filled marking over the whole tag, its format left at the defaults.
MarkingRecord FilledMarkingOver(const TagPosition& tag);

// A label of the name and type with its markings on; no tags or markings yet.
LabelRecord MarkingLabel(std::string name, std::string type);

// Makes `project` the only open project (LastProject 0) and its first base plate current.
void UseOnlyProject(ProjectRecord project);
// Makes a project of the device type and file name, holding only `plate`, the only open project.
void UseOnlyPlate(std::string deviceType, std::string fileName, BasePlateRecord plate);

// Opens the built catalogue beside the program read-only and makes the working marking format one
// line of "HP_2" at 2.5 mm and 100 % width. False when the catalogue lacks the font.
bool UsePlotterFont();

} // namespace Bench
