/*
 * Matches a listed printer port to an attached USB printer and reads that device's id in the same
 * pass, so a caller gets both together. A separate path hands out port names from a table that
 * lives as long as the process and is keyed by vendor, product and instance.
 */
#include "plotlib/device/UsbPrinterLocation.h"

#include "plotlib/device/HardwareId.h"
#include "plotlib/device/UsbPrinterCommands.h"

#include <map>

namespace DeviceListing {
namespace {

constexpr uint32_t DeviceIdTimeoutMs = DeviceCommandTimeoutMs;

std::optional<std::string> DeviceIdOf(const UsbPrint::DeviceInfo& device) {
    std::string id;
    if (UsbPrint::CurrentBus().ReadDeviceId(device, id, UsbPrint::Timeout(DeviceIdTimeoutMs)) !=
        UsbPrint::UsbResult::Ok) {
        return std::nullopt;
    }
    return id;
}

bool SameMakeAndModel(const PrinterPorts::PrinterPort& port, const std::string& deviceId) {
    const HardwareId::DeviceId id = HardwareId::ParseDeviceId(deviceId);
    return id.Manufacturer == port.UsbManufacturer && id.Model == port.UsbModel;
}

} // namespace

std::optional<LocatedDevice> LocateUsbDevice(const PrinterPorts::PrinterPort& port) {
    for (const UsbPrint::DeviceInfo& device : UsbPrint::CurrentBus().PrinterDevices()) {
        // Empty port fields are excluded, or a device without a serial number would match a port
        // without one. Maker and model decide only when the port has neither path nor serial.
        const bool byPath = !port.UsbBusPortPath.empty() && device.BusPortPath == port.UsbBusPortPath;
        const bool bySerial = !port.UsbSerialNumber.empty() && device.SerialNumber == port.UsbSerialNumber;
        const bool byModel = port.UsbBusPortPath.empty() && port.UsbSerialNumber.empty();
        if (!byPath && !bySerial && !byModel) {
            continue;
        }
        std::optional<std::string> id = DeviceIdOf(device);
        // A matching device whose id cannot be read is passed over and the search goes on.
        if (id && (!byModel || SameMakeAndModel(port, *id))) {
            return LocatedDevice{device, std::move(*id)};
        }
    }
    return std::nullopt;
}

std::string UsbPortNameOf(const UsbPrint::DeviceInfo& device) {
    static std::map<std::string, uint32_t> numbers;
    const std::string key = std::to_string(device.VendorId) + ":" + std::to_string(device.ProductId) + ":" +
                            UsbPrint::InstanceKeyOf(device);
    // The size is taken before the insertion and no entry is erased, so numbers stay unique: 7
    // gives "USB007", 1234 gives "USB1234".
    const auto [at, added] = numbers.try_emplace(key, static_cast<uint32_t>(numbers.size() + 1));
    std::string digits = std::to_string(at->second);
    return "USB" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

} // namespace DeviceListing
