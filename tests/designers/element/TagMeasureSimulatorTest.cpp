// Measuring with the pen end to end: a go-to and two jogs through the built plotter library reach
// the simulated plotter as absolute moves with the device's Y axis pointing up.

#include "designers/element/TagMeasureRules.h"

#include "output/device/NVPlotCalls.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "tests/designers/element/StripFormFake.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/plotbinding/SimulatedPlotter.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

class TagMeasureSimulatorTest : public PassFixture {
protected:
    TagMeasureSimulatorTest() : PassFixture(false) {}
    void SetUp() override {
        device.Start("1.0.1.5 A3");
        CurrentPlotter = PlotterInfo{};
    }
    void TearDown() override { device.Stop(); }

    TestSupport::SimulatedPlotter device;
};

TEST_F(TagMeasureSimulatorTest, AGoToAndJogsReachTheDevice) {
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        << testing::PrintToString(journal);
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(journal);
    StripFormFake form;
    form.page = ElementDesigner::TagGroupPage;
    form.boxes = {"20.00", "10.00", "1", "1", "15.00", "25.00", "0.000", "0.000"};
    for (size_t box = 8; box < form.boxes.size(); ++box)
        form.boxes[box] = "0";
    int32_t option = 0;
    NVPlotLibrary::PreparePenOption(&option);
    int32_t direct = 1;
    NVPlotLibrary::Ausgabemodus(&direct);
    TagMeasure::Session session(
        {form, CurrentPlotter, {11000, 15000, 200000, 266000, 0, 0}, 1, 31000, 35000});
    session.SelectStep(1);
    session.GoTo(0);
    session.Jog(9);
    session.Jog(17);
    direct = 0;
    NVPlotLibrary::Ausgabemodus(&direct);
    NVPlotLibrary::Plot_Job_beenden();
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
    EXPECT_EQ(LastPlotterResult, 0);

    std::string received;
    for (const std::string& job : device.ReceivedJobs())
        received += job;
    std::vector<std::pair<int, int>> moves;
    const std::regex move(R"(PA(-?[0-9]+),(-?[0-9]+);)");
    // In hundredths of a millimetre after the library's set-up: the go-to at Y 296 - 25 - 35 mm (X
    // carries the library's own origin), then 1 mm right, then 1 mm down on the bed.
    const std::size_t from = received.find("ST8;");
    ASSERT_NE(from, std::string::npos) << received;
    for (auto it =
             std::sregex_iterator(received.begin() + static_cast<std::ptrdiff_t>(from), received.end(), move);
         it != std::sregex_iterator(); ++it) {
        const std::pair at(std::stoi((*it)[1]), std::stoi((*it)[2]));
        if (moves.empty() || moves.back() != at)
            moves.push_back(at);
    }
    ASSERT_GE(moves.size(), 3U) << received;
    const auto goTo = moves[0];
    EXPECT_EQ(goTo.second, (296000 - 25000 - 35000) / 10);
    EXPECT_EQ(moves[1], std::pair(goTo.first + 100, goTo.second));
    EXPECT_EQ(moves[2], std::pair(goTo.first + 100, goTo.second - 100));
}

} // namespace
