#pragma once
// Renaming the current segment's element after it was copied into the user file under a new name,
// so that the project names the element and the labels the copy has just stored.

#include <string>

namespace Catalogue {

// Copies the current segment's element into the user file as newName, from the user file or the
// catalogue by where it comes from: its labels with drillings, and every other label's components
// (labelName, the label an editor works on, gets only its Labels row and drillings). False after the
// error box; the caller rolls back its transaction.
bool CopyCurrentElement(const std::string& labelName, const std::string& newName);

// The current segment's element becomes the user element newName: its labels take the names the
// label copy gave them (that of a user label when the segment held a user element, else that of a
// catalogue label), it is marked a user element and shown under the user library's manufacturer.
// editedLabelName, the name of the label an editor works on, follows its label's new name.
void RenameElement(const std::string& newName, std::string& editedLabelName);

} // namespace Catalogue
