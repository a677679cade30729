#pragma once
// A writer of the 5.0 and 5.1 project-file layouts for the tests, written from the layout tables
// apart from the program's writer. Texts are written as their bytes (the fixtures' old files hold
// ASCII texts only).

#include "data/ProjectRecords.h"

#include <string>

namespace OldLayout {

// The file of a 5.1 project: the current layout without the segments' Matching field.
std::string Write51(const ProjectRecord& project);
// The file of a 5.0 project: a reserved text and a 16-bit LastBasePlate, no pictures; labels without
// radial markings and with two texts at the end, markings without picture and Inverse. The labels'
// arrays are written as they stand, whatever their flags say.
std::string Write50(const ProjectRecord& project);

// Little-endian pieces, for hand-made files.
std::string I16(int v);
std::string I32(int64_t v);
std::string Str(const std::string& s);

} // namespace OldLayout
