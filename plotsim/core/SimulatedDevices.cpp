#include "plotsim/core/SimulatedDevices.h"

#include "platform/registry/FoldedName.h"

namespace PlotSim {

// The plotter's fixtures read back as 48 0 48 0: the support plate of the seed catalogue's terminal
// tags in slots 0 and 2 of an A3 two-slot bed, so that a new project can be built from the fixtures
// and plotted without a control file. The engraver's full A4 bed holds no support plate.
//
// The engraver answers the model code of the maker's controller, "KP500", as the library expects of
// every device of the maker; its firmware's "KEC300" makes it an A4 engraver, and a version of 1.5
// or later in its last two numbers lets the library ask for the tool, a mounted engraving tool.
const std::array<SimulatedDevice, 2> SimulatedDevices = {{
    {"KP500 A3", 0x0101, "Simulated Plotter", "KP500", "1.0.1.5 A3", "P1", "24 0 24 0"},
    {"KE300 A4", 0x0104, "Simulated Engraver", "KP500", "3.0.1.5 KEC300", "G1", "0 0"},
}};

const SimulatedDevice* FindSimulatedDevice(std::string_view name) {
    for (const SimulatedDevice& device : SimulatedDevices) {
        const std::string_view firstWord = device.Model.substr(0, device.Model.find(' '));
        if (Registry::EqualsFolded(name, device.Model) || Registry::EqualsFolded(name, firstWord)) {
            return &device;
        }
    }
    return nullptr;
}

std::string DeviceIdOf(const SimulatedDevice& device) {
    return "MFG:" + std::string(SimulatedMaker) + ";MDL:" + std::string(device.Model) + ";CMD:HPGL;";
}

Identity IdentityOf(const SimulatedDevice& device) {
    Identity id;
    id.ModelCode = device.ModelCode;
    id.Firmware = device.Firmware;
    id.ToolInfo = device.ToolInfo;
    id.Fixtures = device.Fixtures;
    return id;
}

} // namespace PlotSim
