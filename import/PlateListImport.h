#pragma once
// The plate-list import (".TRB" named on the command line): a new engraving project for the
// "Rizavura D3" with the base plate of section "[PROJECT]" of Import.ini, one element of the manufacturer
// named there per plate entry, segment by segment, the entry's field texts in the markings that the
// field map Format.mdb (table Markings: LabelName, MarkingNo, FieldNo, found by their names) in the
// user data folder assigns, each in the format of "[MARKINGPARAMETER]" and measured against its
// marking's width; then the tags highlighted and the project offered to an engraver. A field map that
// cannot be opened (with the reason), lacks the table or one of its columns, or holds a text where a
// number belongs builds no project.
//
// A list that fails after its project was begun (an element the catalogue cannot place, a damaged
// list, a field map naming a field above 12 or a marking the label does not have) gives the project
// up again, so that no project stays open that the tree does not show.

#include <functional>
#include <string>

namespace ImportFORMAT {

// Shows the engrave dialog for the current project, modally, once an engraver is opened for it.
// Start-up installs it; while none is installed the offer fails with AppError ("Not installed"),
// shown in the error box under "Import.Format".
using EngraveDialog = std::function<void()>;
// An empty one takes the installed dialog away.
void InstallEngraveDialog(EngraveDialog dialog);

// Fills the two names from "[PROJECT]"; false at another key, and after the error box under
// "Import.GetProjectInfo" when the file or a key line is missing or a key line has no "=".
bool GetProjectInfo();

// Imports the plate list at path. "msg129" for unusable sections of Import.ini, "msg128" for a list
// without its frame, "msg008" for an element that cannot be placed; other failures show the error
// box under "Import.Format".
void Format(std::string& path);

} // namespace ImportFORMAT
