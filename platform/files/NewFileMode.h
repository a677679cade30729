#pragma once
// The permissions a file the program makes takes: 0666 less the process's file-creation mask, as
// open() gives a new file. A file written under a temporary name first (mkstemp makes it 0600) is
// given them before it takes its place, so that it can be read as every other file of the folder.

#include <sys/types.h>

namespace NewFile {

mode_t Mode();

} // namespace NewFile
