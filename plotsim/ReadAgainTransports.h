#pragma once
// The simulator's USB printer bus and parallel-port opener as the plotter library meets them, each
// call preceded by a look at the control file, so that what the file says now (an answer, a fault,
// the device switched off) holds from the next call on, also in the middle of a job.

#include "platform/parport/Parport.h"
#include "platform/usbprint/UsbPrint.h"

#include <functional>

namespace PlotSim {

using ReadControlAgain = std::function<void()>;

class ReadAgainBus final : public UsbPrint::Bus {
public:
    ReadAgainBus(UsbPrint::Bus& inner, ReadControlAgain readAgain)
        : inner_(inner), readAgain_(std::move(readAgain)) {}

    std::vector<UsbPrint::DeviceInfo> PrinterDevices() override;
    UsbPrint::OpenedSession Open(const UsbPrint::DeviceInfo& device, UsbPrint::Timeout timeout) override;
    UsbPrint::UsbResult ReadDeviceId(const UsbPrint::DeviceInfo& device, std::string& id,
                                     UsbPrint::Timeout timeout) override;

private:
    UsbPrint::Bus& inner_;
    ReadControlAgain readAgain_;
};

class ReadAgainPortOpener final : public Parport::PortOpener {
public:
    ReadAgainPortOpener(Parport::PortOpener& inner, ReadControlAgain readAgain)
        : inner_(inner), readAgain_(std::move(readAgain)) {}

    Parport::OpenedPort Open(uint32_t portNumber) override;

private:
    Parport::PortOpener& inner_;
    ReadControlAgain readAgain_;
};

} // namespace PlotSim
