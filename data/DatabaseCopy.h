#pragma once
// Copying an element into the user file under a new name: a catalogue element (conDatabase) or a
// user element (conUser), with its labels renamed for the new element ("DatabaseLabelNames.h").
//
// The layout editors call, inside their own transaction on conUser, the label copy first and the
// element copy only when it returned True, and roll back on any False. None of these begins, commits
// or rolls back. A failure shows the error box under "Database.<operation>" and gives False.
//
// labelName names the label being edited by its source name (compared exactly): of it only the
// Labels row and its drillings are copied, since the editor writes its other components itself.

#include <string>

namespace Database {

// The element's labels with their drillings, markings, radial markings, shapes and separators.
// False without a message when the element has no placed label. A catalogue label's FrameType is
// stored as a truth value (-1 when not 0).
bool CopyLabelsFromDatabase(std::string labelName, std::string sourceElement, std::string newElement);
bool CopyLabelsFromUserDB(std::string labelName, std::string sourceElement, std::string newElement);

// The Elements row (no folders, not designed), the fixture rows and the placements. A catalogue
// fixture row whose base plate has no BasePlates row is left out.
bool CopyElementFromDatabase(std::string sourceName, std::string newName);
bool CopyElementFromUserDB(std::string sourceName, std::string newName);

} // namespace Database
