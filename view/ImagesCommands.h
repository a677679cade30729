#pragma once
// Images, picture commands: what the main window's picture menu items run. Each works on the
// current project and, where it says so, on the current marking (the marking at CurrentMarking of
// the current label) or on the selection. A failing step (a picture number without holder) throws
// to the caller, the menu handler, which reports it; the layout is computed before any field is
// written, so the markings stay as they were.

#include <cstdint>

namespace Images {

// Imports a picture and puts it, centred, on the selection: the current marking alone with one tag
// selected, else every selected marking of the labels named SelectedLabelName in the selected
// segments, all laid out for the current marking's area. Records the undo step, redraws, and writes
// the project file when one exists (after a cancelled import too); Modified is left alone.
void AddPicture();
// The current marking's picture aligned (0 left or bottom, 1 right or top, 2 centre); nothing when it
// has that alignment already. Redraws and marks the project modified.
void AlignPicture(int32_t alignment);
// Mirrors the current marking's picture: upside down with alongX, else left-right; on "Printer
// Endless", whose pictures are the turned copies, the other way round. Redraws and marks modified.
void MirrorPicture(bool alongX);
// Switches the current marking to the other file of its picture (".bmp" and ".rot") and lays it out
// anew; msg131 and the marking unchanged when that file is missing.
void RotatePicture();
// The current marking's picture into PictureCopy.
void CopyPicture();
// PictureCopy onto every selected marking of the current label's name in the segments of the
// current element, after the device-class check (msg022) and the undo step; redraws, marks modified.
void PastePicture();
// Releases the pictures of the selection: the current marking with one tag selected, else every
// selected marking of the labels named SelectedLabelName in the segments of the current element.
// The files and the table stay until the next save's cleanup.
void DeletePicture();

} // namespace Images
