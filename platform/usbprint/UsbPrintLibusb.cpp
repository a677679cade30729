/*
 * Finds printer-class USB devices through libusb and exchanges control and bulk transfers with
 * them. The bus object creates its libusb context when first needed, lists the devices that have a
 * printer interface, and finds one again for opening by its bus and port path. Opening yields a
 * session that owns the device handle and the claimed interface until it is destroyed. Before the
 * kernel's printer driver is detached, its device file is probed, so that a printer in use is
 * reported busy. libusb's error codes leave here as UsbResult values.
 */
#include "platform/usbprint/UsbPrintLibusb.h"

#include <libusb.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <unistd.h>

namespace UsbPrint {
namespace {

constexpr uint8_t PrinterClass = 7;
// bmRequestType: direction, type (class or vendor) and recipient (the interface).
constexpr uint8_t ClassIn = 0xA1;
constexpr uint8_t VendorIn = 0xC1;
constexpr uint8_t VendorOut = 0x41;
constexpr uint8_t GetDeviceIdRequest = 0;
constexpr uint8_t GetPortStatusRequest = 1;
// Pause between two attempts to claim a busy interface.
constexpr std::chrono::milliseconds ClaimRetry{20};
constexpr const char* UsbDevicesFolder = "/sys/bus/usb/devices";

// The sysfs folder of the device's printer interface, "<bus-port path>:<configuration>.<interface>".
std::optional<std::filesystem::path> InterfaceFolderOf(const DeviceInfo& device) {
    // The colon and the dot keep neighbours apart: for path 1-2 and interface 1, folder 1-2:1.1
    // matches, while 1-2.4:1.1 fails the prefix and 1-2:1.11 fails the suffix.
    const std::string prefix = device.BusPortPath + ":";
    const std::string suffix = "." + std::to_string(device.Interface);
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the result is nullopt.
    for (const auto& entry : std::filesystem::directory_iterator(UsbDevicesFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// The device file of the kernel's printer driver on that interface: /dev/usb/lp<k>.
std::optional<std::filesystem::path> PrinterDeviceFileOf(const std::filesystem::path& interfaceFolder) {
    std::error_code error;
    // The first entry decides: lp0 in usbmisc becomes /dev/usb/lp0. If there is no usbmisc folder
    // the loop does not run.
    for (const auto& entry : std::filesystem::directory_iterator(interfaceFolder / "usbmisc", error)) {
        return std::filesystem::path("/dev/usb") / entry.path().filename();
    }
    return std::nullopt;
}

// usblp lets one opener at a time have its device file: EBUSY says a channel or the spooler
// is using it.
bool PrinterDriverInUse(const DeviceInfo& device) {
    const std::optional<std::filesystem::path> folder = InterfaceFolderOf(device);
    const std::optional<std::filesystem::path> file = folder ? PrinterDeviceFileOf(*folder) : std::nullopt;
    if (!file) {
        return false;
    }
    // The open is only a probe; nothing is written.
    const int fd = open(file->c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Other errors, such as a missing permission, do not show that someone has the printer
        // open, so they count as not in use.
        return errno == EBUSY;
    }
    // Closed at once, because this descriptor would itself keep the device file busy.
    close(fd);
    return false;
}

// libusb reads a timeout of 0 as unlimited, so zero and negative values become 1 ms.
unsigned int Millis(Timeout timeout) {
    return static_cast<unsigned int>(std::max<Timeout::rep>(1, timeout.count()));
}

// Builds the name sysfs uses for the device: bus 1 with ports 2 and 4 gives 1-2.4. With no ports,
// or a negative count from a failed call, the loop is skipped and only the bus number remains.
std::string BusPortPathOf(libusb_device* device) {
    std::array<uint8_t, 8> ports{};
    const int count = libusb_get_port_numbers(device, ports.data(), static_cast<int>(ports.size()));
    std::string path = std::to_string(libusb_get_bus_number(device));
    for (int i = 0; i < count; ++i) {
        path += (i == 0 ? "-" : ".") + std::to_string(ports[static_cast<std::size_t>(i)]);
    }
    return path;
}

// Takes the first alternate setting of printer class in the active configuration and stores its
// numbers in info. Returns false, with info unchanged, when there is no active configuration or no
// such setting.
bool FindPrinterInterface(libusb_device* device, DeviceInfo& info) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
        const libusb_interface& interface = config->interface[i];
        for (int a = 0; a < interface.num_altsetting && !found; ++a) {
            const libusb_interface_descriptor& setting = interface.altsetting[a];
            if (setting.bInterfaceClass == PrinterClass) {
                info.Interface = setting.bInterfaceNumber;
                info.AlternateSetting = setting.bAlternateSetting;
                found = true;
            }
        }
    }
    // The descriptor was allocated by libusb, so both outcomes of the search have to pass through
    // this call.
    libusb_free_config_descriptor(config);
    return found;
}

std::string SerialOf(libusb_device* device, uint8_t index) {
    libusb_device_handle* handle = nullptr;
    // Index 0 means that the device has no serial number string, so it is not even opened.
    if (index == 0 || libusb_open(device, &handle) != 0) {
        return {};
    }
    std::array<unsigned char, 256> text{};
    const int length = libusb_get_string_descriptor_ascii(handle, index, text.data(), text.size());
    libusb_close(handle);
    return length > 0
               ? std::string(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(length))
               : std::string{};
}

// Owns the handle, whose interface must already be claimed when it is passed in.
class LibusbSession final : public Session {
public:
    LibusbSession(libusb_device_handle* handle, const DeviceInfo& device)
        : handle_(handle), device_(device) {}
    ~LibusbSession() override {
        // The interface is released while the handle is still open; with automatic detaching
        // switched on, this also gives the interface back to the kernel driver.
        libusb_release_interface(handle_, device_.Interface);
        libusb_close(handle_);
    }

    UsbResult GetDeviceId(std::string& id, Timeout timeout) override {
        std::array<unsigned char, DeviceIdCapacity> buffer{};
        const int got =
            libusb_control_transfer(handle_, ClassIn, GetDeviceIdRequest, 0,
                                    static_cast<uint16_t>(device_.Interface << 8 | device_.AlternateSetting),
                                    buffer.data(), static_cast<uint16_t>(buffer.size()), Millis(timeout));
        if (got < 0) {
            return ResultOfLibusbError(got);
        }
        // The answer starts with its length, high byte first, and that length includes the two
        // length bytes: 0x01 0x04 means 260 bytes, of which 258 are the id. Fewer than two bytes
        // received count as length 0 and are refused below.
        const std::size_t length = got >= 2 ? static_cast<std::size_t>(buffer[0] << 8 | buffer[1]) : 0;
        // A length beyond what arrived would take unfilled buffer bytes into the id.
        if (length < 2 || length > static_cast<std::size_t>(got)) {
            return UsbResult::IoFailed;
        }
        id.assign(reinterpret_cast<const char*>(buffer.data()) + 2, length - 2);
        return UsbResult::Ok;
    }

    UsbResult GetPortStatus(uint8_t& status, Timeout timeout) override {
        const int got = libusb_control_transfer(handle_, ClassIn, GetPortStatusRequest, 0, device_.Interface,
                                                &status, 1, Millis(timeout));
        // An answer without the status byte is a failure even though libusb reports no error.
        return got == 1 ? UsbResult::Ok : got < 0 ? ResultOfLibusbError(got) : UsbResult::IoFailed;
    }

    // One transfer of the whole piece; libusb only reads an out transfer's buffer.
    UsbResult BulkWrite(std::string_view bytes, Timeout timeout) override {
        int sent = 0;
        const int result = libusb_bulk_transfer(
            handle_, BulkOutEndpoint, reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
            static_cast<int>(bytes.size()), &sent, Millis(timeout));
        if (result != 0) {
            return ResultOfLibusbError(result);
        }
        // A transfer can end without an error and still be short, so the count is compared as
        // well.
        return sent == static_cast<int>(bytes.size()) ? UsbResult::Ok : UsbResult::IoFailed;
    }

    UsbResult BulkRead(std::string& bytes, std::size_t capacity, Timeout timeout) override {
        // libusb writes straight into the string, which therefore needs its full size before the
        // transfer.
        bytes.assign(capacity, '\0');
        int got = 0;
        const int result =
            libusb_bulk_transfer(handle_, BulkInEndpoint, reinterpret_cast<unsigned char*>(bytes.data()),
                                 static_cast<int>(capacity), &got, Millis(timeout));
        // Cut to the received count before the result is checked, so bytes that arrived ahead of a
        // timeout still reach the caller together with the error.
        bytes.resize(static_cast<std::size_t>(got));
        return result == 0 ? UsbResult::Ok : ResultOfLibusbError(result);
    }

    UsbResult VendorGet(ControlRequest request, std::string& answer, std::size_t capacity,
                        Timeout timeout) override {
        // The transfer goes into a local buffer, so answer keeps its old content when the request
        // fails.
        std::string buffer(capacity, '\0');
        const int got =
            libusb_control_transfer(handle_, VendorIn, request.Request, request.Value, request.Index,
                                    reinterpret_cast<unsigned char*>(buffer.data()),
                                    static_cast<uint16_t>(capacity), Millis(timeout));
        if (got < 0) {
            return ResultOfLibusbError(got);
        }
        buffer.resize(static_cast<std::size_t>(got));
        answer = std::move(buffer);
        return UsbResult::Ok;
    }

    // The request has no data stage: everything it says is in the request, value and index fields.
    UsbResult VendorSet(ControlRequest request, Timeout timeout) override {
        const int got = libusb_control_transfer(handle_, VendorOut, request.Request, request.Value,
                                                request.Index, nullptr, 0, Millis(timeout));
        return got < 0 ? ResultOfLibusbError(got) : UsbResult::Ok;
    }

private:
    libusb_device_handle* handle_;
    DeviceInfo device_;
};

class Libusb final : public Bus {
public:
    ~Libusb() override {
        if (context_ != nullptr) {
            libusb_exit(context_);
        }
    }

    std::vector<DeviceInfo> PrinterDevices() override {
        std::vector<DeviceInfo> found;
        libusb_device** devices = nullptr;
        if (!Ready() || libusb_get_device_list(context_, &devices) < 0) {
            return found;
        }
        // libusb ends the list with a null pointer.
        for (libusb_device** at = devices; *at != nullptr; ++at) {
            libusb_device_descriptor descriptor{};
            DeviceInfo info;
            // Devices without a readable descriptor or a printer interface are left out; the
            // others are opened at most for their serial number.
            if (libusb_get_device_descriptor(*at, &descriptor) != 0 || !FindPrinterInterface(*at, info)) {
                continue;
            }
            info.VendorId = descriptor.idVendor;
            info.ProductId = descriptor.idProduct;
            info.BusPortPath = BusPortPathOf(*at);
            info.SerialNumber = SerialOf(*at, descriptor.iSerialNumber);
            found.push_back(std::move(info));
        }
        // Drops the list's references too; nothing in found points into it.
        libusb_free_device_list(devices, 1);
        return found;
    }

    // Looks the device up afresh by its path, so a DeviceInfo from an earlier listing can be used
    // as long as the device stays on the same port. On failure the session is null and the result
    // tells why.
    OpenedSession Open(const DeviceInfo& device, Timeout timeout) override {
        libusb_device** devices = nullptr;
        if (!Ready() || libusb_get_device_list(context_, &devices) < 0) {
            return {nullptr, UsbResult::NoDevice};
        }
        libusb_device_handle* handle = nullptr;
        // This value stays when no device has the path, and is then reported as NoDevice.
        int opened = LIBUSB_ERROR_NO_DEVICE;
        for (libusb_device** at = devices; *at != nullptr && handle == nullptr; ++at) {
            if (BusPortPathOf(*at) == device.BusPortPath) {
                opened = libusb_open(*at, &handle);
            }
        }
        // An opened handle keeps its own reference to the device, so the list can go now.
        libusb_free_device_list(devices, 1);
        if (handle == nullptr) {
            return {nullptr, ResultOfLibusbError(opened)};
        }
        // This has to come before the claim: with automatic detaching the claim would take the
        // interface away from whoever is printing through the kernel driver.
        if (libusb_kernel_driver_active(handle, device.Interface) == 1 && PrinterDriverInUse(device)) {
            libusb_close(handle);
            return {nullptr, UsbResult::Busy};
        }
        // libusb now detaches the kernel driver when the interface is claimed and attaches it
        // again on release.
        libusb_set_auto_detach_kernel_driver(handle, 1);
        const int claimed = Claim(handle, device.Interface, timeout);
        if (claimed != 0) {
            libusb_close(handle);
            return {nullptr, ResultOfLibusbError(claimed)};
        }
        return {std::make_unique<LibusbSession>(handle, device), UsbResult::Ok};
    }

    // Prefers the id that the kernel keeps in sysfs, which needs neither opening nor claiming the
    // device. If that file is missing or its first line is empty, the printer itself is asked
    // through a short-lived session.
    UsbResult ReadDeviceId(const DeviceInfo& device, std::string& id, Timeout timeout) override {
        if (const std::optional<std::filesystem::path> folder = InterfaceFolderOf(device)) {
            std::ifstream kept(*folder / "ieee1284_id", std::ios::binary);
            std::string text;
            if (kept && std::getline(kept, text) && !text.empty()) {
                id = text.substr(0, DeviceIdCapacity);
                return UsbResult::Ok;
            }
        }
        OpenedSession opened = Open(device, timeout);
        // The session ends with this function, which releases the interface again.
        return opened.Device == nullptr ? opened.Result : opened.Device->GetDeviceId(id, timeout);
    }

private:
    // Creates the context on demand. A failed start leaves the pointer null, so the next call
    // tries again.
    bool Ready() {
        if (context_ == nullptr && libusb_init(&context_) != 0) {
            context_ = nullptr;
        }
        return context_ != nullptr;
    }

    // Tries at least once, even with a zero timeout, and repeats only while the interface is busy.
    // With 100 ms and a pause of 20 ms that makes about six attempts; the last one may fall just
    // after the deadline.
    static int Claim(libusb_device_handle* handle, uint8_t interfaceNumber, Timeout timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        int claimed = libusb_claim_interface(handle, interfaceNumber);
        while (claimed == LIBUSB_ERROR_BUSY && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(ClaimRetry);
            claimed = libusb_claim_interface(handle, interfaceNumber);
        }
        return claimed;
    }

    libusb_context* context_ = nullptr;
};

} // namespace

// The bus is built on the first call and destroyed at process exit, where its context is closed;
// sessions must be gone by then, as their handles belong to that context.
Bus& LibusbBus() {
    static Libusb bus;
    return bus;
}

UsbResult ResultOfLibusbError(int error) {
    switch (error) {
    case LIBUSB_SUCCESS:
        return UsbResult::Ok;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND:
        return UsbResult::NoDevice;
    case LIBUSB_ERROR_ACCESS:
        return UsbResult::AccessDenied;
    case LIBUSB_ERROR_BUSY:
        return UsbResult::Busy;
    case LIBUSB_ERROR_TIMEOUT:
        return UsbResult::TimedOut;
    case LIBUSB_ERROR_PIPE:
        return UsbResult::Stalled;
    case LIBUSB_ERROR_OVERFLOW:
        return UsbResult::Overflow;
    // Takes the remaining codes, plain I/O errors among them.
    default:
        return UsbResult::IoFailed;
    }
}

} // namespace UsbPrint
