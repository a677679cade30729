/*
 * Decides a device type's class by the beginning of its name, after ClassText has replaced the one
 * name that does not show its class.
 */
#include "data/DeviceClasses.h"

namespace Common {

namespace {

std::string_view ClassPrefix(DeviceClass deviceClass) {
    switch (deviceClass) {
    case DeviceClass::Plotter:
        return "Plotter";
    // The shorter prefix is wider: "Engraver A3" passes both Engrave and Engraver, while "Engrave"
    // alone passes just the first.
    case DeviceClass::Engrave:
        return "Engrave";
    case DeviceClass::Engraver:
        return "Engraver";
    case DeviceClass::Printer:
        return "Printer";
    case DeviceClass::PrinterA:
        return "Printer A";
    case DeviceClass::PrinterEndless:
        return "Printer Endless";
    }
    return {};
}

} // namespace

std::string_view ClassText(std::string_view deviceType) {
    return deviceType == "Rizavura D3" ? std::string_view("Engraver") : deviceType;
}

bool IsDeviceClass(std::string_view deviceType, DeviceClass deviceClass) {
    return ClassText(deviceType).starts_with(ClassPrefix(deviceClass));
}

} // namespace Common
