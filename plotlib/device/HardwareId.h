#pragma once
// The hardware id a printer is matched with against the device profiles, built from the device's
// IEEE 1284 device id ("MFG:Quillen;MDL:KP500 A3;CMD:HPGL;"):
//
//   the words of the manufacturer and then of the model, joined by "_" and cut to 20 characters,
//   followed by the four upper-case hexadecimal digits of the CRC-16/ARC (polynomial 0x8005
//   reflected, initial value 0) of the manufacturer's and the model's texts, each without leading
//   and trailing blanks, one after the other.
//
// "Quillen" and "KP500 A3" give "Quillen_KP500_A345F1".

#include <cstdint>
#include <string>
#include <string_view>

namespace HardwareId {

struct DeviceId {
    std::string Manufacturer; // MFG or MANUFACTURER, without surrounding blanks
    std::string Model;        // MDL or MODEL
};

// The fields of a device id; keys are compared without regard to case, fields end at ";" or a line
// end. Missing fields are empty.
DeviceId ParseDeviceId(std::string_view text);

uint16_t Crc16Arc(std::string_view bytes);

// Empty when the id has no manufacturer or no model.
std::string HardwareIdOf(const DeviceId& id);

} // namespace HardwareId
