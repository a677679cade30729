#pragma once
// The files the project importers read: the settings files of the program folder and the foreign
// files the operator opens.

#include "import/RowSink.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace Import {

// The path of the file of that name in the program folder.
std::string ProgramFolderFile(const std::string& fileName);
// The lines of the settings file of that name in the program folder (never the current directory),
// as UTF-8 from the machine's ANSI code page. Throws AppError when it cannot be read or is larger than
// a settings file (FileAccess::MaxSettingsFileBytes).
std::vector<std::string> ReadProgramFolderIni(const std::string& fileName);

// The lines of a text file of at most maxBytes in the machine's ANSI code page, as UTF-8. Throws
// AppError when it cannot be read.
std::vector<std::string> ReadAnsiTextLines(const std::string& path, off_t maxBytes = MaxFileBytes);

// The lines of a Tfpoints file as UTF-8 (TfpointsText). Throws AppError when it cannot be read.
std::vector<std::string> ReadForeignTextLines(const std::string& path);

// What an import without a Cancel button gives a child reader (Office::KeepWaiting): the windows
// handle their events while it reads, and it is never stopped.
bool KeepPumping();

} // namespace Import
