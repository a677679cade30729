#pragma once
// Copying into the internal clipboard (each kind replaces only its own record) and the texts of the
// selected markings onto the system clipboard.

namespace project {

// All markings and radial markings of the current tag.
void CopyAll();
void CopyBasePlate();
// The selected markings in scan order. Count is the number found (SelectedTagCount when the
// selection is consistent).
void CopyMarkings();
void CopyRadialMarkings();
void CopySegment();
void CopyStrip();
// The lines of the selected markings, LineCount of the working format per marking, each followed by
// CR LF. False, with the clipboard left empty, when fewer than SelectedTagCount markings are found;
// false after msg152 when the clipboard stays busy, or after the error box on another failure.
bool CopyMarkingsToClipboard();
bool CopyRadialMarkingsToClipboard();

} // namespace project
