// plotsim: one simulated plotter or engraver on a pseudo-terminal, for trying the library's serial
// channel or a terminal program by hand.
//
//   plotsim --pty [--model KP500] [--firmware "1.0.1.5 A3"] [--serial QS20419] [--tool P1]
//                 [--fixtures "1 2 3"] [--fault none|no-answer|short-answer|disconnect=<bytes>]
//
// --model sets the model code answer; the other options set the answer they name. The fault texts
// are those of libplotsim-devices.so's control file (PlotterModel.h): disconnect=<bytes> lets that
// many job bytes arrive, then the terminal closes.
//
// Prints the terminal's path on the first line, then one line per job received; ends on SIGINT or
// SIGTERM, or when the simulated device disconnects.

#include "plotsim/core/SimPty.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t stopping = 0;

void Stop(int) {
    stopping = 1;
}

bool ReadOptions(int argc, char** argv, PlotSim::PlotterModel& model, bool& pty) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--pty") {
            pty = true;
            continue;
        }
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--model") {
            model.Id.ModelCode = value;
        } else if (option == "--firmware") {
            model.Id.Firmware = value;
        } else if (option == "--serial") {
            model.Id.SerialNumber = value;
        } else if (option == "--tool") {
            model.Id.ToolInfo = value;
        } else if (option == "--fixtures") {
            model.Id.Fixtures = value;
        } else if (option != "--fault" || !PlotSim::ReadFault(value, model)) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    PlotSim::PlotterModel model;
    bool pty = false;
    if (!ReadOptions(argc, argv, model, pty) || !pty) {
        std::fputs(
            "usage: plotsim --pty [--model M] [--firmware F] [--serial S] [--tool T] [--fixtures \"1 2\"]\n"
            "               [--fault none|no-answer|short-answer|disconnect=<bytes>]\n",
            stderr);
        return 2;
    }
    PlotSim::SimPty line(model);
    if (!line.IsOpen()) {
        std::fputs("plotsim: no pseudo-terminal\n", stderr);
        return 1;
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("%s\n", line.DevicePath().c_str());
    std::fflush(stdout);
    std::size_t reported = 0;
    while (stopping == 0 && line.Serve(std::chrono::milliseconds(500))) {
        for (; reported < model.Jobs().size(); ++reported) {
            std::printf("job %zu: %zu bytes\n", reported + 1, model.Jobs()[reported].size());
            std::fflush(stdout);
        }
    }
    return 0;
}
