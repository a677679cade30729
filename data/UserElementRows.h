#pragma once
// The user file's (conUser) rows of the user elements: their fixtures per device type, their names
// and their engraving parameters. Every value reaches SQL as a bound parameter; each reader names the
// columns it returns, in that order.

#include "platform/db/DbRowset.h"

#include <cstdint>
#include <string>

namespace UserElementRows {

// ElementName of every user element, by name.
Db::Rowset Names();
// DeviceType, ElementName, BasePlateType, FixtureID of every fixture row, by ElementName.
Db::Rowset Fixtures();
// DeviceType, FixtureID of the element's fixture rows.
Db::Rowset FixturesOf(const std::string& elementName);
// ElementName, BasePlateType of the elements of either device type, each pair once, by ElementName.
Db::Rowset OfDeviceTypes(const std::string& first, const std::string& second);
// ElementName of the elements of the device type, each once, by name.
Db::Rowset OfDeviceType(const std::string& deviceType);
// Tells whether a fixture row of the device type exists; of that fixture code unless it is 0.
bool HasFixture(const std::string& deviceType, int32_t fixtureId);
// EngravingMaterial, FrameImmersionDepth of the element.
Db::Rowset EngravingParameter(const std::string& elementName);

} // namespace UserElementRows
