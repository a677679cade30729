// libplotsim-devices.so: one simulated plotter behind the spooler, the USB printer class and the
// parallel port, for a program that loads libnvplot.so with machine.ini's DeviceSimulator naming
// this file (plotlib/device/DeviceSimulator.h).
//
// The plotter's answers come from the file $PLOTSIM_CONTROL names, lines "key=value" as plotsim's
// options: model, firmware, boot, hardware, fixtures, tool, serial (the defaults of PlotterModel.h
// otherwise, but for the fixtures below). It is a Quillen KP500 A3 on USB at bus-port path 1-1,
// listed as the printer "Simulated Plotter", and sits on LPT1. Every job it receives is written to
// $PLOTSIM_RECORD/job-<n>.bin when that folder is named.

#include "plotlib/device/DeviceSimulator.h"
#include "tools/plotsim/PlotterModel.h"
#include "tools/plotsim/SimParallelPort.h"
#include "tools/plotsim/SimSpooler.h"
#include "tools/plotsim/SimUsbPrinter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr uint16_t KP500VendorId = 0x2B7E;
constexpr uint16_t KP500ProductId = 0x0101;
constexpr const char* PrinterName = "Simulated Plotter";
constexpr const char* UsbPrinterUri = "usb://Quillen/KP500%20A3?serial=";

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Bit-reversed as the device sends them: read back as 48 0 48 0, the support plate of the seed
// catalogue's terminal tags in slots 0 and 2 of an A3 two-slot bed, so that a new project can be built
// from the fixtures and plotted without a control file.
constexpr const char* DefaultFixtures = "24 0 24 0";

void ReadIdentity(PlotSim::Identity& id) {
    id.Fixtures = DefaultFixtures;
    const char* control = Variable("PLOTSIM_CONTROL");
    if (control == nullptr) {
        return;
    }
    const std::map<std::string, std::string*> fields = {
        {"model", &id.ModelCode},          {"firmware", &id.Firmware}, {"boot", &id.BootVersion},
        {"hardware", &id.HardwareVersion}, {"fixtures", &id.Fixtures}, {"tool", &id.ToolInfo},
        {"serial", &id.SerialNumber}};
    std::ifstream in(control);
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        if (const auto field = fields.find(line.substr(0, equals)); field != fields.end()) {
            *field->second = line.substr(equals + 1);
        }
    }
}

// The simulator's spooler, which also keeps every job the plotter received.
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
    RecordingSpooler Spooler{Model};
    PlotSim::SimUsbPrinterBus Bus;
    PlotSim::SimParallelPort ParallelPort{Model, 1};
    SimulatedMachine Machine{};

    Simulator() {
        ReadIdentity(Model.Id);
        PlotSim::SimUsbDevice device;
        device.Info = {KP500VendorId, KP500ProductId, Model.Id.SerialNumber, "1-1", 0, 0};
        device.DeviceId = "MFG:Quillen;MDL:KP500 A3;CMD:HPGL;";
        device.Generation = 0;
        device.Model = &Model;
        Bus.Add(std::move(device));
        Machine = {&Spooler, &Bus, &ParallelPort, &Printers};
    }

    static std::vector<DeviceListing::SystemPrinter> Printers();
};

Simulator& TheSimulator() {
    static Simulator simulator;
    return simulator;
}

std::vector<DeviceListing::SystemPrinter> Simulator::Printers() {
    return {{PrinterName, UsbPrinterUri + TheSimulator().Model.Id.SerialNumber}};
}

} // namespace

extern "C" __attribute__((visibility("default"))) const SimulatedMachine* PlotsimDevices() {
    return &TheSimulator().Machine;
}
