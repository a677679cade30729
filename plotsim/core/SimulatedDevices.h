#pragma once
// The devices the simulator can be: one row per model, with how the machine finds it (USB ids, the
// IEEE 1284 id, the printer it is listed as) and the answers it gives out of the box. The plotter
// library tells them apart as it tells the real models apart: by the product id and the device id's
// model over the USB printer class (plotlib/device/DeviceProfiles.cpp), by the model code and the
// firmware answer over the USB access library ("KEC300" in an engraver's firmware).

#include "plotsim/core/PlotterModel.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace PlotSim {

inline constexpr uint16_t SimulatedVendorId = 0x2B7E;
inline constexpr std::string_view SimulatedMaker = "Quillen";

struct SimulatedDevice {
    std::string_view Model; // the model as the device id names it: "KP500 A3"
    uint16_t ProductId;
    std::string_view PrinterName; // the machine's printer that stands for it
    std::string_view ModelCode;   // the answers to "5", "6", "A" and "4"
    std::string_view Firmware;
    std::string_view ToolInfo;
    // Bit-reversed as the device sends them.
    std::string_view Fixtures;
};

// The first row is the default device.
extern const std::array<SimulatedDevice, 2> SimulatedDevices;

// The row whose model, or the model's first word ("KE300"), equals the name without regard to case;
// nullptr when none does.
const SimulatedDevice* FindSimulatedDevice(std::string_view name);

// "MFG:Quillen;MDL:<model>;CMD:HPGL;"
std::string DeviceIdOf(const SimulatedDevice& device);

// The row's answers over the defaults of Identity.
Identity IdentityOf(const SimulatedDevice& device);

} // namespace PlotSim
