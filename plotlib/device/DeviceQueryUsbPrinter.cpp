/*
 * Answers queries on a USB printer-class device by turning the query's first character into a
 * device command. The device is the one the current channel's DeviceListIndex names. Old answers
 * are drained before a command runs, so that a late reply is not taken for the new one.
 */
#include "plotlib/device/DeviceQueries.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/UsbPrinterCommands.h"

#include <array>
#include <optional>
#include <string>

namespace DeviceQueries {
namespace {

struct QueryCommand {
    char Query;
    uint32_t Command;
};

constexpr std::array<QueryCommand, 7> QueryCommands = {{
    {'4', CommandFixtures},
    {'5', CommandPlotterType},
    {'6', CommandFirmware},
    {'7', CommandBootVersion},
    {'8', CommandPlateType},
    {'A', CommandToolInfo},
    {'B', CommandStatus},
}};

constexpr char AnswersZero = '9';

std::optional<uint32_t> CommandOfQuery(char query) {
    for (const QueryCommand& row : QueryCommands) {
        if (row.Query == query) {
            return row.Command;
        }
    }
    return std::nullopt;
}

} // namespace

int32_t QueryDeviceUsbPrinter(std::string_view query, char* answer, uint16_t size) {
    if (answer == nullptr || size == 0 || query.empty()) {
        return Code(PlotResult::BadArgument);
    }
    const auto device = static_cast<int16_t>(Channels::CurrentChannel().DeviceListIndex);
    DrainDeviceAnswers(device);
    if (query.front() == AnswersZero) {
        return StoreAnswer("0", answer, size);
    }
    // Later characters of the query are ignored, so "4;" runs the same command as "4".
    const std::optional<uint32_t> command = CommandOfQuery(query.front());
    if (!command) {
        return Code(PlotResult::BadArgument);
    }
    std::string data;
    if (!ExecuteDeviceCommand(device, *command, data)) {
        return Code(PlotResult::DeviceFailure);
    }
    // Without a CR, find gives npos and substr keeps the whole text; "12\rxy" is stored as "12".
    return StoreAnswer(std::string_view(data).substr(0, data.find('\r')), answer, size);
}

} // namespace DeviceQueries
