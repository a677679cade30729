#pragma once
// Project records for the project-file tests, the fuzz seeds and the benchmark: every label type,
// radial markings with value arrays, pictures, free segments and user elements.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace Fixtures {

// A label of the type with the tags in a row, each carrying markingsPerTag straight markings
// (radialPerTag radial ones), one shape, separator and drilling when withComponents.
LabelRecord MakeLabel(const std::string& type, int tags, int markingsPerTag, int radialPerTag,
                      bool withComponents);

// A project of every label type on two base plates, a free segment, a user element, two pictures
// and texts outside ASCII (code page 1252).
ProjectRecord FullProject();

// One base plate with one segment holding a label of columns x rows tags, every marking filled.
ProjectRecord LargeProject(int columns, int rows);

} // namespace Fixtures
