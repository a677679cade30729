#pragma once
// The simulated plotter on a pseudo-terminal: the library (or a developer's tool) opens
// DevicePath() as a serial line; Serve reads what arrived, feeds the model and writes its answers
// back. A job ends when the line has been idle for a whole Serve wait. Under DisconnectMidJob the
// terminal is closed when the model goes away, so writers on the line fail.

#include "plotsim/core/PlotterModel.h"

#include <chrono>
#include <string>

namespace PlotSim {

class SimPty {
public:
    explicit SimPty(PlotterModel& model);
    ~SimPty();
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    bool IsOpen() const { return master_ >= 0; }
    const std::string& DevicePath() const { return devicePath_; }
    // Waits at most wait for bytes; false once the terminal is closed.
    bool Serve(std::chrono::milliseconds wait);
    void Close();

private:
    PlotterModel& model_;
    int master_ = -1;
    int slaveKeeper_ = -1; // keeps the line up between the writers' opens
    std::string devicePath_;
};

} // namespace PlotSim
