/*
 * Lets a plotter model be driven as a USB printer, by bulk transfers or by vendor requests. The
 * bus finds a device by its port path and hands out a SimSession that works on the bus's own
 * SimUsbDevice, so queued packets and traffic counts outlive the session. BulkWrite feeds the
 * model and queues its answers for BulkRead; VendorGet asks the model directly and leaves that
 * queue alone. Presence is checked anew in each session call, so a device can vanish between two
 * of them.
 */
#include "plotsim/core/SimUsbPrinter.h"

#include <algorithm>
#include <thread>

namespace PlotSim {
namespace {

using UsbPrint::UsbResult;

bool Present(const SimUsbDevice& device) {
    return device.Attached && device.Model != nullptr && device.Model->Connected();
}

// The lowest byte comes first: 300 (0x12C) becomes 2C 01 00 00.
std::string LittleEndian32(std::size_t value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

// The command code of a vendor request: its three bytes up to the first zero.
std::string CodeOf(UsbPrint::ControlRequest request) {
    std::string code;
    // Request 0x53 with Value 0x3A00 gives "S:", as the zero low byte ends the code; Value 0x3D3A
    // gives "S=:".
    for (const int byte : {int{request.Request}, request.Value >> 8, request.Value & 0xFF}) {
        if (byte == 0) {
            break;
        }
        code.push_back(static_cast<char>(byte));
    }
    return code;
}

class SimSession final : public UsbPrint::Session {
public:
    explicit SimSession(SimUsbDevice& device) : device_(device) { ++device_.Claims; }
    ~SimSession() override { ++device_.Releases; }

    UsbResult GetDeviceId(std::string& id, UsbPrint::Timeout) override {
        if (!Present(device_)) {
            return UsbResult::NoDevice;
        }
        id = device_.DeviceId;
        return UsbResult::Ok;
    }

    UsbResult GetPortStatus(uint8_t& status, UsbPrint::Timeout) override {
        ++device_.PortStatusRequests;
        if (!Present(device_)) {
            return UsbResult::NoDevice;
        }
        status = 0x18;
        // The status is filled in even when an offline device makes the call return Stalled.
        return device_.Model->Id.Online ? UsbResult::Ok : UsbResult::Stalled;
    }

    UsbResult BulkWrite(std::string_view bytes, UsbPrint::Timeout) override {
        if (!Present(device_)) {
            return UsbResult::NoDevice;
        }
        device_.BulkWrites.emplace_back(bytes);
        device_.Model->Receive(bytes);
        while (std::optional<std::string> answer = device_.Model->TakeAnswer()) {
            // Under ShortAnswer the model hands over half, so the length is doubled again: "KP500"
            // with its CR declares 6 bytes while 3 follow.
            const std::size_t declared =
                device_.Model->ActiveFault == Fault::ShortAnswer ? answer->size() * 2 : answer->size();
            device_.BulkIn.push_back(LittleEndian32(declared) + *answer);
        }
        return UsbResult::Ok;
    }

    UsbResult BulkRead(std::string& bytes, std::size_t capacity, UsbPrint::Timeout timeout) override {
        if (!Present(device_)) {
            return UsbResult::NoDevice;
        }
        if (device_.BulkIn.empty()) {
            bytes.clear();
            std::this_thread::sleep_for(timeout);
            return UsbResult::TimedOut;
        }
        std::string& packet = device_.BulkIn.front();
        if (device_.BulkInPiece != 0) {
            std::this_thread::sleep_for(std::min(device_.BulkInDelay, timeout));
            // The packet isn't touched before this check, so a read that times out loses nothing
            // and can be repeated.
            if (device_.BulkInDelay > timeout) {
                bytes.clear();
                return UsbResult::TimedOut;
            }
            // With BulkInPiece 2, the 10-byte packet for "KP500" and its CR arrives as 6 bytes
            // (the length and "KP"), then 2 and 2, if the caller's capacity allows.
            capacity = std::min(capacity, device_.BulkInPiece + (device_.BulkInStarted ? 0 : 4));
        }
        bytes = packet.substr(0, capacity);
        packet.erase(0, bytes.size());
        device_.BulkInStarted = true;
        if (packet.empty()) {
            device_.BulkIn.pop_front();
            device_.BulkInStarted = false;
        }
        return UsbResult::Ok;
    }

    UsbResult VendorGet(UsbPrint::ControlRequest request, std::string& answer, std::size_t capacity,
                        UsbPrint::Timeout timeout) override {
        // Recorded before the presence check, so requests to a vanished device are listed too.
        device_.VendorGets.push_back(request);
        if (!Present(device_)) {
            return UsbResult::NoDevice;
        }
        const std::optional<std::string> text = device_.Model->Answer(CodeOf(request));
        if (!text) {
            std::this_thread::sleep_for(timeout);
            return UsbResult::TimedOut;
        }
        answer = device_.Model->Delivered(*text).substr(0, capacity);
        return UsbResult::Ok;
    }

    UsbResult VendorSet(UsbPrint::ControlRequest request, UsbPrint::Timeout) override {
        device_.VendorSets.push_back(request);
        if (!Present(device_)) {
            return UsbResult::NoDevice;
        }
        // The code is rebuilt as a stream command and runs through the same parser as bulk data;
        // "K" counts a reset this way.
        device_.Model->Receive("\x1b." + CodeOf(request));
        return UsbResult::Ok;
    }

private:
    SimUsbDevice& device_;
};

} // namespace

SimUsbDevice& SimUsbPrinterBus::Add(SimUsbDevice device) {
    // A deque keeps references to its elements valid when it grows at the end, which the returned
    // reference and open sessions depend on.
    return devices_.emplace_back(std::move(device));
}

std::vector<UsbPrint::DeviceInfo> SimUsbPrinterBus::PrinterDevices() {
    std::vector<UsbPrint::DeviceInfo> found;
    for (const SimUsbDevice& device : devices_) {
        if (Present(device)) {
            found.push_back(device.Info);
        }
    }
    return found;
}

SimUsbDevice* SimUsbPrinterBus::Find(const UsbPrint::DeviceInfo& wanted) {
    for (SimUsbDevice& device : devices_) {
        if (device.Info.BusPortPath == wanted.BusPortPath && Present(device)) {
            return &device;
        }
    }
    return nullptr;
}

UsbPrint::OpenedSession SimUsbPrinterBus::Open(const UsbPrint::DeviceInfo& wanted, UsbPrint::Timeout) {
    SimUsbDevice* device = Find(wanted);
    if (device == nullptr) {
        return {nullptr, UsbResult::NoDevice};
    }
    // Find has already passed over absent devices, so one that is both absent and claimed gives
    // NoDevice, not Busy.
    if (device->ClaimedElsewhere) {
        return {nullptr, UsbResult::Busy};
    }
    return {std::make_unique<SimSession>(*device), UsbResult::Ok};
}

UsbResult SimUsbPrinterBus::ReadDeviceId(const UsbPrint::DeviceInfo& wanted, std::string& id,
                                         UsbPrint::Timeout) {
    SimUsbDevice* device = Find(wanted);
    if (device == nullptr) {
        return UsbResult::NoDevice;
    }
    id = device->DeviceId;
    return UsbResult::Ok;
}

} // namespace PlotSim
