#pragma once
// A spooler (platform/spool/Spool.h) whose every printer and port is the simulated plotter: job
// bytes go to the model as they are written, and a job's end ends the model's job. Writes fail
// with Disconnected once the model went away.

#include "platform/spool/Spool.h"
#include "plotsim/core/PlotterModel.h"

#include <string>
#include <vector>

namespace PlotSim {

class SimSpooler final : public Spool::Spooler {
public:
    explicit SimSpooler(PlotterModel& model) : model_(model) {}

    Spool::Opened OpenPrinter(std::string_view printerName) override;
    Spool::Opened OpenPort(std::string_view portName) override;

    std::vector<std::string> Opened; // printer and port names, in order
    PlotterModel& Model() { return model_; }
    uint32_t NextJobId = 1;

private:
    PlotterModel& model_;
};

} // namespace PlotSim
