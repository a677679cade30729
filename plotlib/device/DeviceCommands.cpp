/*
 * Holds the command tables of the two device generations and looks up rows in them.
 * DeviceCommandsOf picks a table by generation, and FindDeviceCommand turns a command index into a
 * row position. Both tables list the same commands in the same order, which is checked while
 * compiling.
 */
#include "plotlib/device/DeviceCommands.h"

using namespace std::string_view_literals;

namespace {

// Here the commands are escape sequences for the bulk pipes, apart from the port status query. The
// dot after \x1b also ends the hex escape, which would otherwise swallow a following hex digit.
constexpr DeviceCommandTable Generation0 = {{
    {CommandDummy, "Dummy Command", "\x1b.0"sv, 1, 0, TransferMode::BulkPipes},
    {CommandPlotterType, "PlotterType", "\x1b.5"sv, 1, 0, TransferMode::BulkPipes},
    {CommandFirmware, "Firmware", "\x1b.6"sv, 1, 0, TransferMode::BulkPipes},
    {CommandBootVersion, "Boot version", "\x1b.7"sv, 1, 0, TransferMode::BulkPipes},
    {CommandPlateType, "Plat  Type", "\x1b.8"sv, 1, 0, TransferMode::BulkPipes},
    {CommandReset, "Reset", "\x1b.K"sv, 0, 0, TransferMode::BulkPipes},
    {CommandFirmwareUpdate, "Firmware Update", "\x1b.DL"sv, 0, 0, TransferMode::BulkPipes},
    {CommandToolInfo, "ToolInfo", "\x1b.A"sv, 1, 0, TransferMode::BulkPipes},
    {CommandStatus, "Status", "\x1b.B"sv, 1, 0, TransferMode::BulkPipes},
    {CommandFixtures, "Fixtures", "\x1b.4"sv, 1, 0, TransferMode::BulkPipes},
    {CommandGetSerialNumber, "Get Serial Number", "\x1b.S:"sv, 1, 0, TransferMode::BulkPipes},
    {CommandGetSerialNumberMode, "Get Serial Number Mode", "\x1b.S=:"sv, 1, 0, TransferMode::BulkPipes},
    {CommandSetSerialNumber, "Set Serial Number", "\x1b.S"sv, 0, 1, TransferMode::BulkPipes},
    {CommandManufacturerCode, "Manufacturer Code", "\x1b.U"sv, 1, 0, TransferMode::BulkPipes},
    {CommandQueryOnline, "Query Online", ""sv, 1, 0, TransferMode::PortStatus},
}};

// Vendor requests carry exactly three bytes, padded with zeros: "S:\0" has one, "S=:" none. The sv
// suffix is needed for that, since a view made from a plain literal would stop at the first zero
// and "0\0\0" would shrink to one byte. Firmware update and setting the serial number still use
// escape sequences on the bulk pipes.
constexpr DeviceCommandTable Generation1 = {{
    {CommandDummy, "Dummy Command", "0\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandPlotterType, "PlotterType", "5\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandFirmware, "Firmware", "6\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandBootVersion, "Boot version", "7\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandPlateType, "Plat  Type", "8\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandReset, "Reset", "K\0\0"sv, 0, 0, TransferMode::VendorSet},
    {CommandFirmwareUpdate, "Firmware Update", "\x1b.DL"sv, 0, 0, TransferMode::BulkPipes},
    {CommandToolInfo, "ToolInfo", "A\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandStatus, "Status", "B\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandFixtures, "Fixtures", "4\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandGetSerialNumber, "Get Serial Number", "S:\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandGetSerialNumberMode, "Get Serial Number Mode", "S=:"sv, 1, 0, TransferMode::VendorGet},
    {CommandSetSerialNumber, "Set Serial Number", "\x1b.S"sv, 0, 1, TransferMode::BulkPipes},
    {CommandManufacturerCode, "Manufacturer Code", "U\0\0"sv, 1, 0, TransferMode::VendorGet},
    {CommandQueryOnline, "Query Online", ""sv, 1, 0, TransferMode::PortStatus},
}};

// Being constexpr, it lets the assertion below stop the build when a row is inserted, removed or
// moved out of step with its command number.
constexpr bool IndexedByPosition(const DeviceCommandTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Index != i) {
            return false;
        }
    }
    return true;
}
static_assert(IndexedByPosition(Generation0) && IndexedByPosition(Generation1), "row i holds command i");

} // namespace

const DeviceCommandTable& DeviceCommandsOf(uint16_t generation) {
    // Every generation other than 0 gets the second table.
    return generation == 0 ? Generation0 : Generation1;
}

// Compares the Index fields, so it would also work on a table in another order. For the two tables
// here the result equals commandIndex from 0 to 14, and anything larger gives -1, which callers
// must check before indexing.
int32_t FindDeviceCommand(const DeviceCommandTable& table, uint32_t commandIndex) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Index == commandIndex) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
