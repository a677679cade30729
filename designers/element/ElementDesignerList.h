#pragma once
// The element designer's user element list: the stored elements of the designer's device class, the
// test of a name typed for an element, and the renaming of a stored element in the user file and
// in the design project. Plain code.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ElementDesigner {

// One row of lstUserElements.
struct ElementRow {
    std::string Name;
    std::string BasePlateType;
    std::string FixtureCode; // decimal text
    std::string DeviceType;  // full-size rows only
};

// The elements with a fixture row of the designer's device class (plotter or engraver), by name, each
// once. A failing query shows the error box under "Designer.GetUserElements"; the rows read stay.
std::vector<ElementRow> UserElementRows(int32_t designerKind);
// Another element of that name is stored in the user file: the names compare as the file compares
// them (case aside), and the entry's own name (own, "" for an element not stored) is left out, so
// that its unchanged name, or one that differs in case only, is not taken. A failing read counts as
// taken: no name is given twice.
bool ElementNameTaken(const std::string& name, const std::string& own);
// The first engraver row of the element has a fixture code other than 0.
bool EngravingAllowed(const std::string& name);

// cmdDelete of a stored element: asks "msg030", then deletes the element with every row of it. True
// when it is gone; a No and a failing deletion (its box shown) keep it.
bool DeleteStoredElement(const std::string& name);

// A label's name after its element was renamed: "<old>\<old>" becomes "<new>\<new>", a strip section
// "<old><n>\<old>" of a strip element "<new><n>\<new>", any other "<part>\<old>" "<part>\<new>".
std::string RenamedLabel(std::string_view labelName, std::string_view oldName, std::string_view newName,
                         bool isStrip);

// Renames the stored element and its labels in one transaction, then, only when that was committed,
// the design project's segment 0 and its labels. False (after the error box) leaves both as they were.
bool RenameStoredElement(const std::string& newName, const std::string& oldName, bool isStrip);

} // namespace ElementDesigner
