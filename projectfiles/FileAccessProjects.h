#pragma once
// FileAccess, project files: reading a project file into the current project slot, the font check
// of a project just read, and writing the current project safely (SafeSave.h). The bytes are
// ProjectFileFormat.h's; texts are in the machine's ANSI code page.

#include <cstdint>
#include <functional>
#include <string>

namespace FileAccess {

// The machine setting "AnsiCodePage" of the program's key: the code page of the texts in files read
// from outside and written for them. 1252 when unset or not a Windows code page.
int32_t AnsiCodePage();

// Reads the project file at path into the current project slot, which the caller has appended and
// made current. The slot is replaced only by a complete project. A missing file or folder shows
// msg000, a file without a project header msg064; a damaged file is reported with its offset and
// reason under "FileAccess.OpenProjectFromFile", a 5.0 or 5.1 file that cannot be converted under
// "FileAccess.ConvertProjectFile50"/"51". Bytes after the project record are damage the project
// is read without: msgProjectTrailing warns of them and the project opens as read. A stored name
// other than path made absolute becomes that path and marks the project modified; the view of
// every base plate starts at 0, 0 and DefaultZoom.
bool OpenProjectFromFile(const std::string& path);

// True when every filled marking's font is a plotter font or, in a printer project, a TrueType font
// of the printers; otherwise msg153 with the first font missing.
bool CheckProjectFonts();

// Writes the current project to its FileName, after the picture folder update when it has pictures.
// A failure is reported under "FileAccess.SaveProjectToFile" and leaves the old file as it was.
bool SaveProjectToFile();

// The picture folder update of the marking view, which renumbers the pictures before they are
// written; nothing until the program sets it.
void SetUpdatePictureFolder(std::function<void()> update);

} // namespace FileAccess
