#pragma once
// FileAccess, copying and deleting projects: a project file together with its picture folder, the
// folder beside it that holds the numbered pictures of its markings. The file dialogs and boxes go
// through platform/dialogs; nothing here changes the process's current directory.

#include <filesystem>
#include <string>

namespace FileAccess {

// The picture folder of a project file: its path without the extension ("Jobs/Line7.mpr" gives
// "Jobs/Line7"); empty for a name without an extension, which has none.
std::filesystem::path PictureFolder(const std::string& projectFile);

// The copy command: asks for a project file and the copy's name, then copies the file and its
// picture folder (an existing target folder is emptied first, after msg139). Cancel, a copy onto
// itself or onto a name with the same picture folder, and every error end it silently.
void CopyProject();

// The delete command: asks for a project file and, after msg134, deletes its picture folder and the
// file, takes it off the recent-file list and closes the current project when it is that file. An
// error (a subfolder in the picture folder, a file in use) ends it silently.
void DeleteProject();

// Copies the picture folder of oldPath to that of newPath (an existing one emptied first, after
// msg139) and points the first picture-list entry naming each copied file at its copy. True when
// done, also when there is nothing to copy or both paths have one picture folder; false on Cancel or
// after an error, reported under "CopyProjectPictures".
bool CopyProjectPictures(const std::string& oldPath, const std::string& newPath);

} // namespace FileAccess
