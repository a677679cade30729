// The support-plate frame without a window, with the scripted plotter library: an entry chosen and
// the row it gives the new element, a picture clicked, a stored element's plate, and whether the
// chosen device holds the element's support plate.

#include "designers/element/SupportPlateRules.h"

#include "data/DesignerState.h"
#include "designers/element/TagDesigning.h"
#include "model/ProjectState.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::Picture;
using ElementDesigner::PlateOptions;
using ElementDesigner::UserElementEntry;
using Strings = std::vector<std::string>;

// Exercises the rules behind the support-plate frame directly on a FormState, without a window.
// List fills the entries and sets the mode, Choose and EntryOfPicture then work on that list, and
// both read or write the shared state. FixtureFits stands apart: it depends on the chosen plotter
// and, where needed, on the scripted device.
class SupportPlateRulesTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        MessageTexts.Add("msg049", "msg049");
        ScriptedPlot::Reset();
        CurrentPlotter = PlotterInfo{};
        TagDesigning::AddDesignProject();
    }
    void TearDown() override {
        CurrentPlotter = PlotterInfo{};
        DesignerTest::TearDown();
    }

    // The rules work on this object, so it is declared first, and a test can change it between
    // calls.
    ElementDesigner::FormState state;
    ElementDesigner::SupportPlateRules rules{state};
};

TEST_F(SupportPlateRulesTest, AnEntryGivesTheNewRowItsPlateCodeAndGroupKind) {
    EXPECT_EQ(rules.List(false).size(), 6u);
    EXPECT_TRUE(rules.SegmentMode());
    const UserElementEntry fresh{"N", "", "0", ""};
    // Entries count from 0 in the list filled last, so 2 is the third plate. The same number means
    // something else once List(true) has filled the three full-size devices.
    UserElementEntry row = rules.Choose(2, fresh, false);
    EXPECT_EQ(row.BasePlateType, "DIN A3 4fach");
    EXPECT_EQ(row.Fixture, "130");
    EXPECT_EQ(state.groupKind, -1) << "a plate with rows: the kind still to choose";
    // With the last argument true the sixth entry takes the code read from the device, here 7.
    // With false it keeps its own code, 65536.
    state.deviceFixture = 7;
    EXPECT_EQ(rules.Choose(5, fresh, true).Fixture, "7") << "the sixth plate stores the code read";
    EXPECT_EQ(rules.Choose(5, fresh, false).Fixture, "65536");

    EXPECT_EQ(rules.List(true).size(), 3u);
    EXPECT_FALSE(rules.SegmentMode());
    row = rules.Choose(1, fresh, false);
    EXPECT_EQ((Strings{row.BasePlateType, row.Fixture, row.DeviceType}),
              (Strings{"FullSize", "0", "Plotter A3"}));
    EXPECT_EQ(state.groupKind, 0);
}

TEST_F(SupportPlateRulesTest, APictureChoosesOnlyForANewElementInTheModeItShows) {
    rules.List(false);
    // The three flags are, in order, read from a device, segments and full size. A picture counts
    // only if one of them is set and the picture belongs to the list's mode.
    const PlateOptions segments{false, true, false};
    EXPECT_FALSE(rules.EntryOfPicture(Picture::Segments4x9, segments)) << "a stored element";
    state.isNewElement = true;
    EXPECT_EQ(rules.EntryOfPicture(Picture::Segments4x9, segments), 2);
    EXPECT_FALSE(rules.EntryOfPicture(Picture::Kp100, segments)) << "a full-size picture in segment mode";
    EXPECT_FALSE(rules.EntryOfPicture(Picture::Segment1, PlateOptions{})) << "no way chosen";
    rules.List(true);
    // Entry 0 is a genuine choice here, whereas a refusal tests as false.
    EXPECT_EQ(rules.EntryOfPicture(Picture::Kp100, PlateOptions{false, false, true}), 0);
    EXPECT_EQ(rules.EntryOfPicture(Picture::Kp250, PlateOptions{true, false, false}), 2)
        << "read from a device";
    EXPECT_FALSE(rules.EntryOfPicture(Picture::Segment1, PlateOptions{false, false, true}));
    rules.Forget();
    EXPECT_FALSE(rules.EntryOfPicture(Picture::Kp100, PlateOptions{false, false, true})) << "no list filled";
}

TEST_F(SupportPlateRulesTest, AStoredPlateShowsItsCaptionAndTheSixthIsNotReleasedForEngraving) {
    const ElementDesigner::ShownPlate two = rules.Load({"A", "DIN A3 2fach", "48", ""});
    // The caption key ends in the fixture code for a segment plate, while a full-size element
    // takes its key from the device type.
    EXPECT_EQ(two.captionKey, "cmbSupportPlates48");
    EXPECT_EQ(two.allowEngravingEnabled, true);
    EXPECT_EQ(state.groupKind, 0);
    EXPECT_EQ(rules.Load({"B", "DIN A3 4fach", "7", ""}).allowEngravingEnabled, false);
    const ElementDesigner::ShownPlate wide = rules.Load({"W", "FullSize", "0", "Plotter A3"});
    EXPECT_EQ(wide.captionKey, "devPlotterA3");
    EXPECT_FALSE(wide.allowEngravingEnabled);
}

TEST_F(SupportPlateRulesTest, TheFixtureIsComparedOnlyWhereItCanDiffer) {
    using ElementDesigner::SupportPlateRules;
    CurrentPlotter = PlotterInfo{0, "KP500 A3", "QS1", 3, 1, 5};
    EXPECT_TRUE(SupportPlateRules::FixtureFits("0"));
    // The empty call list matters as much as the result: a fixture of 0 is accepted without
    // contacting the plotter.
    EXPECT_TRUE(ScriptedPlot::Calls().empty()) << "full size asks the device nothing";
    CurrentPlotter.TypeCode = 9;
    EXPECT_TRUE(SupportPlateRules::FixtureFits("130"));
    EXPECT_TRUE(ScriptedPlot::Calls().empty()) << "a model without support plates";
    CurrentPlotter.TypeCode = 3;
    ScriptedPlot::Text("GetPlotterFixtures", "130 0");
    EXPECT_TRUE(SupportPlateRules::FixtureFits("130"));
    // The script is cleared before the new answer is set, so only the plate code 132 can be read.
    // It differs from the element's 130, which brings up the message.
    ScriptedPlot::Reset();
    ScriptedPlot::Text("GetPlotterFixtures", "132 0");
    EXPECT_FALSE(SupportPlateRules::FixtureFits("130"));
    EXPECT_EQ(BoxTexts(), Strings{"msg049"});
}

} // namespace
