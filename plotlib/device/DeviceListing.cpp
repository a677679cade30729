#include "plotlib/device/DeviceListing.h"

#include "platform/spool/PrinterTable.h"
#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/HardwareId.h"
#include "plotlib/device/PrinterPorts.h"
#include "plotlib/device/UsbPrinterCommands.h"

#include <algorithm>
#include <cstring>
#include <cups/cups.h>
#include <map>
#include <optional>

namespace DeviceListing {
namespace {

constexpr std::size_t SerialAnswerLength = 19;
constexpr uint16_t BrandWithEngraverVariant = 0x8;
constexpr uint32_t DeviceIdTimeoutMs = DeviceCommandTimeoutMs;
constexpr int CupsConnectTimeoutMs = 5000;

PrinterSource chosenSource = nullptr;
std::filesystem::path systemRoot = "/";
UsbLibraryLister usbLibraryLister = nullptr;

std::string_view DeviceKindPrefix(Spool::DeviceKind kind) {
    switch (kind) {
    case Spool::DeviceKind::File:
        return "file:";
    case Spool::DeviceKind::Terminal:
        return "tty:";
    case Spool::DeviceKind::LinePrinter:
        return "lp:";
    }
    return {};
}

void CopyText(char (&field)[DeviceTextSize], std::string_view text) {
    const std::size_t length = std::min(text.size(), DeviceTextSize - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// "USB001" for the first USB printer the library meets.
std::string UsbPortNameOf(const UsbPrint::DeviceInfo& device) {
    static std::map<std::string, uint32_t> numbers;
    const std::string key = std::to_string(device.VendorId) + ":" + std::to_string(device.ProductId) + ":" +
                            UsbPrint::InstanceKeyOf(device);
    const auto [at, added] = numbers.try_emplace(key, static_cast<uint32_t>(numbers.size() + 1));
    std::string digits = std::to_string(at->second);
    return "USB" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

std::optional<std::string> DeviceIdOf(const UsbPrint::DeviceInfo& device) {
    std::string id;
    if (UsbPrint::CurrentBus().ReadDeviceId(device, id, UsbPrint::Timeout(DeviceIdTimeoutMs)) !=
        UsbPrint::UsbResult::Ok) {
        return std::nullopt;
    }
    return id;
}

struct LocatedDevice {
    UsbPrint::DeviceInfo Device;
    std::string DeviceId;
};

bool SameMakeAndModel(const PrinterPorts::PrinterPort& port, const std::string& deviceId) {
    const HardwareId::DeviceId id = HardwareId::ParseDeviceId(deviceId);
    return id.Manufacturer == port.UsbManufacturer && id.Model == port.UsbModel;
}

std::optional<LocatedDevice> LocateUsbDevice(const PrinterPorts::PrinterPort& port) {
    for (const UsbPrint::DeviceInfo& device : UsbPrint::CurrentBus().PrinterDevices()) {
        const bool byPath = !port.UsbBusPortPath.empty() && device.BusPortPath == port.UsbBusPortPath;
        const bool bySerial = !port.UsbSerialNumber.empty() && device.SerialNumber == port.UsbSerialNumber;
        const bool byModel = port.UsbBusPortPath.empty() && port.UsbSerialNumber.empty();
        if (!byPath && !bySerial && !byModel) {
            continue;
        }
        std::optional<std::string> id = DeviceIdOf(device);
        if (id && (!byModel || SameMakeAndModel(port, *id))) {
            return LocatedDevice{device, std::move(*id)};
        }
    }
    return std::nullopt;
}

bool Ask(const PlotterListEntry& entry, uint32_t command, std::string& answer) {
    DrainDeviceAnswers(entry);
    return ExecuteDeviceCommand(entry, command, answer);
}

uint16_t ToolKindOfAnswer(std::string_view answer) {
    if (answer.starts_with('P')) {
        return 1;
    }
    if (!answer.starts_with('G')) {
        return 0;
    }
    if (answer.size() > 1 && answer[1] == '3') {
        return 3;
    }
    return answer.size() > 1 && answer[1] == '4' ? 4 : 2;
}

std::optional<uint16_t> ListTypeOfFirmware(std::string_view firmware) {
    if (firmware.find("RM A4") != std::string_view::npos ||
        firmware.find("BASIC") != std::string_view::npos) {
        return 4;
    }
    if (firmware.find("A4") != std::string_view::npos) {
        return 2;
    }
    if (firmware.find("A3") != std::string_view::npos) {
        return 1;
    }
    return std::nullopt;
}

enum class Answered : uint8_t { Yes, No, Busy };

// The device commands of a USB printer: No when it is not to be listed, Busy when another driver or
// program holds it.
Answered AskUsbPrinter(PlotterListEntry& entry, const DeviceProfile& profile) {
    std::string answer;
    const UsbPrint::UsbResult online = RunDeviceCommand(entry, CommandQueryOnline, answer);
    if (online == UsbPrint::UsbResult::Busy) {
        return Answered::Busy;
    }
    if (online != UsbPrint::UsbResult::Ok || !Ask(entry, CommandToolInfo, answer)) {
        return Answered::No;
    }
    if (profile.ToolKind == 0) {
        entry.ToolKind = ToolKindOfAnswer(answer);
    }
    if (profile.ListType == 0) {
        if (!Ask(entry, CommandFirmware, answer)) {
            return Answered::No;
        }
        const std::optional<uint16_t> listType = ListTypeOfFirmware(answer);
        if (!listType) {
            return Answered::No;
        }
        entry.ListType = *listType;
    }
    if (entry.BrandFlags == BrandWithEngraverVariant && (entry.ListType == 1 || entry.ListType == 2)) {
        if (!Ask(entry, CommandFirmware, answer)) {
            return Answered::No;
        }
        if (answer.find("KEC300") != std::string::npos) {
            entry.ListType = entry.ListType == 2 ? 5 : 6;
        }
    }
    std::string serial;
    if (Ask(entry, CommandGetSerialNumber, serial)) {
        CopyText(entry.SerialNumber, SerialNumberOfAnswer(serial));
    }
    return Answered::Yes;
}

// A busy printer keeps what the list knew of it; one the list never met has only its profile's
// answers, and is not listed when its firmware must decide its list type.
bool KeepBusyPrinter(PlotterListEntry& entry, const DeviceProfile& profile, const DeviceListTable& before) {
    for (int16_t i = 0; i < before.DeviceCount; ++i) {
        const PlotterListEntry& known = before.Entries[static_cast<std::size_t>(i)];
        if (SameDevice(known, entry)) {
            entry.ListType = known.ListType;
            entry.ToolKind = known.ToolKind;
            std::memcpy(entry.SerialNumber, known.SerialNumber, DeviceTextSize);
            return true;
        }
    }
    return profile.ListType != 0;
}

std::optional<PlotterListEntry> EntryOfPrinter(const SystemPrinter& printer, const DeviceListTable& before) {
    const std::optional<PrinterPorts::PrinterPort> port =
        PrinterPorts::PortOfDevice(printer.Device, systemRoot);
    if (!port) {
        return std::nullopt;
    }
    std::optional<LocatedDevice> usb;
    std::string deviceId;
    if (port->Kind == PortKindUsbPrinter) {
        usb = LocateUsbDevice(*port);
        if (!usb) {
            return std::nullopt;
        }
        deviceId = usb->DeviceId;
    } else if (port->Kind == PortKindLpt) {
        deviceId = PrinterPorts::ParallelDeviceId(port->PortIndex, systemRoot);
    }
    const std::string hardwareId = HardwareId::HardwareIdOf(HardwareId::ParseDeviceId(deviceId));
    const int16_t row = hardwareId.empty() ? int16_t{-1} : FindDeviceProfile(hardwareId.c_str());
    if (row < 0) {
        return std::nullopt;
    }
    const DeviceProfile& profile = DeviceProfiles[static_cast<std::size_t>(row)];
    PlotterListEntry entry;
    CopyText(entry.PrinterName, printer.Name);
    entry.ListType = profile.ListType;
    entry.BrandFlags = profile.BrandBit;
    entry.ToolKind = profile.ToolKind;
    entry.ProfileIndex = static_cast<uint16_t>(row);
    entry.PortKind = static_cast<uint16_t>(port->Kind);
    if (!usb) {
        CopyText(entry.PortName, port->PortName);
        return entry;
    }
    CopyText(entry.PortName, UsbPortNameOf(usb->Device));
    CopyText(entry.InstancePart, usb->Device.BusPortPath);
    CopyText(entry.UsbInstanceKey, UsbPrint::InstanceKeyOf(usb->Device));
    switch (AskUsbPrinter(entry, profile)) {
    case Answered::Yes:
        return entry;
    case Answered::Busy:
        return KeepBusyPrinter(entry, profile, before) ? std::optional(entry) : std::nullopt;
    case Answered::No:
        break;
    }
    return std::nullopt;
}

// The queues of the CUPS server libcups is set up for; connecting waits at most CupsConnectTimeoutMs.
std::vector<SystemPrinter> CupsPrinters() {
    std::vector<SystemPrinter> printers;
    http_t* server = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                  CupsConnectTimeoutMs, nullptr);
    if (server == nullptr) {
        return printers;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(server, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        if (dest.instance != nullptr) {
            continue;
        }
        const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
        printers.push_back({dest.name, uri != nullptr ? uri : ""});
    }
    cupsFreeDests(count, dests);
    httpClose(server);
    return printers;
}

} // namespace

std::vector<SystemPrinter> MachineIniPrinters() {
    std::vector<SystemPrinter> printers;
    for (const Spool::MachinePrinter& printer : Spool::LoadPrinterTable().Printers) {
        printers.push_back(
            {printer.Name, std::string(DeviceKindPrefix(printer.Kind)) + printer.Path.string()});
    }
    return printers;
}

std::vector<SystemPrinter> MachinePrinters() {
    std::vector<SystemPrinter> printers = MachineIniPrinters();
    for (SystemPrinter& queue : CupsPrinters()) {
        const bool named = std::any_of(printers.begin(), printers.end(), [&](const SystemPrinter& printer) {
            return printer.Name == queue.Name;
        });
        if (!named) {
            printers.push_back(std::move(queue));
        }
    }
    return printers;
}

void SetPrinterSource(PrinterSource source) {
    chosenSource = source;
}

void SetSystemRoot(const std::filesystem::path& root) {
    systemRoot = root.empty() ? std::filesystem::path("/") : root;
}

void SetUsbLibraryLister(UsbLibraryLister lister) {
    usbLibraryLister = lister;
}

int32_t EnumerateMachineDevices() {
    DeviceListTable& list = DeviceList();
    const DeviceListTable before = list;
    list = DeviceListTable{};
    if (usbLibraryLister != nullptr) {
        usbLibraryLister();
    }
    for (const SystemPrinter& printer : (chosenSource != nullptr ? chosenSource : &MachinePrinters)()) {
        if (static_cast<std::size_t>(list.DeviceCount) >= DeviceListSize) {
            break;
        }
        if (std::optional<PlotterListEntry> entry = EntryOfPrinter(printer, before)) {
            list.Entries[static_cast<std::size_t>(list.DeviceCount++)] = *entry;
        }
    }
    return list.DeviceCount;
}

std::string SerialNumberOfAnswer(std::string_view answer) {
    answer = answer.substr(0, SerialAnswerLength);
    answer = answer.substr(0, answer.find('\r'));
    if (answer.size() >= 10 &&
        std::all_of(answer.begin() + 4, answer.begin() + 10, [](char c) { return c == '0' || c == ' '; })) {
        return {};
    }
    return std::string(answer);
}

} // namespace DeviceListing
