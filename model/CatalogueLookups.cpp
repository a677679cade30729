#include "model/CatalogueLookups.h"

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
    const Database::Condition byFixture{"FixtureID = ? AND DeviceType = ?", {fixtureCode, DeviceType()}};
    std::string name =
        Database::GetStringValue(conDatabase, "UniversalFixtureIDs", "BasePlateName", byFixture);
    if (name.empty())
        name = Database::GetStringValue(conDatabase, "FixtureIDs", "DISTINCT BasePlateName", byFixture);
    return name;
}

bool UseFirstId(const std::string& basePlateName) {
    return Database::GetBooleanValue(conDatabase, "BasePlates", "UseFirstId",
                                     {"BasePlateName = ?", {basePlateName}});
}

std::string ElementFromFixture(int32_t fixtureCode, bool& userElement, std::string& manufacturerName) {
    return Database::GetElementFromFixture(DeviceState.CurrentDeviceType, fixtureCode, userElement,
                                           manufacturerName, Common::IsListedManufacturer);
}

std::string ImportKeyword(const std::string& elementName) {
    return Registry::UpperAscii(Database::GetStringValue(conDatabase, "Import", "ManufacturerName",
                                                         {"ElementName = ?", {elementName}}));
}

bool ShowsElementInfo(const std::string& elementName) {
    return Database::GetBooleanValue(conDatabase, "Elements", "Message", {"ElementName = ?", {elementName}});
}

} // namespace CatalogueLookups
