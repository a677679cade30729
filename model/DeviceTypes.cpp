/*
 * Keeps the one current device in DeviceState: its type, display name, printer and work area. A
 * type arrives from the user setting, from a project or from a choice by the operator, is checked
 * against the types in use on most of these paths, and then fills the other fields.
 * MakeDeviceCurrent leaves the work area alone, so its callers here run SetWorkArea afterwards,
 * which reads the type just set.
 */
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"

#include "model/DataLookups.h"
#include "model/ModelNeighbours.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>
#include <array>

namespace Common {

namespace {

struct WorkAreaRow {
    std::string_view deviceType;
    WorkArea area;
};

// Width and height in micrometres, so 273000 is 273 mm. Types are matched by their exact text,
// blanks and case included.
constexpr std::array<WorkAreaRow, 13> WorkAreas{{
    {"Plotter Basic", {273000, 296000}},
    {"Plotter A3", {442000, 296000}},
    {"Plotter A4", {222000, 296000}},
    {"Engraver Basic", {264000, 296000}},
    {"Engraver A3", {433000, 296000}},
    {"Engraver A4", {213000, 296000}},
    {"Engraver E2", {938000, 296000}},
    {"Rizavura D3", {469000, 296000}},
    {"Engraver E4", {249000, 296000}},
    {"Printer A4", {210000, 297000}},
    {"Printer A3", {329000, 540000}},
    {"Printer Slate Wren", {310091, 270933}},
    {"Printer Endless", {1010000, 297000}},
}};

std::string DisplayName(std::string_view deviceType) {
    std::string name;
    Others.Lookup(DisplayNameKey(deviceType), name);
    return name;
}

bool InUse(const std::vector<std::string>& inUse, const std::string& deviceType) {
    return std::find(inUse.begin(), inUse.end(), deviceType) != inUse.end();
}

} // namespace

bool CheckSameDeviceClass(std::string_view sourceType, std::string_view targetType) {
    // Only the first seven characters of the class texts count. The exception looks at the target
    // alone, so the same type as source gets no special treatment.
    if (ClassText(sourceType).substr(0, 7) == ClassText(targetType).substr(0, 7) ||
        targetType == "Printer Slate Wren")
        return true;
    Messages::ShowMessage("msg022");
    return false;
}

std::optional<WorkArea> WorkAreaOf(std::string_view deviceType) {
    for (const auto& row : WorkAreas) {
        if (row.deviceType == deviceType)
            return row.area;
    }
    return std::nullopt;
}

std::string DisplayNameKey(std::string_view deviceType) {
    std::string key = "dev";
    // Drops blanks only and keeps the case: "Plotter A3" gives "devPlotterA3".
    std::copy_if(deviceType.begin(), deviceType.end(), std::back_inserter(key),
                 [](char c) { return c != ' '; });
    return key;
}

void SetWorkArea() {
    if (const auto area = WorkAreaOf(DeviceState.CurrentDeviceType)) {
        DeviceState.WorkAreaWidth = area->Width;
        DeviceState.WorkAreaHeight = area->Height;
    }
}

void MakeDeviceCurrent(const std::string& deviceType) {
    DeviceState.CurrentDeviceType = deviceType;
    DeviceState.CurrentDeviceName = DisplayName(deviceType);
    DeviceState.CurrentPrinterName = DataLookups::PrinterOf(deviceType);
}

void RenewDeviceName() {
    if (!DeviceState.CurrentDeviceType.empty())
        DeviceState.CurrentDeviceName = DisplayName(DeviceState.CurrentDeviceType);
}

void SetDeviceType(const std::string& deviceType) {
    DeviceState.CurrentDeviceType = deviceType;
    DeviceState.CurrentDeviceName = DisplayName(deviceType);
    // Unlike MakeDeviceCurrent, this empties the printer name for plotters and engravers, so none
    // is left from the device before.
    DeviceState.CurrentPrinterName =
        IsDeviceClass(deviceType, DeviceClass::Printer) ? DataLookups::PrinterOf(deviceType) : std::string();
    SetWorkArea();
}

bool SelectDevice(const std::string& deviceType) {
    bool chosen = false;
    const auto inUse = DataLookups::DeviceTypesInUse();
    if (!deviceType.empty()) {
        // Cleared before the check, so a type that is not in use leaves no device current; the
        // work area keeps its old values.
        DeviceState.CurrentDeviceType.clear();
        DeviceState.CurrentDeviceName.clear();
        DeviceState.CurrentPrinterName.clear();
        chosen = InUse(inUse, deviceType);
        if (chosen)
            MakeDeviceCurrent(deviceType);
        else
            Messages::ShowMessage("msg007");
    } else if (inUse.size() == 1) {
        MakeDeviceCurrent(inUse.front());
        chosen = true;
    } else {
        // Reached with no type in use as well as with several. The choice has to set
        // CurrentDeviceType itself, because SetWorkArea below reads it.
        chosen = ModelNeighbours::Current().ChooseDeviceForNewProject();
    }
    // Dropped whether or not a device was chosen, so an earlier pick does not outlive this call.
    DeviceState.ChosenDeviceType.clear();
    if (chosen)
        SetWorkArea();
    return chosen;
}

void InitDeviceType() {
    // Resets the whole record first, so a current type found further down can only come from the
    // standard device.
    DeviceState = DeviceStateRecord();
    DeviceState.StdDeviceType = DataLookups::StdDeviceTypeSetting();
    if (DeviceState.StdDeviceType.empty())
        return;
    // A standard type no longer in use is not made current, and its name is then emptied in
    // DeviceState; the stored setting is not written here.
    if (InUse(DataLookups::DeviceTypesInUse(), DeviceState.StdDeviceType))
        MakeDeviceCurrent(DeviceState.StdDeviceType);
    if (!DeviceState.CurrentDeviceType.empty())
        SetWorkArea();
    else
        DeviceState.StdDeviceType.clear();
}

} // namespace Common
