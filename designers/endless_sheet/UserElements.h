#pragma once
// The designers' list of user elements: reading it from the user file, the rule for an element's
// name and its renaming in the file and in the design project.

#include "designers/endless_sheet/FrameKinds.h"

#include <string>
#include <vector>

namespace EndlessSheet {

struct ElementEntry {
    std::string Name;
    std::string BasePlateType; // the sheet's hidden column
};

// The user elements of the frame's device types by name (sheet: with their base-plate types). A
// failing read shows the error box under "Designer.GetUserElements" and gives the entries read so far.
std::vector<ElementEntry> ReadUserElements(const FrameKind& frame);

enum class NameVerdict { Accepted, Empty, ForbiddenCharacter, TooLongOrTaken };
// Empty, with ' " or \, or over 100 characters or the name of another element of the user file (own:
// the entry's stored name, "" for a new one) is refused.
NameVerdict CheckElementName(const std::string& name, const std::string& own);
// "msg026" for a forbidden character, "msg027" with "100" for a name too long or taken; silent else.
void TellNameRefusal(NameVerdict verdict);

// Renames the stored element in the user file and then in the design project (its element and
// labels: "<old>\<old>" to "<new>\<new>", "<part>\<old>" to "<part>\<new>"); a strip element's
// sections "<old><n>\.." become "<new><n>\<new>" alike. In one transaction: a failure has shown its
// box and leaves the file and the design project as they were.
bool RenameStoredElement(const std::string& oldName, const std::string& newName, bool isStrip);

} // namespace EndlessSheet
