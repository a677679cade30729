// The calibration dialog's moves end to end: with direct output on, a go-to reaches the simulated
// plotter behind libquslink-sim.so as an absolute move to the nominal point plus the device
// calibration, a jog as a relative move.

#include "output/calibration/CalibrationDialogRules.h"

#include "output/device/NVPlotCalls.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/plotbinding/SimulatedPlotter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace CalibrationDialog;

class CalibrationSimulatorTest : public PassFixture {
protected:
    CalibrationSimulatorTest() : PassFixture(false) {}
    void SetUp() override {
        device.Start("1.0.1.5 A3");
        CurrentPlotter = PlotterInfo{};
    }
    void TearDown() override { device.Stop(); }

    // Everything the device received, without the device's escape sequences.
    std::string Received() const {
        std::string received;
        for (const std::string& job : device.ReceivedJobs())
            received += job;
        return received;
    }

    TestSupport::SimulatedPlotter device;
};

TEST_F(CalibrationSimulatorTest, GoToAndJogReachTheDeviceAsAbsoluteAndRelativeMoves) {
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        << testing::PrintToString(journal);
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    int32_t direct = 1;
    NVPlotLibrary::Ausgabemodus(&direct);
    Session session(false, WorkArea{0, 0, 442000, BedHeight}, {-150, 250});
    session.state.Current = {10000, 20000, 15000, 25000, 34000, 20000};
    session.GoTo(1);
    EXPECT_TRUE(session.Jog(9));
    EXPECT_TRUE(session.Jog(17));
    Session uncalibrated(false, WorkArea{0, 0, 442000, BedHeight}, {});
    uncalibrated.state.Current = {10000, 20000, 15000, 25000, 34000, 20000};
    uncalibrated.GoTo(1);
    direct = 0;
    NVPlotLibrary::Ausgabemodus(&direct);
    NVPlotLibrary::Plot_Job_beenden();
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
    // The moves in hundredths of a millimetre, between the library's set-up and its closing park
    // move; the library repeats a position it was already sent.
    const std::string received = Received();
    const std::size_t from = received.find("ST8;");
    const std::size_t to = received.rfind(";SP0;SP0;PU;");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << received;
    std::vector<std::pair<int, int>> moves;
    const std::regex move(R"(PA(-?[0-9]+),(-?[0-9]+);)");
    for (auto it = std::sregex_iterator(received.begin() + from, received.begin() + to, move);
         it != std::sregex_iterator(); ++it) {
        const std::pair at(std::stoi((*it)[1]), std::stoi((*it)[2]));
        if (moves.empty() || moves.back() != at)
            moves.push_back(at);
    }
    ASSERT_EQ(moves.size(), 4u) << received;
    const auto goTo = moves[0];
    EXPECT_EQ(goTo.second, (BedHeight - 20000 + 250) / 10);
    // The jogs: 1 mm right, then 1 mm down on the bed (up in the device's y).
    EXPECT_EQ(moves[1], std::pair(goTo.first + 100, goTo.second));
    EXPECT_EQ(moves[2], std::pair(goTo.first + 100, goTo.second - 100));
    // Without the device calibration the pen stands 0.15 mm further right and 0.25 mm lower.
    EXPECT_EQ(moves[3], std::pair(goTo.first + 15, goTo.second - 25));
}

} // namespace
