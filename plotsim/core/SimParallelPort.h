#pragma once
// The simulated plotter's parallel port registers (platform/parport): while auto feed is set the
// device puts the next half byte of its pending answer on the status lines and pulls acknowledge
// low; when auto feed is cleared it raises acknowledge and moves on. Answers come from the model's
// pending answers (the commands it received through the spooler, SimSpooler.h).

#include "platform/parport/Parport.h"
#include "plotsim/core/PlotterModel.h"

namespace PlotSim {

class SimParallelPort final : public Parport::PortOpener {
public:
    explicit SimParallelPort(PlotterModel& model, uint32_t portNumber = 1)
        : model_(model), portNumber_(portNumber) {}

    bool Claimable = true;             // false: another driver holds the port
    std::size_t StallAfterNibbles = 0; // non-zero: the device stops after that many half bytes
    std::size_t Opens = 0;
    std::size_t StatusReads = 0;

    Parport::OpenedPort Open(uint32_t portNumber) override;

    PlotterModel& Model() { return model_; }

private:
    PlotterModel& model_;
    uint32_t portNumber_;
};

} // namespace PlotSim
