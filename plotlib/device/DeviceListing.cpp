/*
 * Rebuilds the shared device list from the machine. The USB-library lister, if installed, fills
 * the first entries; then each system printer is traced from its device text to a port, a device
 * id, a hardware id and a profile row, and dropped when one of these is missing. USB printers must
 * also answer questions, with the previous list consulted for busy ones. The printer source,
 * system root and lister are shared settings read during the rebuild, so they have to be set
 * before it.
 */
#include "plotlib/device/DeviceListing.h"

#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/HardwareId.h"
#include "plotlib/device/PrinterPorts.h"
#include "plotlib/device/TextFields.h"
#include "plotlib/device/UsbPrinterLocation.h"
#include "plotlib/device/UsbPrinterProbe.h"

#include <algorithm>
#include <optional>

namespace DeviceListing {
namespace {

constexpr std::size_t SerialAnswerLength = 19;

PrinterSource chosenSource = nullptr;
std::filesystem::path systemRoot = "/";
UsbLibraryLister usbLibraryLister = nullptr;

std::optional<PlotterListEntry> EntryOfPrinter(const SystemPrinter& printer, const DeviceListTable& before) {
    const std::optional<PrinterPorts::PrinterPort> port =
        PrinterPorts::PortOfDevice(printer.Device, systemRoot);
    if (!port) {
        return std::nullopt;
    }
    // Filled for USB printers only; its presence later separates them from the rest.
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
    // A port kind that supplies no device id leaves this text empty, and the printer is dropped
    // without a table search.
    const int16_t row = hardwareId.empty() ? int16_t{-1} : FindDeviceProfile(hardwareId.c_str());
    if (row < 0) {
        return std::nullopt;
    }
    const DeviceProfile& profile = DeviceProfiles[static_cast<std::size_t>(row)];
    PlotterListEntry entry;
    CopyToField(entry.PrinterName, printer.Name);
    // The profile's values go in before the printer is asked. A list type or tool kind of 0 means
    // that the table leaves the matter to the device.
    entry.ListType = profile.ListType;
    entry.BrandFlags = profile.BrandBit;
    entry.ToolKind = profile.ToolKind;
    entry.ProfileIndex = static_cast<uint16_t>(row);
    entry.PortKind = static_cast<uint16_t>(port->Kind);
    // A printer that is not on USB is complete here and is not asked anything.
    if (!usb) {
        CopyToField(entry.PortName, port->PortName);
        return entry;
    }
    CopyToField(entry.PortName, UsbPortNameOf(usb->Device));
    CopyToField(entry.InstancePart, usb->Device.BusPortPath);
    CopyToField(entry.UsbInstanceKey, UsbPrint::InstanceKeyOf(usb->Device));
    switch (AskUsbPrinter(entry, profile)) {
    case Answered::Yes:
        return entry;
    case Answered::Busy:
        // A busy printer cannot be questioned now, so whether it stays depends on the list from
        // before the rebuild.
        return KeepBusyPrinter(entry, profile, before) ? std::optional(entry) : std::nullopt;
    case Answered::No:
        break;
    }
    return std::nullopt;
}

} // namespace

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
    // Saved before the list is cleared, since busy printers are looked up in it.
    const DeviceListTable before = list;
    // Cleared before the lister runs, because that appends at DeviceCount.
    list = DeviceListTable{};
    if (usbLibraryLister != nullptr) {
        usbLibraryLister();
    }
    for (const SystemPrinter& printer : (chosenSource != nullptr ? chosenSource : &MachinePrinters)()) {
        // The table has a fixed size, so printers beyond its 50th entry are left out.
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
    // "SN01000000AB" has zeros in all six places and gives an empty text, while "SN01000070" is
    // kept. Answers shorter than 10 characters skip the test, which would otherwise read past
    // their end.
    if (answer.size() >= 10 &&
        std::all_of(answer.begin() + 4, answer.begin() + 10, [](char c) { return c == '0' || c == ' '; })) {
        return {};
    }
    return std::string(answer);
}

} // namespace DeviceListing
