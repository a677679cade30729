#pragma once
// Simulated USB printer-class devices behind the printer-class interface (platform/usbprint):
// each one a PlotterModel speaking one command generation.
//
// Generation 0 takes its commands on the bulk out endpoint and queues each answer as one packet
// for the bulk in endpoint: its length (u32 little-endian), then its bytes (under ShortAnswer the
// full length but only half the bytes). Generation 1 answers vendor get requests whose bRequest,
// wValue high and low bytes are the command's three bytes (UsbPrint.h). The port status succeeds
// while the model is online. A request that gets no answer waits its whole time-out, as a device that stopped
// answering does, and then answers TimedOut.

#include "platform/usbprint/UsbPrint.h"
#include "plotsim/core/PlotterModel.h"

#include <deque>
#include <string>
#include <vector>

namespace PlotSim {

struct SimUsbDevice {
    UsbPrint::DeviceInfo Info;
    std::string DeviceId; // the IEEE 1284 id
    uint16_t Generation = 0;
    PlotterModel* Model = nullptr;
    bool Attached = true;
    // The kernel's printer driver or another program holds the interface: opens fail with Busy, the
    // IEEE 1284 id is still read from the kernel.
    bool ClaimedElsewhere = false;
    // A trickling device: each bulk in read waits the delay (failing with TimedOut when the read's
    // time-out is shorter), then delivers at most this many bytes beyond the answer's four length
    // bytes; 0 delivers whole packets at once.
    std::size_t BulkInPiece = 0;
    UsbPrint::Timeout BulkInDelay{0};
    bool BulkInStarted = false; // the front packet was read from
    // Traffic, for tests.
    std::vector<std::string> BulkWrites;
    std::vector<UsbPrint::ControlRequest> VendorGets;
    std::vector<UsbPrint::ControlRequest> VendorSets;
    std::size_t PortStatusRequests = 0;
    std::size_t Claims = 0;
    std::size_t Releases = 0;
    std::deque<std::string> BulkIn;
};

class SimUsbPrinterBus final : public UsbPrint::Bus {
public:
    // The device stays at its address while the bus lives.
    SimUsbDevice& Add(SimUsbDevice device);

    std::vector<UsbPrint::DeviceInfo> PrinterDevices() override;
    UsbPrint::OpenedSession Open(const UsbPrint::DeviceInfo& device, UsbPrint::Timeout timeout) override;
    UsbPrint::UsbResult ReadDeviceId(const UsbPrint::DeviceInfo& device, std::string& id,
                                     UsbPrint::Timeout timeout) override;

private:
    SimUsbDevice* Find(const UsbPrint::DeviceInfo& device);

    std::deque<SimUsbDevice> devices_;
};

} // namespace PlotSim
