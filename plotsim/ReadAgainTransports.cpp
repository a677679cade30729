/*
 * Wraps the simulated USB bus and parallel port so that the control file is read again before a
 * call reaches them. Each wrapper runs the callback first and then forwards the call unchanged, so
 * a changed fault or power setting already applies to that very call. Opening a USB device wraps
 * the session too, which extends this to every transfer made on it.
 */
#include "plotsim/ReadAgainTransports.h"

namespace PlotSim {
namespace {

using UsbPrint::Timeout;
using UsbPrint::UsbResult;

class ReadAgainSession final : public UsbPrint::Session {
public:
    ReadAgainSession(std::unique_ptr<UsbPrint::Session> inner, const ReadControlAgain& readAgain)
        : inner_(std::move(inner)), readAgain_(readAgain) {}

    UsbResult GetDeviceId(std::string& id, Timeout timeout) override {
        readAgain_();
        return inner_->GetDeviceId(id, timeout);
    }
    UsbResult GetPortStatus(uint8_t& status, Timeout timeout) override {
        readAgain_();
        return inner_->GetPortStatus(status, timeout);
    }
    UsbResult BulkWrite(std::string_view bytes, Timeout timeout) override {
        readAgain_();
        return inner_->BulkWrite(bytes, timeout);
    }
    UsbResult BulkRead(std::string& bytes, std::size_t capacity, Timeout timeout) override {
        readAgain_();
        return inner_->BulkRead(bytes, capacity, timeout);
    }
    UsbResult VendorGet(UsbPrint::ControlRequest request, std::string& answer, std::size_t capacity,
                        Timeout timeout) override {
        readAgain_();
        return inner_->VendorGet(request, answer, capacity, timeout);
    }
    UsbResult VendorSet(UsbPrint::ControlRequest request, Timeout timeout) override {
        readAgain_();
        return inner_->VendorSet(request, timeout);
    }

private:
    std::unique_ptr<UsbPrint::Session> inner_;
    // A reference to the bus's own callback, not a copy, so the bus must outlive the sessions it
    // opened.
    const ReadControlAgain& readAgain_;
};

} // namespace

// Read first because a changed control file can alter the ids and serial number listed here.
std::vector<UsbPrint::DeviceInfo> ReadAgainBus::PrinterDevices() {
    readAgain_();
    return inner_.PrinterDevices();
}

UsbPrint::OpenedSession ReadAgainBus::Open(const UsbPrint::DeviceInfo& device, Timeout timeout) {
    readAgain_();
    UsbPrint::OpenedSession opened = inner_.Open(device, timeout);
    // A failed open has no session to wrap, and its result goes back as it is.
    if (opened.Device != nullptr) {
        opened.Device = std::make_unique<ReadAgainSession>(std::move(opened.Device), readAgain_);
    }
    return opened;
}

UsbResult ReadAgainBus::ReadDeviceId(const UsbPrint::DeviceInfo& device, std::string& id, Timeout timeout) {
    readAgain_();
    return inner_.ReadDeviceId(device, id, timeout);
}

// Only the opening reads the file again; the port is returned unwrapped, unlike a USB session.
Parport::OpenedPort ReadAgainPortOpener::Open(uint32_t portNumber) {
    readAgain_();
    return inner_.Open(portNumber);
}

} // namespace PlotSim
