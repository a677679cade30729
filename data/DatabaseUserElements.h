#pragma once
// Storing user elements in the user file (conUser): the element row with its fixture rows per
// designer, the engraver rows of a stored element, its engraving parameters, and deleting and
// renaming the element with everything that belongs to it.
//
// The inserts run inside the caller's transaction and never begin, commit or roll back. Deleting and
// renaming are atomic of their own: their statements run in a savepoint, so a failure midway leaves
// the file as it was. Every failure shows the error box under "Database.<procedure>".

#include <cstdint>
#include <string>

namespace Database {

// The engraver fixture that carries the same element as a plotter fixture (48 gives 50); any other
// fixture maps to itself.
int32_t EngraverFixture(int32_t fixtureId);

// The Elements row (designed) and the FixtureIDs rows: one row for deviceType on "FullSize",
// otherwise the rows of DesignerKind (plotter types for 1, engraver types for 2 or withEngraverRows,
// with the engraver fixture when withEngraverRows; "Printer A3"/"Printer A4" for 4; "Printer
// Endless" for 8). "DIN A3 2fach" and "DIN A3 4fach" (exact) add the smaller devices of a class.
bool InsertUserElement(const std::string& deviceType, const std::string& elementName,
                       const std::string& basePlateType, int32_t fixtureId, bool withEngraverRows);
// The engraver rows of a stored element, with the engraver fixture.
void InsertEngraverEntries(const std::string& elementName, const std::string& basePlateType,
                           int32_t fixtureId);
// Deletes the element's rows of every engraver device type.
void DeleteEngraverEntries(const std::string& elementName);
// The EngravingParameter row: MaterialName(materialIndex), no tool type, immersion depth 0 and the
// frame depth of depthText (DepthTenths). False after the error box for a text that is no number.
bool InsertUserEngravingParameter(const std::string& elementName, int32_t materialIndex,
                                  const std::string& depthText);

// Deletes the element and every row of it: its labels (placed on it or named after it) with their
// placements, components, marking defaults, scale factors and start offsets, its fixture rows,
// engraving parameters and print settings.
bool DeleteUserElement(const std::string& elementName);
// Renames the element and its labels: "<old>\<old>" becomes "<new>\<new>", "<part>\<old>"
// becomes "<part>\<new>"; the element's settings rows follow. Equal names change nothing. True when
// the renaming was committed (equal names too), false after the error box.
bool UpdateUserElementName(const std::string& newName, const std::string& oldName);

} // namespace Database
