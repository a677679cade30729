/*
 * Thin lookups that keep no state of their own; the returned vector is a copy, so it does not
 * follow later changes to DeviceTypeList.
 */
#include "model/DataLookups.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "platform/settings/UserSettings.h"

namespace DataLookups {

std::vector<std::string> DeviceTypesInUse() {
    return {DeviceTypeList.begin(), DeviceTypeList.end()};
}

std::string PrinterOf(std::string_view deviceType) {
    return CatalogueValues::DevicePrinter(std::string(deviceType));
}

std::string StdDeviceTypeSetting() {
    return Settings::GetSetting("Settings", "StdDeviceType");
}

} // namespace DataLookups
