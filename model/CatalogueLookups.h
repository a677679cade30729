#pragma once
// What the base-plate and new-element commands read of the catalogue about fixtures, base plates
// and elements, on the current device type. Lookups never show a message: a failing one gives the
// empty result.

#include <cstdint>
#include <string>

namespace CatalogueLookups {

// The base plate a fixture code belongs to: the universal fixtures first, then the fixtures of the
// elements. Empty when the catalogue has none.
std::string BasePlateOfFixture(int32_t fixtureCode);
// The base plate uses one fixture code for all its segments.
bool UseFirstId(const std::string& basePlateName);
// The element that carries the fixture code (Database::GetElementFromFixture with the listed
// manufacturers); empty when there is none.
std::string ElementFromFixture(int32_t fixtureCode, bool& userElement, std::string& manufacturerName);
// The import keyword of a catalogue element, upper-cased; empty for none.
std::string ImportKeyword(const std::string& elementName);
// The element's catalogue entry asks for the element information window.
bool ShowsElementInfo(const std::string& elementName);

} // namespace CatalogueLookups
