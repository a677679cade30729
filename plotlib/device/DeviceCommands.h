#pragma once
// The device commands of USB printer-class devices: two tables of 15 commands, one per device
// generation (DeviceProfile::Generation), with the same index for the same command in both.

#include <array>
#include <cstdint>
#include <string_view>

enum class TransferMode : uint32_t {
    BulkPipes = 0,  // written to the bulk out endpoint, the answer read from the bulk in endpoint
    PortStatus = 1, // the printer-class port status request
    VendorGet = 2,  // a vendor request with an answer
    VendorSet = 3,  // a vendor request without one
};

struct DeviceCommand {
    uint32_t Index;
    std::string_view Name;
    std::string_view Command; // the bytes sent; a vendor request's three bytes, zero-padded
    uint8_t AnswerExpected;
    uint8_t DataFollows; // the caller's data is appended to the command
    TransferMode Mode;
};

inline constexpr std::size_t DeviceCommandCount = 15;

enum DeviceCommandIndex : uint32_t {
    CommandDummy = 0,
    CommandPlotterType = 1,
    CommandFirmware = 2,
    CommandBootVersion = 3,
    CommandPlateType = 4,
    CommandReset = 5,
    CommandFirmwareUpdate = 6,
    CommandToolInfo = 7,
    CommandStatus = 8,
    CommandFixtures = 9,
    CommandGetSerialNumber = 10,
    CommandGetSerialNumberMode = 11,
    CommandSetSerialNumber = 12,
    CommandManufacturerCode = 13,
    CommandQueryOnline = 14,
};

using DeviceCommandTable = std::array<DeviceCommand, DeviceCommandCount>;

// The table of a generation; generation 1 for any value other than 0.
const DeviceCommandTable& DeviceCommandsOf(uint16_t generation);
// Position of the row with that index in the table, -1 when none.
int32_t FindDeviceCommand(const DeviceCommandTable& table, uint32_t commandIndex);
