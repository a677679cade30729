/*
 * Answers questions about fixtures, base plates and elements by passing them to the catalogue
 * queries. Where the device type matters it is read from DeviceState at each call, so the answers
 * follow a change of the current device. Nothing is cached here.
 */
#include "model/CatalogueLookups.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseQueries.h"
#include "model/ContentQueries.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/registry/FoldedName.h"

namespace CatalogueLookups {

namespace {

const std::string& DeviceType() {
    return DeviceState.CurrentDeviceType;
}

} // namespace

std::string BasePlateOfFixture(int32_t fixtureCode) {
    std::string name = CatalogueValues::UniversalFixtureBasePlate(fixtureCode, DeviceType());
    // The second query runs only when the first gives no name, so a universal fixture wins over an
    // element's fixture with the same code.
    if (name.empty())
        name = CatalogueValues::FixtureBasePlate(fixtureCode, DeviceType());
    return name;
}

bool UseFirstId(const std::string& basePlateName) {
    return CatalogueValues::BasePlateUsesFirstId(basePlateName);
}

std::string ElementFromFixture(int32_t fixtureCode, bool& userElement, std::string& manufacturerName) {
    return Database::GetElementFromFixture(DeviceState.CurrentDeviceType, fixtureCode, userElement,
                                           manufacturerName, Common::IsListedManufacturer);
}

std::string ImportKeyword(const std::string& elementName) {
    return Registry::UpperAscii(CatalogueValues::ElementImportKeyword(elementName));
}

bool ShowsElementInfo(const std::string& elementName) {
    return CatalogueValues::ElementShowsMessage(elementName);
}

} // namespace CatalogueLookups
