// The program's output-device services behind the model: the new-base-plate command asks the device
// road for a fixture device and builds the plate from the codes it reports (scripted library).

#include "startup/ProgramServices.h"

#include "data/LookupLists.h"
#include "model/DeviceTypes.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectState.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

namespace {

// Runs the new-base-plate command against a scripted plot library and checks both the calls the
// library receives and the plate that results. SetUp fills the global state: a catalogue from an
// SQL file, one manufacturer, one message text and a single current project whose device type
// equals the current one. The test then scripts the library's replies by function name, runs the
// command and compares the call log before it looks at the segments.
class ProgramServicesOutputTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        files = std::make_unique<TemporaryDataFiles>(
            std::vector{std::filesystem::path(NORVANE_FIXTURES) / "output" / "fixture_plate_catalogue.sql"},
            std::vector<std::filesystem::path>{});
        ModelNeighbours::Install(std::make_shared<ProgramServices>());
        ManufacturerList.Clear();
        ManufacturerList.Add("Maker", "+Maker");
        // The text equals its key, so the box check can name the message without depending on any
        // wording.
        MessageTexts.Add("msg011", "msg011");
        ScriptedPlot::Reset();
        ResetProjectState();
        ProjectRecord record;
        record.FileName = "Project 1.mpr";
        record.DeviceType = "Plotter A3";
        Projects.push_back(record);
        LastProject = 0;
        CurrentProject = 0;
        DeviceState.CurrentDeviceType = "Plotter A3";
    }
    void TearDown() override {
        ManufacturerList.Clear();
        files.reset();
        ModelTest::TearDown();
    }
    std::unique_ptr<TemporaryDataFiles> files;
};

TEST_F(ProgramServicesOutputTest, NewBasePlateIsBuiltFromTheReportedFixtures) {
    // Scripted once, although the log shows the list fetched twice, first with 3 1 5 and then with
    // -1 -1 -1.
    ScriptedPlot::Text("PlotterListe_anzeigen", "0;KP500 A3;QS1;3;1;5\n");
    ScriptedPlot::Text("GetPlotterFixtures", "128 0 130 0");
    ASSERT_TRUE(project::NewBasePlate()) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"msg011"}));
    // The whole log is compared, so an extra, missing or reordered call fails. The final 11 equals
    // the length of the reply "128 0 130 0".
    EXPECT_EQ(
        ScriptedPlot::Log(),
        (std::vector<std::string>{"Plotterliste_aktualisieren = 1", "PlotterListe_anzeigen 3 1 5 1024 = 1",
                                  "Plotterliste_aktualisieren = 1", "PlotterListe_anzeigen -1 -1 -1 1024 = 1",
                                  "Plotter_initialisieren -1 0 0 = 0", "Plot_Job_beenden = 0",
                                  "GetPlotterFixtures \"128 0 130 0\" = 11"}))
        << "the device chosen, then found again in the list read anew and opened where it stands";
    const BasePlateRecord& plate = CurrentBasePlateRecord();
    EXPECT_EQ(plate.BasePlateName, "Rail 4");
    // Four codes give four segments in the same order: the 0 at index 1 leaves an unnamed segment,
    // and 130 at index 2 becomes that segment's FixtureID.
    ASSERT_EQ(plate.Segments.size(), 4u);
    EXPECT_EQ(plate.Segments[0].ElementName, "Tag A");
    EXPECT_EQ(plate.Segments[1].ElementName, "");
    EXPECT_EQ(plate.Segments[2].ElementName, "Tag B");
    EXPECT_EQ(plate.Segments[2].FixtureID, 130);
    EXPECT_EQ(CurrentPlotter.Index, -1) << "the device is forgotten afterwards";
}

} // namespace
