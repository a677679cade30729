#pragma once
// Read-only lookups of elements, base plates, fixtures and labels for a device type (the model passes
// its current one) in the catalogue (conDatabase) and the user file (conUser). A
// failure shows the error box under "Database.<procedure>" and gives False, "" or 0.

#include "data/DesignerState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Database {

// The base plate of the device type that carries the element of the catalogue dialog's last
// choice (CatalogueChoice): for a user element the designer base plate of its base-plate type, for a
// catalogue element the base plate of its fixture row. False, basePlateName unchanged, when the
// dialog chose nothing; False also when nothing is found.
bool GetBasePlateFromElement(const std::string& deviceType, std::string& basePlateName);

// Tells whether a catalogue group is a listed manufacturer (Common::IsListedManufacturer).
using ManufacturerTest = std::function<bool(const std::string&)>;

// The one element that carries the fixture on the device type: a catalogue element of a
// listed manufacturer (isUserdefined False, manufacturerName its group), else a user element
// (isUserdefined True, manufacturerName the Others text "trvManufacturer03"). Empty when none, or
// when two or more qualify; a listed catalogue match hides every user element.
std::string GetElementFromFixture(const std::string& deviceType, int32_t fixtureId, bool& isUserdefined,
                                  std::string& manufacturerName,
                                  const ManufacturerTest& isListedManufacturer);

// The element's fixture on the base plate for the device type; 0 when it has none.
int32_t GetFixtureId(const std::string& deviceType, const std::string& basePlateName,
                     const std::string& elementName);

// HCount, VCount, Width, Height, HDistance and VDistance of the user label into the group; False, the
// group unchanged, when there is no such label.
bool GetReferenceParameter(const std::string& labelName, LabelGroupParameter& group);

} // namespace Database
