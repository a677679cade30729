// The measuring commands of the strip and the tag page: the device road before the dialog, the
// minimum-offset question, the question before a changed size resets layouts or sections, and the
// store afterwards; the dialog is scripted, the device the scripted plotter library.

#include "designers/element/MeasureCommands.h"
#include "designers/element/DesignElement.h"
#include "designers/element/StripStore.h"
#include "designers/element/TagDesigning.h"
#include "model/ProjectState.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/designers/element/StripFormFake.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using MeasureCommands::Measurement;
using Messages::IdCancel;
using Messages::IdOk;

// The commands run against a fake form and a scripted plotter library, and Dialog takes the place
// of the measuring window. The tests look at four things: the boxes, the form's recorded calls,
// the messages and the user file.
class MeasureCommandsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        for (const char* key : {"msg036", "msg117", "msg119", "msg120", "errPlotter04"})
            MessageTexts.Add(key, key);
        ScriptedPlot::Reset();
        // The device counts as chosen because its index is not -1. It must also appear in the
        // library's list, as the command looks it up there again before opening it.
        CurrentPlotter = PlotterInfo{0, "KP500 A3", "QS1", 3, 1, 5};
        ScriptedPlot::ListDevice(CurrentPlotter);
        OpenDesignProject("DIN A3 2fach");
        TagDesigning::GetDesignRect("48");
        form.element = {"A7", "DIN A3 2fach", "48", ""};
        // The tests use boxes 4 and 5 for the first tag's position, 9 for the strip length, 11 and
        // 12 for the first strip's position and 14 onwards for the sections. Two sections of 30.00
        // make up the length of 60.00.
        form.boxes = {"20.00", "10.00", "1",    "1",     "5.00",  "5.00",  "0.000", "0.000", "10.00", "60.00",
                      "2",     "5.00",  "5.00", "2.000", "30.00", "30.00", "0.00",  "0.00",  "0.00"};
    }
    // A stored strip element of the boxes' strips.
    void StoreStrips(int32_t sections) {
        // Both flags are set so that ApplyStrips stores the strips as a new element.
        form.state.isNewElement = form.state.newGroupPending = true;
        form.state.sectionCount = sections;
        // A single section has to cover the whole strip, so its box takes the length of 60.00 in
        // place of 30.00.
        if (sections == 1)
            form.boxes[14] = form.boxes[9];
        ASSERT_TRUE(StripStore::ApplyStrips(form));
        // Forgets the calls made while storing, so that positions in the list count from the
        // command under test.
        form.calls.clear();
    }
    // The dialog: writes the boxes and answers; remembers whether the designer's handlers rested.
    MeasureCommands::MeasureDialog Dialog(Measurement answer,
                                          std::vector<std::pair<int, const char*>> boxes = {}) {
        // The answer and the boxes are captured by value, because the returned function runs after
        // this call has ended.
        return [this, answer, boxes](ElementDesigner::ElementDesignerForm& designer) {
            shown = true;
            eventsWhileShown = designer.State().eventsEnabled;
            // The boxes are written before the answer is returned, so a declined measurement has
            // something to restore.
            for (const auto& [box, text] : boxes)
                designer.SetBoxText(box, text);
            return answer;
        };
    }
    static int32_t Stored(const std::string& sql) { return Db::ToInt32(conUser.Query(sql).At(0, 0)); }

    StripFormFake form;
    bool shown = false;
    // Starts as true, so a test expecting false passes only if the dialog has run with the
    // handlers off.
    bool eventsWhileShown = true;
};

TEST_F(MeasureCommandsTest, TheFirstPositionIsCheckedOnTheSmallPlatesOnly) {
    struct Case {
        const char* fixture;
        const char* x;
        const char* y;
        bool warned;
    };
    // One coordinate is enough for a question: 0.50/0.00 on plate 50 and 5.00/0.00 on plate 129
    // both ask. The origin itself and exactly 1.00 on both axes pass, and plate 130 is not among
    // the small ones.
    for (const Case& c : {Case{"48", "0.00", "0.00", false}, Case{"128", "1.00", "1.00", false},
                          Case{"50", "0.50", "0.00", true}, Case{"129", "5.00", "0.00", true},
                          Case{"130", "0.50", "0.00", false}}) {
        FreshBoxes();
        dialogs->messageBox->Then(IdCancel);
        form.element.Fixture = c.fixture;
        form.boxes[4] = c.x;
        form.boxes[5] = c.y;
        shown = false;
        MeasureCommands::cmdMeasureTags(form, Dialog({}));
        EXPECT_EQ(!BoxTexts().empty(), c.warned) << c.fixture << " " << c.x << "/" << c.y;
        EXPECT_EQ(shown, !c.warned) << "Cancel ends the command";
        EXPECT_EQ(form.boxes[4], c.x);
        // The handlers must be on again on each way out, including the one where the question ends
        // the command.
        EXPECT_TRUE(form.state.eventsEnabled);
    }
    // OK moves the strips' first position to the origin before the dialog.
    FreshBoxes();
    form.element.Fixture = "48";
    // Only the horizontal box is too close here; box 12 still holds 5.00.
    form.boxes[11] = "0.50";
    MeasureCommands::cmdMeasureStrips(form, Dialog({}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg043"});
    EXPECT_EQ(form.boxes[11], "0.00");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(eventsWhileShown);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM Elements WHERE ElementName = 'A7'"), 0)
        << "cancelled: nothing stored";
}

TEST_F(MeasureCommandsTest, TheDeviceIsChosenOnceAndForgottenWhenItCannotBeOpened) {
    // An index of -1 means that no device is chosen, and after the reset the library has none to
    // offer.
    CurrentPlotter.Index = -1;
    ScriptedPlot::Reset();
    MeasureCommands::cmdMeasureTags(form, Dialog({}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg117"});
    EXPECT_FALSE(shown);

    // One listed device is taken, and its index of 0 stays in CurrentPlotter for the commands that
    // follow.
    ScriptedPlot::Text("PlotterListe_anzeigen", "0;KP500 A3;QS1;3;1;5\n");
    MeasureCommands::cmdMeasureTags(form, Dialog({}));
    EXPECT_TRUE(shown);
    EXPECT_EQ(CurrentPlotter.Index, 0);
    ScriptedPlot::Reset();
    ScriptedPlot::ListDevice(CurrentPlotter);
    MeasureCommands::cmdMeasureTags(form, Dialog({}));
    const std::vector<std::string> calls = ScriptedPlot::Calls();
    // Stops the test before begin() + 3 could run past the end of a shorter list.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"Plotterliste_aktualisieren", "PlotterListe_anzeigen",
                                        "Plotter_initialisieren"}))
        << "no second choice: the list read once, to find the device again";

    // A device that fails to open is forgotten, so the next command would choose again.
    ScriptedPlot::Result("Plotter_initialisieren", 0, -4);
    shown = false;
    MeasureCommands::cmdMeasureTags(form, Dialog({}));
    EXPECT_FALSE(shown);
    EXPECT_EQ(CurrentPlotter.Index, -1);

    // The failure above has cleared the choice, so it is set back by hand for the case of the
    // wrong plate.
    CurrentPlotter.Index = 0;
    ScriptedPlot::Reset();
    ScriptedPlot::ListDevice(CurrentPlotter);
    form.fixtureFits = false;
    MeasureCommands::cmdMeasureTags(form, Dialog({}));
    EXPECT_FALSE(shown);
    EXPECT_EQ(CurrentPlotter.Index, 0) << "a wrong plate keeps the device";

    form.fixtureFits = true;
    // An empty box stops the command before the dialog, with a message and the handlers switched
    // on again.
    form.boxes[6] = "";
    FreshBoxes();
    MeasureCommands::cmdMeasureTags(form, Dialog({}));
    EXPECT_FALSE(shown);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg036"});
    EXPECT_TRUE(form.state.eventsEnabled);
}

TEST_F(MeasureCommandsTest, AChangedStripLengthAsksAndADeclineRestoresEveryMeasuredBox) {
    StoreStrips(2);
    // A copy of the whole array, so the comparison later also covers boxes the dialog did not
    // touch.
    const auto before = form.boxes;
    // No layouts, but two sections: the question all the same.
    dialogs->messageBox->Then(IdCancel);
    // The measured length of 70.00 no longer matches the stored sections, and that raises the
    // question. All five boxes must go back on Cancel, not just the length.
    MeasureCommands::cmdMeasureStrips(
        form, Dialog({false, false, true, true},
                     {{8, "12.00"}, {9, "70.00"}, {11, "6.00"}, {12, "7.00"}, {13, "3.000"}}));
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"msg119"});
    // The second button has to be the default, so that a hasty Enter does not reset the sections.
    EXPECT_EQ(dialogs->messageBox->Asked().back().style & Messages::MbDefaultButton2,
              Messages::MbDefaultButton2);
    EXPECT_EQ(form.boxes, before) << "nothing stored, so the page shows the stored strips";
    EXPECT_FALSE(form.state.parametersChanged);
    EXPECT_TRUE(form.state.eventsEnabled);
    // The first position of 5.00 is stored as 5000 plus the plate's left offset of 11000.
    EXPECT_EQ(Stored("SELECT MIN([Left]) FROM ElementLabels WHERE ElementName = 'A7'"), 16000)
        << "nothing stored";

    // A measurement that changed no size asks nothing and stores all the same.
    FreshBoxes();
    // Four false values are not the same as the empty Measurement used above: that one ends the
    // command without a store, this one stores. The new position of 7.00 gives 7000 + 11000 =
    // 18000.
    MeasureCommands::cmdMeasureStrips(form, Dialog({false, false, false, false}, {{11, "7.00"}}));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Stored("SELECT MIN([Left]) FROM ElementLabels WHERE ElementName = 'A7'"), 18000);
    EXPECT_FALSE(form.state.parametersChanged);
}

TEST_F(MeasureCommandsTest, ASingleSectionTakesTheMeasuredLength) {
    StoreStrips(1);
    MeasureCommands::cmdMeasureStrips(form, Dialog({false, false, true, true}, {{9, "65.00"}}));
    EXPECT_TRUE(BoxTexts().empty());
    // The call at 0 is the plate check, as StoreStrips has emptied the list.
    EXPECT_EQ(form.calls.at(1), "ResetStripSections") << "after the plate check, before the store";
    // The box text of 65.00 is stored as 65000, and the single section carries the name A71 within
    // element A7.
    EXPECT_EQ(Stored("SELECT Height FROM Labels WHERE LabelName = 'A71\\A7'"), 65000);
    EXPECT_EQ(form.boxes[9], "65.00");
}

TEST_F(MeasureCommandsTest, TagsAskOnlyForAStoredGroupWithALayout) {
    struct Case {
        bool pending;
        bool copy;
        bool layout;
        bool asked;
        bool changedAfter;
    };
    Store("A7", {"G\\A7"});
    bool isStrip = false;
    TagDesigning::AddDesignElement("A7", isStrip);
    CurrentLabel = 0;
    // The question needs a group that is already stored and has a layout. In the first case there
    // is a layout but the group is still pending, in the second the group is a copy without one.
    for (const Case& c : {Case{true, false, true, false, false}, Case{false, true, false, false, false},
                          Case{false, false, true, true, true}}) {
        FreshBoxes();
        dialogs->messageBox->Then(IdOk);
        CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels.at(0).HasLayout =
            c.layout ? FlagTrue : FlagFalse;
        form.state.newGroupPending = c.pending;
        form.state.isCopy = c.copy;
        form.calls.clear();
        MeasureCommands::cmdMeasureTags(form, Dialog({false, true, false, false}, {{0, "21.00"}}));
        EXPECT_EQ(BoxTexts(), c.asked ? std::vector<std::string>{"msg120"} : std::vector<std::string>{})
            << c.pending << c.copy << c.layout;
        EXPECT_EQ(form.calls.back(), "ApplyTagGroup");
        // The flag is not reset between the rounds, so the case that leaves it set comes last. The
        // fake ApplyTagGroup does not clear it either.
        EXPECT_EQ(form.state.parametersChanged, c.changedAfter);
    }
    // Declined: the page shows the stored group again.
    FreshBoxes();
    form.state.parametersChanged = false;
    form.calls.clear();
    const auto before = form.boxes;
    dialogs->messageBox->Then(IdCancel);
    MeasureCommands::cmdMeasureTags(
        form, Dialog({false, true, false, false}, {{0, "22.00"}, {4, "6.00"}, {7, "1.000"}}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg120"});
    EXPECT_EQ(form.boxes, before);
    // Declining must not reach the store at all, as the page is back to the stored values.
    EXPECT_EQ(std::count(form.calls.begin(), form.calls.end(), "ApplyTagGroup"), 0);
}

} // namespace
