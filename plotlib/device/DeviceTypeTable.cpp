/*
 * Holds the fixed properties of the device type codes and maps the device list's own numbering
 * onto them. Both tables are indexed directly by code, so the order of their rows is part of their
 * meaning.
 */
#include "plotlib/device/DeviceTypeTable.h"

#include <array>

namespace DeviceTypeTable {
namespace {

constexpr std::string_view Scriber = "Scriber";
constexpr std::string_view PlotterA3 = "Plotter A3";

constexpr std::array<DeviceTypeInfo, DeviceTypeCount> Rows = {{
    {Scriber, false, true},
    {PlotterA3, false, false},
    {PlotterA3, false, false},
    {PlotterA3, true, true},
    {PlotterA3, false, false},
    {PlotterA3, true, true},
    {PlotterA3, true, true},
    {PlotterA3, true, true},
    {PlotterA3, true, true},
    {PlotterA3, true, true},
}};

// Indexed by list type: 2 gives device type 6, and 7 gives 0, the same as a value outside the
// table.
constexpr std::array<int32_t, 8> DeviceTypeOfList = {3, 3, 6, 5, 7, 8, 9, 0};

} // namespace

bool IsValid(int32_t deviceType) {
    return deviceType >= 0 && deviceType < DeviceTypeCount;
}

// There is no range check here; callers test IsValid first, as AllowedOnUsbPort does.
const DeviceTypeInfo& Info(int32_t deviceType) {
    return Rows[static_cast<std::size_t>(deviceType)];
}

bool AllowedOnUsbPort(int32_t deviceType) {
    return IsValid(deviceType) && Info(deviceType).AnswersQueries;
}

int32_t DeviceTypeOfListType(int32_t listType) {
    if (listType < 0 || listType >= static_cast<int32_t>(DeviceTypeOfList.size())) {
        return 0;
    }
    return DeviceTypeOfList[static_cast<std::size_t>(listType)];
}

} // namespace DeviceTypeTable
