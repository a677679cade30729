#pragma once
// USB printer-class devices: the printer interfaces (class 7) of the attached devices, and the
// transfers a device command needs on one of them.
//
// A Session is one claimed printer interface: Open claims it and the session's end releases it, so
// nothing stays claimed between commands. Who else may hold the interface decides what Open does:
//   - the kernel's printer driver (usblp) with its device file /dev/usb/lp<k> open (a channel of
//     ours on "lp:/dev/usb/lp<k>", or the spooler's back-end writing a job): the driver is never
//     detached under its user; Open fails with Busy at once;
//   - usblp bound but its device file closed: usblp is detached for the session and re-attached
//     when it ends;
//   - another program's claim (CUPS's libusb back-end): retried until the open's time-out, then
//     Busy.
// ReadDeviceId never claims where usblp is bound: it reads the id the driver keeps
// (<sysfs interface>/ieee1284_id), so listing finds a busy printer. A busy device is still attached:
// the device list keeps it, and a command on it fails with Busy within its time-out.
//
// Every transfer takes a time-out and returns within it (TimedOut); no call here waits without a
// bound. Back-ends: UsbPrintLibusb.h (libusb-1.0) and, for tests, the device simulator
// (plotsim/core/SimUsbPrinter.h); CurrentBus() is the one place that chooses.
//
// Vendor requests (device command modes 2 and 3) carry three command bytes b0 b1 b2 as one control
// request to the printer interface: bRequest = b0, wValue = b1 << 8 | b2, wIndex = the interface
// number; a vendor get is bmRequestType 0xC1 with a data stage of up to the answer size, a vendor set
// 0x41 without one.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace UsbPrint {

enum class UsbResult : uint8_t {
    Ok,
    NoDevice,     // not attached (any more)
    AccessDenied, // no permission on the device node
    Busy,         // the interface is claimed by another program
    TimedOut,     // nothing within the time-out
    Stalled,      // the device refused the request
    Overflow,     // the device sent more than asked for
    IoFailed,     // any other transfer failure
    Count
};

std::string_view ResultName(UsbResult result);
std::string_view ResultText(UsbResult result);

inline constexpr uint8_t BulkOutEndpoint = 0x02;
inline constexpr uint8_t BulkInEndpoint = 0x81;
inline constexpr std::size_t DeviceIdCapacity = 1024;

struct DeviceInfo {
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    std::string SerialNumber; // the serial-number string descriptor; empty when it has none
    std::string BusPortPath;  // "1-2.3": bus number, then the port numbers from the root hub
    uint8_t Interface = 0;    // number of the printer-class interface
    uint8_t AlternateSetting = 0;
};

// The device's instance key: its serial number when it has one, else its bus-port path.
std::string InstanceKeyOf(const DeviceInfo& device);

struct ControlRequest {
    uint8_t Request = 0;
    uint16_t Value = 0;
    uint16_t Index = 0;
};

// The control request of the three command bytes on that interface (see above).
ControlRequest VendorRequestOf(const std::array<uint8_t, 3>& bytes, uint8_t interfaceNumber);

using Timeout = std::chrono::milliseconds;

class Session {
public:
    virtual ~Session() = default;
    // The printer-class GET_DEVICE_ID answer without its two length bytes (the IEEE 1284 id).
    virtual UsbResult GetDeviceId(std::string& id, Timeout timeout) = 0;
    // The printer-class GET_PORT_STATUS byte.
    virtual UsbResult GetPortStatus(uint8_t& status, Timeout timeout) = 0;
    // All bytes to BulkOutEndpoint.
    virtual UsbResult BulkWrite(std::string_view bytes, Timeout timeout) = 0;
    // One read of up to capacity bytes from BulkInEndpoint.
    virtual UsbResult BulkRead(std::string& bytes, std::size_t capacity, Timeout timeout) = 0;
    virtual UsbResult VendorGet(ControlRequest request, std::string& answer, std::size_t capacity,
                                Timeout timeout) = 0;
    virtual UsbResult VendorSet(ControlRequest request, Timeout timeout) = 0;
};

struct OpenedSession {
    std::unique_ptr<Session> Device;
    UsbResult Result = UsbResult::NoDevice;
};

class Bus {
public:
    virtual ~Bus() = default;
    // The printer interfaces of the attached devices, in the bus's order.
    virtual std::vector<DeviceInfo> PrinterDevices() = 0;
    // Opens the device at the bus-port path and claims its printer interface within the time-out.
    virtual OpenedSession Open(const DeviceInfo& device, Timeout timeout) = 0;
    // The device's IEEE 1284 id (see above): from the kernel's printer driver where it is bound,
    // else from a session of its own (GET_DEVICE_ID); that session's failure otherwise.
    virtual UsbResult ReadDeviceId(const DeviceInfo& device, std::string& id, Timeout timeout) = 0;
};

// The bus given to SetCurrentBus, else libusb's.
Bus& CurrentBus();
// Null restores libusb's. The caller keeps the bus alive while it is current.
void SetCurrentBus(Bus* bus);

} // namespace UsbPrint
