// libplotsim-devices.so: one simulated plotter or engraver behind the spooler, the USB printer class
// and the parallel port, for a program that loads libnvplot.so with machine.ini's DeviceSimulator
// naming this file (plotlib/device/DeviceSimulator.h).
//
// What it is and what it answers come from the file $PLOTSIM_CONTROL names, one "key=value" a line:
//   model=KE300 A4         the device, a row of plotsim/core/SimulatedDevices.cpp by its model or
//                          the model's first word: "KP500 A3" (the default), a pen plotter listed as
//                          the printer "Simulated Plotter"; "KE300 A4", an engraver listed as
//                          "Simulated Engraver". Its USB ids, device id and answers are the row's.
//   firmware=, boot=, hardware=, fixtures=, tool=, serial=
//                          one answer each, over the row's (fixtures as the device sends them,
//                          bit-reversed)
//   fault=short-answer     none, no-answer, short-answer or disconnect=<bytes>, as plotsim's --fault
//   power=off              the device is switched off: it answers nothing and takes no bytes, and a
//                          job it is receiving fails as on a device that went away (default on)
// Other lines are passed over; a model or fault the simulator does not know is reported on standard
// error and passed over. Without the file the device is the default plotter, free of faults.
//
// The file is read again before every call of the plotter library into the simulator; when its text
// changed, the device is set up anew from it: its answers, its fault and its power, and a device
// that went away (switched off, or after disconnect=) is back unless the file says power=off. So a
// test or a developer can change a fault while the program runs.
//
// The device sits on USB at bus-port path 1-1 and on LPT1. Every job it receives is written to
// $PLOTSIM_RECORD/job-<n>.bin when that folder is named.

#include "plotlib/device/DeviceSimulator.h"
#include "plotsim/ReadAgainTransports.h"
#include "plotsim/core/PlotterModel.h"
#include "plotsim/core/SimParallelPort.h"
#include "plotsim/core/SimSpooler.h"
#include "plotsim/core/SimUsbPrinter.h"
#include "plotsim/core/SimulatedDevices.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ControlLines = std::vector<std::pair<std::string, std::string>>;

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The text of the control file; empty without one.
std::string ReadControlText() {
    const char* control = Variable("PLOTSIM_CONTROL");
    if (control == nullptr) {
        return {};
    }
    std::ifstream in(control, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "key=value" lines of the control text, a CR before a line's end dropped.
ControlLines ParseControl(const std::string& text) {
    ControlLines lines;
    std::istringstream in(text);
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

// The device's answers, fault and power: the row's, free of faults and switched on, then each
// answer, fault and power line of the file.
void SetUp(PlotSim::PlotterModel& model, const PlotSim::SimulatedDevice& device, const ControlLines& lines) {
    model.Id = PlotSim::IdentityOf(device);
    model.ActiveFault = PlotSim::Fault::None;
    model.Reconnect();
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
        } else if (key == "power" && value == "off") {
            model.SwitchOff();
        } else if (key == "power" && value != "on") {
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

// The simulator's spooler, which also keeps every job the device received and reads the control
// file again before each call.
class RecordingSpooler final : public Spool::Spooler {
public:
    RecordingSpooler(PlotSim::PlotterModel& model, PlotSim::ReadControlAgain readAgain)
        : model_(model), spooler_(model), readAgain_(std::move(readAgain)) {}

    Spool::Opened OpenPrinter(std::string_view name) override {
        readAgain_();
        return Recorded(spooler_.OpenPrinter(name));
    }
    Spool::Opened OpenPort(std::string_view name) override {
        readAgain_();
        return Recorded(spooler_.OpenPort(name));
    }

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
        Spool::SpoolResult StartJob(std::string_view name) override {
            owner_.readAgain_();
            return inner_->StartJob(name);
        }
        uint32_t JobId() const override { return inner_->JobId(); }
        Spool::SpoolResult Write(std::string_view bytes) override {
            owner_.readAgain_();
            return inner_->Write(bytes);
        }
        Spool::SpoolResult Pause() override { return inner_->Pause(); }
        Spool::SpoolResult Resume() override { return inner_->Resume(); }
        Spool::SpoolResult EndJob() override {
            owner_.readAgain_();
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
    PlotSim::ReadControlAgain readAgain_;
    std::size_t recorded_ = 0;
};

class Simulator {
public:
    Simulator() {
        usb_ = &bus_.Add({});
        usb_->Generation = 0;
        usb_->Model = &model_;
        ReadAgain();
        machine_ = {&spooler_, &usbPrinters_, &parallelPorts_, &Printers};
    }

    const SimulatedMachine& Machine() const { return machine_; }

private:
    // The device set up anew from the control file when its text changed since it was last read.
    void ReadAgain() {
        const std::lock_guard guard(mutex_);
        std::string text = ReadControlText();
        if (device_ != nullptr && text == controlText_) {
            return;
        }
        controlText_ = std::move(text);
        const ControlLines lines = ParseControl(controlText_);
        device_ = &ChosenDevice(lines);
        SetUp(model_, *device_, lines);
        usb_->Info = {PlotSim::SimulatedVendorId, device_->ProductId, model_.Id.SerialNumber, "1-1", 0, 0};
        usb_->DeviceId = PlotSim::DeviceIdOf(*device_);
    }

    static std::vector<DeviceListing::SystemPrinter> Printers();

    std::mutex mutex_;
    std::string controlText_;
    const PlotSim::SimulatedDevice* device_ = nullptr;
    PlotSim::PlotterModel model_;
    PlotSim::SimUsbPrinterBus bus_;
    PlotSim::SimUsbDevice* usb_ = nullptr;
    PlotSim::SimParallelPort parallelPort_{model_, 1};
    RecordingSpooler spooler_{model_, [this] { ReadAgain(); }};
    PlotSim::ReadAgainBus usbPrinters_{bus_, [this] { ReadAgain(); }};
    PlotSim::ReadAgainPortOpener parallelPorts_{parallelPort_, [this] { ReadAgain(); }};
    SimulatedMachine machine_{};
};

Simulator& TheSimulator() {
    static Simulator simulator;
    return simulator;
}

std::vector<DeviceListing::SystemPrinter> Simulator::Printers() {
    Simulator& simulator = TheSimulator();
    simulator.ReadAgain();
    return {{std::string(simulator.device_->PrinterName),
             PrinterUriOf(*simulator.device_, simulator.model_.Id.SerialNumber)}};
}

} // namespace

extern "C" __attribute__((visibility("default"))) const SimulatedMachine* PlotsimDevices() {
    return &TheSimulator().Machine();
}
