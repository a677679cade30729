// libplotsim-devices.so: one simulated plotter or engraver behind the spooler, the USB printer class
// and the parallel port, for a program that loads libnvplot.so with machine.ini's DeviceSimulator
// naming this file (plotlib/device/DeviceSimulator.h).
//
// What it is and what it answers come from the file $PLOTSIM_CONTROL names, one "key=value" a line:
//   model=KE300 A4         the device, a row of tools/plotsim/SimulatedDevices.cpp by its model or
//                          the model's first word: "KP500 A3" (the default), a pen plotter listed as
//                          the printer "Simulated Plotter"; "KE300 A4", an engraver listed as
//                          "Simulated Engraver". Its USB ids, device id and answers are the row's.
//   firmware=, boot=, hardware=, fixtures=, tool=, serial=
//                          one answer each, over the row's (fixtures as the device sends them,
//                          bit-reversed)
//   fault=short-answer     none, no-answer, short-answer or disconnect=<bytes>, as plotsim's --fault
// Other lines are passed over; a model or fault the simulator does not know is reported on standard
// error and passed over. Without the file the device is the default plotter, free of faults.
//
// The device sits on USB at bus-port path 1-1 and on LPT1. Every job it receives is written to
// $PLOTSIM_RECORD/job-<n>.bin when that folder is named.

#include "plotlib/device/DeviceSimulator.h"
#include "tools/plotsim/PlotterModel.h"
#include "tools/plotsim/SimParallelPort.h"
#include "tools/plotsim/SimSpooler.h"
#include "tools/plotsim/SimUsbPrinter.h"
#include "tools/plotsim/SimulatedDevices.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using ControlLines = std::vector<std::pair<std::string, std::string>>;

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The "key=value" lines of the control file, a CR before a line's end dropped; none without a file.
ControlLines ReadControl() {
    ControlLines lines;
    const char* control = Variable("PLOTSIM_CONTROL");
    if (control == nullptr) {
        return lines;
    }
    std::ifstream in(control);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return lines;
}

void Refuse(const std::string& key, const std::string& value) {
    std::fprintf(stderr, "libplotsim-devices: unknown %s \"%s\" passed over\n", key.c_str(), value.c_str());
}

// The device the control file's last "model" line names; the default device otherwise.
const PlotSim::SimulatedDevice& ChosenDevice(const ControlLines& lines) {
    const PlotSim::SimulatedDevice* chosen = &PlotSim::SimulatedDevices.front();
    for (const auto& [key, value] : lines) {
        if (key != "model") {
            continue;
        }
        if (const PlotSim::SimulatedDevice* named = PlotSim::FindSimulatedDevice(value)) {
            chosen = named;
        } else {
            Refuse(key, value);
        }
    }
    return *chosen;
}

// The device's answers and its fault: the row's, then each answer and fault line of the file.
void SetUp(PlotSim::PlotterModel& model, const PlotSim::SimulatedDevice& device, const ControlLines& lines) {
    model.Id = PlotSim::IdentityOf(device);
    const std::map<std::string, std::string*> answers = {{"firmware", &model.Id.Firmware},
                                                         {"boot", &model.Id.BootVersion},
                                                         {"hardware", &model.Id.HardwareVersion},
                                                         {"fixtures", &model.Id.Fixtures},
                                                         {"tool", &model.Id.ToolInfo},
                                                         {"serial", &model.Id.SerialNumber}};
    for (const auto& [key, value] : lines) {
        if (const auto answer = answers.find(key); answer != answers.end()) {
            *answer->second = value;
        } else if (key == "fault" && !PlotSim::ReadFault(value, model)) {
            Refuse(key, value);
        }
    }
}

// The printer's CUPS device URI: maker, model with its blanks escaped, serial number.
std::string PrinterUriOf(const PlotSim::SimulatedDevice& device, const std::string& serial) {
    std::string model;
    for (const char c : device.Model) {
        model += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return "usb://" + std::string(PlotSim::SimulatedMaker) + "/" + model + "?serial=" + serial;
}

// The simulator's spooler, which also keeps every job the device received.
class RecordingSpooler final : public Spool::Spooler {
public:
    explicit RecordingSpooler(PlotSim::PlotterModel& model) : model_(model), spooler_(model) {}

    Spool::Opened OpenPrinter(std::string_view name) override { return Recorded(spooler_.OpenPrinter(name)); }
    Spool::Opened OpenPort(std::string_view name) override { return Recorded(spooler_.OpenPort(name)); }

    void Record() {
        const char* folder = Variable("PLOTSIM_RECORD");
        for (; folder != nullptr && recorded_ < model_.Jobs().size(); ++recorded_) {
            std::ofstream(std::filesystem::path(folder) / ("job-" + std::to_string(recorded_ + 1) + ".bin"),
                          std::ios::binary)
                << model_.Jobs()[recorded_];
        }
    }

private:
    class Printer final : public Spool::Printer {
    public:
        Printer(std::unique_ptr<Spool::Printer> inner, RecordingSpooler& owner)
            : inner_(std::move(inner)), owner_(owner) {}
        Spool::SpoolResult StartJob(std::string_view name) override { return inner_->StartJob(name); }
        uint32_t JobId() const override { return inner_->JobId(); }
        Spool::SpoolResult Write(std::string_view bytes) override { return inner_->Write(bytes); }
        Spool::SpoolResult Pause() override { return inner_->Pause(); }
        Spool::SpoolResult Resume() override { return inner_->Resume(); }
        Spool::SpoolResult EndJob() override {
            const Spool::SpoolResult ended = inner_->EndJob();
            owner_.Record();
            return ended;
        }
        Spool::SpoolResult AbortJob() override { return inner_->AbortJob(); }
        Spool::SpoolResult Purge() override { return inner_->Purge(); }

    private:
        std::unique_ptr<Spool::Printer> inner_;
        RecordingSpooler& owner_;
    };

    Spool::Opened Recorded(Spool::Opened opened) {
        if (opened.Device != nullptr) {
            opened.Device = std::make_unique<Printer>(std::move(opened.Device), *this);
        }
        return opened;
    }

    PlotSim::PlotterModel& model_;
    PlotSim::SimSpooler spooler_;
    std::size_t recorded_ = 0;
};

struct Simulator {
    PlotSim::PlotterModel Model;
    const PlotSim::SimulatedDevice* Device = nullptr;
    RecordingSpooler Spooler{Model};
    PlotSim::SimUsbPrinterBus Bus;
    PlotSim::SimParallelPort ParallelPort{Model, 1};
    SimulatedMachine Machine{};

    Simulator() {
        const ControlLines lines = ReadControl();
        Device = &ChosenDevice(lines);
        SetUp(Model, *Device, lines);
        PlotSim::SimUsbDevice usb;
        usb.Info = {PlotSim::SimulatedVendorId, Device->ProductId, Model.Id.SerialNumber, "1-1", 0, 0};
        usb.DeviceId = PlotSim::DeviceIdOf(*Device);
        usb.Generation = 0;
        usb.Model = &Model;
        Bus.Add(std::move(usb));
        Machine = {&Spooler, &Bus, &ParallelPort, &Printers};
    }

    static std::vector<DeviceListing::SystemPrinter> Printers();
};

Simulator& TheSimulator() {
    static Simulator simulator;
    return simulator;
}

std::vector<DeviceListing::SystemPrinter> Simulator::Printers() {
    const Simulator& simulator = TheSimulator();
    return {{std::string(simulator.Device->PrinterName),
             PrinterUriOf(*simulator.Device, simulator.Model.Id.SerialNumber)}};
}

} // namespace

extern "C" __attribute__((visibility("default"))) const SimulatedMachine* PlotsimDevices() {
    return &TheSimulator().Machine;
}
