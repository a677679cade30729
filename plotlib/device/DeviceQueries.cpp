/*
 * Asks the current channel's device for its identity, versions, fixtures and tool, and writes its
 * serial number. The getters first check that the plotter is initialised and that the active
 * device type answers queries; QueryDevice then picks the transport by the channel's port kind.
 * Fixture and tool queries work on the answer before the caller sees a result. Setting the serial
 * number bypasses that route and goes through the USB printer-class command table. The channel,
 * the active type and the initialised flag are shared library state.
 */
#include "plotlib/device/DeviceQueries.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/DeviceTypeTable.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/UsbLibraryPort.h"
#include "plotlib/device/UsbPrinterCommands.h"
#include "plotlib/engine/DeviceTypeParams.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace DeviceQueries {
namespace {

constexpr int32_t ToolCheckMajor = 1;
constexpr int32_t ToolCheckMinor = 5;
constexpr std::string_view NoToolInfo = "P0";

bool Initialised() {
    return Library().PlotterInitialised != 0;
}

bool AnswersQueries() {
    const auto type = static_cast<int32_t>(DeviceTypes::ActiveDeviceTypeCode());
    // The validity test comes first so that Info is asked only about a known type.
    return DeviceTypeTable::IsValid(type) && DeviceTypeTable::Info(type).AnswersQueries;
}

// The version and identification queries share one frame.
int32_t AskInto(std::string_view query, char* buffer) {
    if (!Initialised()) {
        return Code(PlotResult::NotInitialised);
    }
    if (!AnswersQueries()) {
        // A device type that cannot answer is not an error: the call succeeds and the buffer keeps
        // its old content.
        return Code(PlotResult::Ok);
    }
    // The size is assumed, not passed by the caller, so the buffer must hold AnswerBufferSize
    // bytes.
    return QueryDevice(query, buffer, AnswerBufferSize);
}

int32_t QueryUsbLibrary(std::string_view query, char* answer, uint16_t size) {
    PlotChannel& channel = Channels::CurrentChannel();
    // The port is opened on first use and is not closed here, so later queries on the channel
    // reuse it.
    if (channel.Handle == 0) {
        if (const int32_t opened = Channels::OpenDevicePort(channel); opened != 0) {
            return opened;
        }
    }
    const int32_t result = CurrentUsbLibraryPort().Query(query, answer, size);
    // Caps the reported length at what fits beside a terminator, so that callers can use it as a
    // string length. Negative results pass through unchanged.
    return std::min<int32_t>(result, size - 1);
}

// Reads whitespace-separated numbers until one fails to parse or FixtureCodeCount are found: "12
// +7,3" gives 12 and 7, because the comma ends the reading.
std::vector<int32_t> NumbersOf(std::string_view text) {
    std::vector<int32_t> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (numbers.size() < FixtureCodeCount) {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')) {
            ++at;
        }
        // from_chars does not accept a leading plus, so it is stepped over here.
        if (at < end && *at == '+') {
            ++at;
        }
        int32_t value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc{}) {
            break;
        }
        numbers.push_back(value);
        at = next;
    }
    return numbers;
}

// The two numbers the tool check compares.
std::optional<std::array<int32_t, 2>> VersionNumbers(std::string_view version) {
    const auto dots = std::count(version.begin(), version.end(), '.');
    if (dots == 0) {
        return std::nullopt;
    }
    std::vector<int32_t> numbers;
    std::size_t at = 0;
    // Equality is allowed so that a trailing dot still yields a part: "1." becomes 1 and 0. There
    // is thus one more part than dots, up to four, which the indexing below relies on.
    while (at <= version.size() && numbers.size() < 4) {
        const std::size_t end = std::min(version.find('.', at), version.size());
        int32_t value = 0;
        // A part that does not start with a number leaves the value at 0.
        std::from_chars(version.data() + at, version.data() + end, value);
        numbers.push_back(value);
        at = end + 1;
    }
    if (dots >= 3) {
        return std::array<int32_t, 2>{numbers[2], numbers[3]};
    }
    return std::array<int32_t, 2>{numbers[0], numbers[1]};
}

} // namespace

// Cuts the answer to fit and returns the stored length, not the full one: nine characters into a
// buffer of 8 store 7 and return 7. The zero-size check also keeps the subtraction below from
// wrapping around.
int32_t StoreAnswer(std::string_view answer, char* buffer, uint16_t size) {
    if (buffer == nullptr || size == 0) {
        return Code(PlotResult::BadArgument);
    }
    const std::size_t length = std::min<std::size_t>(answer.size(), size - 1u);
    std::memcpy(buffer, answer.data(), length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

int32_t QueryDevice(std::string_view query, char* answer, uint16_t size) {
    if (!Initialised()) {
        return Code(PlotResult::NotInitialised);
    }
    if (answer == nullptr || size == 0) {
        return Code(PlotResult::BadArgument);
    }
    switch (Channels::CurrentChannel().PortKind) {
    case PortKindUsbLibrary:
        return QueryUsbLibrary(query, answer, size);
    case PortKindUsbPrinter:
        return QueryDeviceUsbPrinter(query, answer, size);
    case PortKindLpt:
        return QueryDeviceLpt(query, answer, size);
    case PortKindCom:
        return QueryDeviceSerial(query, answer, size);
    default:
        return Code(PlotResult::BadArgument);
    }
}

int32_t GetPlotterId(char* buffer) {
    return AskInto("5", buffer);
}

int32_t GetPlotterFirmwareVersion(char* buffer) {
    return AskInto("6", buffer);
}

int32_t GetPlotterBootProgramVersion(char* buffer) {
    return AskInto("7", buffer);
}

int32_t GetPlotterHardwareVersion(char* buffer) {
    return AskInto("8", buffer);
}

// Mirrors the lowest nine bits, bit 0 changing places with bit 8: 1 becomes 256, and 6 (bits 1 and
// 2) becomes 192. Higher bits are dropped. Applying it twice restores the nine bits.
int32_t ReverseFixtureBits(int32_t code) {
    int32_t reversed = 0;
    for (int bit = 0; bit < 9; ++bit) {
        if ((code >> bit & 1) != 0) {
            reversed |= 1 << (8 - bit);
        }
    }
    return reversed;
}

int32_t GetPlotterFixtures(char* buffer) {
    if (!Initialised()) {
        return Code(PlotResult::NotInitialised);
    }
    if (!AnswersQueries()) {
        return Code(PlotResult::Ok);
    }
    // The raw answer goes to a local buffer, since the caller is to get the converted codes
    // instead.
    std::array<char, AnswerBufferSize> local{'1', '2', '3', '4', '5', '6', '7'};
    const int32_t length = QueryDevice("4;", local.data(), AnswerBufferSize);
    // An error or an empty answer is passed on as it is, with the caller's buffer untouched.
    if (length <= 0) {
        return length;
    }
    const std::vector<int32_t> codes =
        NumbersOf(std::string_view(local.data(), static_cast<std::size_t>(length)));
    if (codes.empty()) {
        return length;
    }
    std::string text;
    for (const int32_t code : codes) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text += std::to_string(ReverseFixtureBits(code));
    }
    // The result is the length of the rewritten text, which can differ from the device's answer:
    // "1 6" comes in with 3 characters and "256 192" goes out with 7.
    return StoreAnswer(text, buffer, AnswerBufferSize);
}

// Takes two queries: the firmware version decides whether the device is asked for its tool at all.
// Success is reported as Ok rather than as a length, unlike the other getters.
int32_t GetToolinfo(char* buffer) {
    if (!Initialised()) {
        return Code(PlotResult::NotInitialised);
    }
    if (!AnswersQueries()) {
        return Code(PlotResult::Ok);
    }
    std::array<char, AnswerBufferSize> version{};
    const int32_t length = QueryDevice("6", version.data(), AnswerBufferSize);
    if (length < 0) {
        return length;
    }
    const std::optional<std::array<int32_t, 2>> numbers =
        VersionNumbers(std::string_view(version.data(), static_cast<std::size_t>(length)));
    // An empty version answer also ends here, as it contains no dot.
    if (!numbers) {
        return Code(PlotResult::FontOrFileError);
    }
    // Firmware 1.4 gets the fixed text without being asked, while 1.5 goes on to the tool query.
    if ((*numbers)[0] < ToolCheckMajor || (*numbers)[1] < ToolCheckMinor) {
        StoreAnswer(NoToolInfo, buffer, AnswerBufferSize);
        return Code(PlotResult::Ok);
    }
    const int32_t asked = QueryDevice("A", buffer, AnswerBufferSize);
    return asked < 0 ? asked : Code(PlotResult::Ok);
}

int32_t SetSerialNumber(const char* serial) {
    if (!Initialised()) {
        return Code(PlotResult::NotInitialised);
    }
    // Here a device type that answers no queries is an error, not a silent success as in the
    // getters, because the caller would otherwise believe the number was written.
    if (!AnswersQueries() || serial == nullptr || Channels::CurrentChannel().PortKind != PortKindUsbPrinter) {
        return Code(PlotResult::BadArgument);
    }
    // Looks one byte beyond the limit at most: enough to tell that a text is too long without
    // searching on for its terminator.
    const std::size_t length = strnlen(serial, SerialNumberLimit + 1);
    if (length > SerialNumberLimit) {
        return Code(PlotResult::BadArgument);
    }
    std::string data = std::string(serial, length) + ":";
    // The command addresses the device by its list position, which EnumerateDevices keeps up to
    // date in the channel.
    const auto index = static_cast<int16_t>(Channels::CurrentChannel().DeviceListIndex);
    return ExecuteDeviceCommand(index, CommandSetSerialNumber, data) ? Code(PlotResult::Ok)
                                                                     : Code(PlotResult::FontOrFileError);
}

} // namespace DeviceQueries
