// Read-only questions about the current base plate and the catalogue.

#include "model/ContentQueries.h"

#include "data/DataState.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/Win32Api.h"
#include "tests/model/ModelTestSupport.h"

namespace {

class ContentQueriesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        files = std::make_unique<TemporaryDataFiles>(std::vector{ModelFixtures / "content_catalogue.sql"},
                                                     std::vector{ModelFixtures / "content_user.sql"});
        // The pointer is taken before the move, which leaves settings empty. Tests change the
        // machine settings through it.
        auto settings = std::make_unique<Registry::MachineSettingsMemory>();
        machine = settings.get();
        Registry::Install(std::move(settings));
        MessageTexts.Add("msg086", "Some texts do not fit");
        AddProjectWithPlate("Engraver E2", 2);
    }
    void TearDown() override {
        Registry::Install(nullptr);
        ModelTest::TearDown();
    }

    // Occupies segment s with one label of two unfilled markings. It sets neither the current
    // segment nor the current label, so a test that needs them does so itself.
    SegmentRecord& Place(size_t s, const std::string& manufacturer = "", int32_t fixture = 0) {
        auto& segment = CurrentBasePlateRecord().Segments[s];
        segment.ElementName = "Element";
        segment.ManufacturerName = manufacturer;
        segment.FixtureID = fixture;
        LabelRecord label;
        label.LabelName = "Label";
        label.HasMarkings = FlagTrue;
        label.Markings.resize(2);
        label.Left = 6000;
        label.Top = 4000;
        segment.Labels.push_back(label);
        return segment;
    }

    std::unique_ptr<TemporaryDataFiles> files;
    Registry::MachineSettingsMemory* machine = nullptr;
};

TEST_F(ContentQueriesTest, CalibrationComesFromTheUserFileThenTheMachineSettings) {
    EXPECT_EQ(Common::GetCalibration("Engraver E2"), "12;-7");
    // Neither source has an entry for this device yet, so the neutral value comes back.
    EXPECT_EQ(Common::GetCalibration("Plotter A3"), "0;0");
    machine->Set(Win32Api::ProgramKey(), "Calibration", "3;4");
    EXPECT_EQ(Common::GetCalibration("Plotter A3"), "3;4");
    // The machine setting names no device, but the user file's own entry still goes first.
    EXPECT_EQ(Common::GetCalibration("Engraver E2"), "12;-7");
}

TEST_F(ContentQueriesTest, ContourTabIsHiddenByTheMachineSettingOrAManufacturer) {
    Place(0, "Shower");
    EXPECT_TRUE(Common::IsContourTabShown());
    // A value of "0" has the same effect as no setting at all.
    machine->Set(Win32Api::ProgramKey(), "HideContourTab", "0");
    EXPECT_TRUE(Common::IsContourTabShown());
    machine->Set(Win32Api::ProgramKey(), "HideContourTab", "1");
    EXPECT_FALSE(Common::IsContourTabShown());
    // Back to "0", so that only the manufacturer added next can hide the tab. "Shower" in the
    // other segment does not outweigh it.
    machine->Set(Win32Api::ProgramKey(), "HideContourTab", "0");
    Place(1, "Hider");
    EXPECT_FALSE(Common::IsContourTabShown());
}

TEST_F(ContentQueriesTest, ConfirmPrintAsksOnlyWhenATextDoesNotFit) {
    Place(0);
    EXPECT_TRUE(Common::ConfirmPrint());
    EXPECT_TRUE(BoxTexts().empty());
    // The marking has no text filled in, yet its Matching flag alone brings up the question.
    CurrentBasePlateRecord().Segments[0].Labels[0].Markings[1].Matching = FlagFalse;
    // The answers are used in order: the first call is cancelled and the second confirmed, which
    // makes two boxes.
    dialogs->messageBox->Then(Messages::IdCancel).Then(Messages::IdOk);
    EXPECT_FALSE(Common::ConfirmPrint());
    EXPECT_TRUE(Common::ConfirmPrint());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Some texts do not fit", "Some texts do not fit"}));
}

// Produced anyway: the unfit texts go into the output flags; a radial text that does not fit asks too.
TEST_F(ContentQueriesTest, ConfirmedPrintProducesTheUnfitTexts) {
    LabelRecord& label = Place(0).Labels[0];
    label.Markings[0].Filled = FlagTrue;
    label.Markings[0].Matching = FlagFalse;
    label.Markings[1].Filled = FlagTrue;
    for (const int32_t answer : {Messages::IdCancel, Messages::IdOk}) {
        // Set up afresh in each pass, so the flags of the cancelled pass cannot affect the
        // confirmed one.
        OutputFlags::SetupOutputFlags();
        dialogs->messageBox->Then(answer);
        EXPECT_EQ(Common::ConfirmPrint(), answer == Messages::IdOk);
        OutputFlags::SetComponentFlags(0, true, true);
        // After Cancel the flags are false and true, after OK both are true. Marking 1 fits, so
        // its flag does not depend on the answer.
        EXPECT_EQ(OutputFlagTable[0][0].Markings,
                  (std::vector<Flag>{ToFlag(answer == Messages::IdOk), FlagTrue}))
            << answer;
    }
    // The ordinary text fits again, which leaves the radial one as the only reason to ask.
    label.Markings[0].Matching = FlagTrue;
    label.HasRadialMarkings = FlagTrue;
    label.RadialMarkings.resize(1);
    label.RadialMarkings[0].Matching = FlagFalse;
    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_FALSE(Common::ConfirmPrint());
    // The table is global and would otherwise carry over into later tests.
    OutputFlagTable.clear();
}

TEST_F(ContentQueriesTest, LabelsMustKeepClearOfTheSupportPlatesEdges) {
    auto& segment = Place(0, "", 129);
    EXPECT_TRUE(Common::LabelsInsideSupportPlate())
        << "at (6000, 4000): on the limits 5000 + 1000, 3000 + 1000";
    // One unit short of the left limit of 6000; the top edge is then tried the same way with 3999.
    segment.Labels[0].Left = 5999;
    EXPECT_FALSE(Common::LabelsInsideSupportPlate());
    segment.Labels[0].Left = 6000;
    segment.Labels[0].Top = 3999;
    EXPECT_FALSE(Common::LabelsInsideSupportPlate());
    // Well inside the limit of 4000 again, so only the fixture of segment 1 can cause the refusal,
    // although no label was placed there.
    segment.Labels[0].Top = 5000;
    CurrentBasePlateRecord().Segments[1].FixtureID = 133;
    EXPECT_FALSE(Common::LabelsInsideSupportPlate()) << "a fixture the support plate cannot take";
}

TEST_F(ContentQueriesTest, FindsContoursDrillingsAndStripsOfPlacedElements) {
    auto& label = Place(0).Labels[0];
    label.TagPositions.resize(2);
    // The tag is filled but not selected, which the queries below tell apart.
    label.TagPositions[1].Filled = FlagTrue;
    EXPECT_FALSE(Common::HasContours(true, true)) << "no shapes or separators";
    label.HasShapes = FlagTrue;
    EXPECT_TRUE(Common::HasContours(true, true));
    // A false second argument narrows the search to selected tags, a false first one to selected
    // segments.
    EXPECT_FALSE(Common::HasContours(true, false)) << "no tag is selected";
    EXPECT_FALSE(Common::HasContours(false, true)) << "the segment is not selected";
    // Selecting the segment is enough here, because the second argument still admits tags that are
    // not selected.
    CurrentBasePlateRecord().Segments[0].Selected = FlagTrue;
    EXPECT_TRUE(Common::HasContours(false, true));

    EXPECT_FALSE(Common::HasDrillings());
    EXPECT_FALSE(Common::HasStrips());
    label.HasDrillings = FlagTrue;
    label.LabelType = "Strip";
    EXPECT_TRUE(Common::HasDrillings());
    EXPECT_TRUE(Common::HasStrips());
    // The label keeps its type "Strip", so the missing element name alone changes the answer.
    CurrentBasePlateRecord().Segments[0].ElementName.clear();
    EXPECT_FALSE(Common::HasStrips()) << "free segments are skipped";
}

TEST_F(ContentQueriesTest, ComparesAndFindsNames) {
    EXPECT_TRUE(Common::EqualAnsi("", ""));
    EXPECT_TRUE(Common::EqualAnsi("Label 1", "Label 1"));
    // Case counts, and so does a trailing blank, as the next check shows.
    EXPECT_FALSE(Common::EqualAnsi("Label 1", "label 1"));
    EXPECT_FALSE(Common::EqualAnsi("Label", "Label "));

    ManufacturerList.Clear();
    // The two strings differ, which shows that the lookup goes by the first and not by the second.
    ManufacturerList.Add("Maker", "+Maker");
    EXPECT_TRUE(Common::IsListedManufacturer("Maker"));
    EXPECT_FALSE(Common::IsListedManufacturer("+Maker"));
    ManufacturerList.Clear();

    auto& segment = Place(0);
    // Place leaves the current position alone, so it is pointed at the new label before the
    // search.
    CurrentSegment = 0;
    CurrentLabel = 0;
    // The name matches, but the label is not found until one of its markings is filled.
    EXPECT_FALSE(Common::FindLabel("Label", true));
    segment.Labels[0].Markings[1].Filled = FlagTrue;
    EXPECT_TRUE(Common::FindLabel("Label", false));
    EXPECT_FALSE(Common::FindLabel("Other", true));
}

} // namespace
