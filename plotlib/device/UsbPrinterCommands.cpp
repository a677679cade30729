/*
 * Runs a device command in one claim of the printer it belongs to. The entry leads to a profile,
 * which gives both the ids to find the device by and the generation whose table holds the command;
 * the command's mode then picks bulk pipes, the port status or a vendor request. The caller's text
 * travels as a copy and is replaced only on success. Draining repeats the dummy command along the
 * same path.
 */
#include "plotlib/device/UsbPrinterCommands.h"

#include "platform/registry/FoldedName.h"
#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/TextFields.h"

#include <cstring>
#include <optional>

namespace {

using UsbPrint::UsbResult;

// The pointer leads into the shared device list, so later changes to that list show through it.
// Null for an index outside the entries in use.
const PlotterListEntry* EntryAt(int16_t index) {
    const DeviceListTable& list = DeviceList();
    if (index < 0 || index >= list.DeviceCount) {
        return nullptr;
    }
    return &list.Entries[static_cast<std::size_t>(index)];
}

const DeviceProfile* ProfileOf(const PlotterListEntry& entry) {
    return entry.ProfileIndex < DeviceProfileCount ? &DeviceProfiles[entry.ProfileIndex] : nullptr;
}

// Goes from the highest byte down: 2C 01 00 00 gives 300. The cast keeps bytes from 0x80 up from
// being sign-extended. The caller must have checked that four bytes are there.
uint32_t LittleEndian32(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
    }
    return value;
}

// The answer's four length bytes (little-endian) in the first read, then the rest of its bytes in
// as many reads as the device needs, all of them within one more time-out.
UsbResult ReadBulkAnswer(UsbPrint::Session& session, UsbPrint::Timeout timeout, std::string& data) {
    std::string received;
    if (const UsbResult read = session.BulkRead(received, FirstReadSize, timeout); read != UsbResult::Ok) {
        return read;
    }
    if (received.size() < 4) {
        return UsbResult::IoFailed;
    }
    const uint32_t length = LittleEndian32(received);
    // Checked before any further read, so a senseless length is not waited for.
    if (length == 0 || length > BulkAnswerCapacity) {
        return UsbResult::IoFailed;
    }
    // What the first read brought beyond the length counts towards the answer: with length 300 and
    // a full read of 64 bytes, 60 are here and 240 are still to come.
    std::string answer = received.substr(4);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (answer.size() < length) {
        const auto left =
            std::chrono::duration_cast<UsbPrint::Timeout>(deadline - std::chrono::steady_clock::now());
        // The conversion rounds down, so a last fraction counts as expired and no read is started
        // with a time-out of 0.
        if (left.count() <= 0) {
            return UsbResult::TimedOut;
        }
        std::string more;
        if (const UsbResult read = session.BulkRead(more, length - answer.size(), left);
            read != UsbResult::Ok) {
            return read;
        }
        // A read that succeeds without bytes makes no progress; failing here keeps the loop from
        // spinning until the deadline.
        if (more.empty()) {
            return UsbResult::IoFailed;
        }
        answer += more;
    }
    // Only ever shortens: the loop ends with at least length bytes, and the first read may have
    // brought more.
    answer.resize(length);
    data = std::move(answer);
    return UsbResult::Ok;
}

UsbResult RunBulk(UsbPrint::Session& session, const DeviceCommand& command, UsbPrint::Timeout timeout,
                  std::string& data) {
    std::string out(command.Command);
    if (command.DataFollows != 0) {
        // The data fills what the command leaves of the limit: a command of 3 bytes leaves room
        // for 46. The inner minimum keeps the unsigned subtraction from wrapping when the command
        // alone exceeds the limit.
        out += data.substr(0, CommandWithDataLimit - std::min(out.size(), CommandWithDataLimit));
    }
    if (const UsbResult written = session.BulkWrite(out, timeout); written != UsbResult::Ok) {
        return written;
    }
    return command.AnswerExpected == 0 ? UsbResult::Ok : ReadBulkAnswer(session, timeout, data);
}

// A shorter command is filled up with zero bytes; characters after the third are ignored.
std::array<uint8_t, 3> RequestBytes(std::string_view command) {
    std::array<uint8_t, 3> bytes{};
    for (std::size_t i = 0; i < bytes.size() && i < command.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(command[i]);
    }
    return bytes;
}

UsbResult Run(UsbPrint::Session& session, const UsbPrint::DeviceInfo& device, const DeviceCommand& command,
              UsbPrint::Timeout timeout, std::string& data) {
    const UsbPrint::ControlRequest request =
        UsbPrint::VendorRequestOf(RequestBytes(command.Command), device.Interface);
    switch (command.Mode) {
    case TransferMode::BulkPipes:
        return RunBulk(session, command, timeout, data);
    // The status value is dropped: the command tells only whether the device replied, and data
    // stays as it was.
    case TransferMode::PortStatus: {
        uint8_t status = 0;
        return session.GetPortStatus(status, timeout);
    }
    case TransferMode::VendorGet: {
        std::string answer;
        const UsbResult got = session.VendorGet(request, answer, VendorAnswerCapacity, timeout);
        if (got == UsbResult::Ok) {
            data = std::move(answer);
        }
        return got;
    }
    case TransferMode::VendorSet: {
        const UsbResult set = session.VendorSet(request, timeout);
        if (set == UsbResult::Ok) {
            // A set request has no answer, so success leaves the caller with an empty text instead
            // of what was passed in.
            data.clear();
        }
        return set;
    }
    }
    return UsbResult::IoFailed;
}

} // namespace

std::optional<UsbPrint::DeviceInfo> FindUsbPrinterDevice(const PlotterListEntry& entry) {
    const DeviceProfile* profile = ProfileOf(entry);
    if (profile == nullptr) {
        return std::nullopt;
    }
    const std::string_view key = FieldText(entry.UsbInstanceKey);
    for (UsbPrint::DeviceInfo& device : UsbPrint::CurrentBus().PrinterDevices()) {
        // Units of one model share both ids; the instance key tells them apart.
        if (device.VendorId == profile->VendorId && device.ProductId == profile->ProductId &&
            Registry::EqualsFolded(UsbPrint::InstanceKeyOf(device), key)) {
            return std::move(device);
        }
    }
    return std::nullopt;
}

UsbResult RunDeviceCommand(const PlotterListEntry& entry, uint32_t commandIndex, std::string& data) {
    const DeviceProfile* profile = ProfileOf(entry);
    if (profile == nullptr) {
        return UsbResult::NoDevice;
    }
    // The command is looked up before the bus is searched, so an index missing from the
    // generation's table touches no device.
    const DeviceCommandTable& table = DeviceCommandsOf(profile->Generation);
    const int32_t row = FindDeviceCommand(table, commandIndex);
    if (row < 0) {
        return UsbResult::NoDevice;
    }
    const DeviceCommand& command = table[static_cast<std::size_t>(row)];
    // Draining normally ends with a dummy command that gets no answer, so the short time-out keeps
    // that last wait small.
    const UsbPrint::Timeout timeout(commandIndex == CommandDummy ? DummyCommandTimeoutMs
                                                                 : DeviceCommandTimeoutMs);
    const std::optional<UsbPrint::DeviceInfo> device = FindUsbPrinterDevice(entry);
    if (!device) {
        return UsbResult::NoDevice;
    }
    UsbPrint::OpenedSession opened = UsbPrint::CurrentBus().Open(*device, timeout);
    if (opened.Device == nullptr) {
        return opened.Result;
    }
    // Run needs the text as input and may overwrite it, so it gets a copy.
    std::string result = data;
    const UsbResult ran = Run(*opened.Device, *device, command, timeout, result);
    if (ran == UsbResult::Ok) {
        data = std::move(result);
    }
    return ran;
}

bool ExecuteDeviceCommand(const PlotterListEntry& entry, uint32_t commandIndex, std::string& data) {
    return RunDeviceCommand(entry, commandIndex, data) == UsbResult::Ok;
}

bool ExecuteDeviceCommand(int16_t deviceListIndex, uint32_t commandIndex, std::string& data) {
    const PlotterListEntry* entry = EntryAt(deviceListIndex);
    return entry != nullptr && ExecuteDeviceCommand(*entry, commandIndex, data);
}

void DrainDeviceAnswers(const PlotterListEntry& entry) {
    const DeviceProfile* profile = ProfileOf(entry);
    if (profile == nullptr || profile->Generation != 0) {
        return;
    }
    std::string stale;
    uint32_t drained = 0;
    // Each round is a complete command with its own search and claim. The count stops a device
    // that goes on answering.
    while (drained < MaxDrainedAnswers && ExecuteDeviceCommand(entry, CommandDummy, stale)) {
        ++drained;
    }
}

void DrainDeviceAnswers(int16_t deviceListIndex) {
    if (const PlotterListEntry* entry = EntryAt(deviceListIndex)) {
        DrainDeviceAnswers(*entry);
    }
}
