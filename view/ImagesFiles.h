#pragma once
// Images, picture files: the import of a picture into the current project's picture folder, the
// turned copy, and the cleanup of the folder and the table before a save.
//
// The picture folder is FileAccess::PictureFolder of the project file (its path without the
// extension). Every imported picture is two Windows bitmap files there, named after the picked file
// less its last four characters: "<base>.bmp" and "<base>.rot", the bitmap turned a quarter
// counter-clockwise. The table names the ".rot" file on "Printer Endless" and the ".bmp" otherwise.
// Nothing here changes the process's current directory.

#include <cstdint>
#include <string>

namespace Images {

// Asks for a picture file (open dialog "cdgLoadImage", the filter "cdgImageFiles" followed by the
// patterns Qt's image reader reads, starting in the documents folder) and imports it: a project
// never saved is saved first (msg113); a second picture of the same base name asks msg132. A file of
// that name in the folder that the table does not name is the user's own and is never written over:
// the import takes the first free "<base> (n)". The picture number, or -1 when nothing was imported;
// a failing step shows msg133.
int32_t ImportPicture();

// Writes "<basePath>.rot", the bitmap "<basePath>.bmp" turned a quarter counter-clockwise: the
// result's pixel (x, y) is the source's (W - 1 - y, x), the result H x W. True when the file exists
// afterwards.
bool CreateRotatedPicture(const std::string& basePath);

// Before a save: deletes the files of the picture folder that no marking uses, empties the entries
// of missing files, and compacts and renumbers the table; when the table changed the holders are
// made anew and the undo ring emptied. With no picture left an empty folder is removed. Only the
// ".bmp"/".rot" pairs the table names inside the picture folder are deleted: any other file there
// stays. Throws on a failure of the file system.
void UpdatePictureFolder();

} // namespace Images
