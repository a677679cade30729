#pragma once
// FileAccess, version 4.2 text projects (".NVP"): the project is rebuilt in the current project
// slot from today's catalogue, with the texts, element names and formats of the file
// (TextProject42.h). The converted project takes the file's path with "mpr" in place of the last
// three characters and is marked modified; the old file is never written.

#include <string>

namespace FileAccess {

// True when the file's first value is "Projektdatei Version 4.2" and it was converted; otherwise
// false after msg000 (no such file), msg112 (no text project) or ConvertProjectFileNvp's report.
bool OpenProjectFromNvpFile(const std::string& path);
// Builds the current project slot from the file. False after msg114 (a base plate or a catalogue
// element the catalogue lacks), msg115 (a user element that cannot be placed) or, for a file that
// ends early, the error box under "FileAccess.ConvertProjectFileNvp" with the line. Steps that
// cannot be read are passed over and logged.
bool ConvertProjectFileNvp(const std::string& path);

} // namespace FileAccess
