// The device road end to end: the built plotter library, with libquslink-sim.so as its USB access
// library (machine.ini of a scratch folder) and its devices scripted through $QUSLINK_SIM_CONTROL.

#include "output/device/NVPlotCalls.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "tests/output/device/DeviceRoadFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The answer the simulated device gives for a fixture code: the code's lowest 9 bits reversed,
// which the library reverses back.
int32_t DeviceAnswerOf(int32_t code) {
    // 48 has bits 4 and 5 set, which become bits 4 and 3, so the answer is 24. 128 becomes 2,
    // while 130 is its own mirror image. Bits above the ninth are dropped.
    int32_t answer = 0;
    for (int bit = 0; bit < 9; ++bit) {
        if ((code >> bit) & 1)
            answer |= 1 << (8 - bit);
    }
    return answer;
}

// Gives each test a scratch folder with the machine settings, a temporary directory and the
// control file of the simulated bus. The environment variables must be set before the first call
// into the library road, and a test then describes its devices through Devices.
class DeviceRoadSimulatorTest : public DeviceRoadFixture {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "norvane-devroad-XXXXXX").string();
        // mkdtemp writes the final name into the buffer it is given, so the pattern has to be a
        // writable string and is read back afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder / "tmp");
        // The stream is a temporary and closes at the end of the statement, so the settings are on
        // disk before a test can cause them to be read.
        std::ofstream(folder / "machine.ini")
            << "[SOFTWARE\\norvane]\nUsbLibrary=" << NORVANE_BIN_DIR << "/libquslink-sim.so\n";
        setenv("NORVANE_MACHINE_CONFIG", (folder / "machine.ini").c_str(), 1);
        setenv("TMPDIR", (folder / "tmp").c_str(), 1);
        setenv("QUSLINK_SIM_CONTROL", (folder / "control.ini").c_str(), 1);
    }
    void TearDown() override {
        // Writes into the folder and so has to come before its removal.
        Devices({});
        unsetenv("QUSLINK_SIM_CONTROL");
        unsetenv("TMPDIR");
        unsetenv("NORVANE_MACHINE_CONFIG");
        std::filesystem::remove_all(folder);
    }

    // Opening the stream truncates the file, so a call replaces the earlier devices instead of
    // adding to them. An empty list leaves a bus without devices.
    void Devices(const std::vector<std::string>& sections) {
        std::ofstream control(folder / "control.ini");
        control << "record=" << (folder / "record").string() << "\n";
        for (const std::string& section : sections)
            control << "[device]\nvendor=0x2B7E\nproduct=0x0010\nmodel=KP500\n" << section << "\n";
    }

    // The codes are given as the program should see them and written as the device would send
    // them, with a blank after each.
    static std::string Fixtures(std::initializer_list<int32_t> codes) {
        std::string line = "fixtures=";
        for (const int32_t code : codes)
            line += std::to_string(DeviceAnswerOf(code)) + " ";
        return line;
    }

    std::filesystem::path folder;
};

TEST_F(DeviceRoadSimulatorTest, TwoDevicesListedByNameTheSecondOpenedAndItsFixturesRead) {
    Devices({"firmware=1.0.1.5 A3\n" + Fixtures({48, 128, 130, 132}),
             "firmware=1.0.1.5 A4\n" + Fixtures({130, 48, 0})});
    // The dialog's answers count from 1 and Index counts from 0, so answer 2 opens index 1.
    chooser->answers = {2};
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        << testing::PrintToString(BoxTexts());
    EXPECT_EQ(chooser->shown, (std::vector<std::vector<std::string>>{{"KP500 A3", "KP500 A4"}}));
    EXPECT_EQ(CurrentPlotter.Index, 1);
    EXPECT_EQ(CurrentPlotter.TypeCode, 6);
    EXPECT_EQ(CurrentPlotter.Kind, 1);
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) << testing::PrintToString(BoxTexts());
    ASSERT_TRUE(NVPlotCalls::GetFixtures()) << testing::PrintToString(BoxTexts());
    // The device sends three codes, but type 6 has two slots, and the third is not kept.
    EXPECT_EQ(PlotterFixtures, (std::vector<int32_t>{130, 48})) << "an A4 device: two slots";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DeviceRoadSimulatorTest, ASilentDeviceAsksToRetryWithinTheTimeOut) {
    Devices({"firmware=1.0.1.5 A3\n" + Fixtures({48})});
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false));
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index));
    // The device is opened while it still answers and falls silent only afterwards, so the failure
    // arises in GetFixtures and not in opening.
    Devices({"firmware=1.0.1.5 A3\nfault=no-answer\n" + Fixtures({48})});
    // Cancel ends the retries; the single msg013 below shows that the box was asked once.
    dialogs.messageBox->Then(Messages::IdCancel);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(NVPlotCalls::GetFixtures());
    // The bound is generous and only catches a query that waits without end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"msg013"}));
}

TEST_F(DeviceRoadSimulatorTest, NoDeviceOnTheBus) {
    Devices({});
    EXPECT_FALSE(NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"msg117"}));
}

} // namespace
