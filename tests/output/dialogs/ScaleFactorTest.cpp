// The label calibration dialog, offscreen, on the scripted plotter library and a user file of the
// schema holding a user element: the work area, the jog guards and moves, the go-to moves with the
// device calibration, Apply's storage and the calls at load and unload.

#include "output/dialogs/frmScaleFactor.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "plotbinding/OutputState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"
#include "tests/model/DataFileMaker.h"
#include "tests/output/plot/PassFixture.h"
#include "tests/support/WindowApplication.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace CalibrationDialog;
using Strings = std::vector<std::string>;

// Type code 3 with kind 1, which gives a work area 442000 wide.
const PlotterInfo PenA3{0, "KP500 A3", "QS1", 3, 1, 0};

// Holds a project with one user element whose label has five tags in a row. The same layout is
// written to the user file and to the segment record, so the two must be changed together. Lengths
// are in thousandths of a millimetre.
class ScaleFactorTest : public PassFixture {
protected:
    ScaleFactorTest() {
        EnsureWindowApplication();
        Colors::LoadColors();
        for (const char* key : {"msg039", "msg040", "msg094", "msg130", "msgCalibrationNoPlacement"})
            MessageTexts.Add(key, key);
        folder = DataFileMaker::MakeTemporaryFolder();
        DataFileMaker::MakeCatalogueAndUserFiles(folder, {}, {});
        // Both files are open before a dialog is made and stay open until it is gone.
        conDatabase.Open(folder / "Norvane.mdb", Db::OpenMode::ReadWrite);
        conUser.Open(folder / "User.mdb", Db::OpenMode::ReadWrite);
        // Five tags of 5 x 5 mm in one row at a pitch of 6 mm from (10, 20) mm.
        conUser.Execute("INSERT INTO Elements (ElementName) VALUES ('E')");
        conUser.Execute("INSERT INTO Labels (LabelName, Width, Height, HCount, VCount, HDistance, VDistance) "
                        "VALUES ('L', 5000, 5000, 5, 1, 6000, 0)");
        conUser.Execute("INSERT INTO ElementLabels VALUES ('E', 'L', 10000, 20000)");
        SegmentRecord& segment = AddSegment(0, 0, "E");
        segment.UserDefined = FlagTrue;
        segment.Right = 100000;
        segment.Bottom = 100000;
        LabelRecord label;
        label.LabelName = "L";
        for (int32_t i = 0; i < 5; ++i) {
            TagPosition tag;
            // The tags start at 10000, 16000, 22000, 28000 and 34000, in step with the pitch of
            // 6000 in the Labels row.
            tag.Left = 10000 + i * 6000;
            tag.Top = 20000;
            label.TagPositions.push_back(tag);
        }
        segment.Labels.push_back(label);
        // Selects the tag that the dialog is to calibrate.
        CurrentSegment = 0;
        CurrentLabel = 0;
        CurrentTag = 0;
        DeviceState.CurrentDeviceType = "KP500 A3";
        CurrentPlotter = PenA3;
    }
    ~ScaleFactorTest() override {
        // The dialog goes first because its unload still calls the plotter library, and the
        // plotter state and the databases have to be there for that.
        dialog.reset();
        CurrentPlotter = PlotterInfo{};
        DeviceState = DeviceStateRecord{};
        conUser.Close();
        conDatabase.Close();
        std::filesystem::remove_all(folder);
    }

    // The new dialog is built before the assignment destroys an earlier one. A test that opens
    // several therefore resets the pointer first, or the old unload would follow the new load.
    void Open(bool printerSheet = false) {
        dialog = std::make_unique<frmScaleFactor>(printerSheet);
        dialog->show();
    }
    QPushButton* Button(const char* name) const {
        auto* button = dialog->findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    std::string Box(const char* name) const {
        return dialog->findChild<QLineEdit*>(name)->text().toStdString();
    }
    // The dialog hands out its session for reading only. The cast lets a test put the points where
    // it needs them without jogging there step by step.
    Session& Rules() const { return const_cast<Session&>(*dialog->session()); }
    // Joins the first two columns of each row with spaces, so one row gives a text such as "200
    // -100" and no row gives an empty text. Both columns must hold whole numbers.
    std::string Rows(const char* sql) const {
        const Db::Rowset rows = conUser.Query(sql);
        std::string text;
        for (std::size_t r = 0; r < rows.RecordCount(); ++r)
            for (std::size_t f = 0; f < 2; ++f)
                text += (text.empty() ? "" : " ") + std::to_string(rows.At(r, f).Integer());
        return text;
    }

    std::filesystem::path folder;
    std::unique_ptr<frmScaleFactor> dialog;
};

TEST_F(ScaleFactorTest, LoadOnADeviceShowsTheNominalPointsAndStartsWithTheJogsDisabled) {
    Open();
    // Calls gives the bare names in order, while CallsOf adds the arguments and, after the equals
    // sign, the result.
    EXPECT_EQ(ScriptedPlot::Calls(), (Strings{"PreparePenOption", "Ausgabemodus"}));
    EXPECT_EQ(CallsOf({"PreparePenOption", "Ausgabemodus"}),
              (Strings{"PreparePenOption 0 = 0", "Ausgabemodus 1 = 0"}));
    // The boxes show millimetres: the first tag begins at 10, its lower edge is 20 plus the height
    // 5, and the last tag begins at 10 plus four pitches of 6.
    EXPECT_EQ(Box("txtFirstLeftUpperX"), "10.000");
    EXPECT_EQ(Box("txtFirstRightLowerY"), "25.000");
    EXPECT_EQ(Box("txtLastLeftUpperX"), "34.000");
    // A jog is relative to where the pen stands, so it is offered only after a go-to has brought
    // the pen to that point.
    for (const char* name : {"cmdFirstLeft1", "cmdFirstDown2", "cmdLastLeft", "cmdLastUp"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    EXPECT_TRUE(Button("cmdGotoLastLeftUpper")->isEnabled());
    // The arrows have no text to translate and stay.
    EXPECT_TRUE(Button("cmdFirstLeft1")->isVisibleTo(dialog.get()));
    EXPECT_EQ(Rules().area.Width, 442000);

    // Rejecting runs the unload, which sets the output mode back to 0 and then ends the job.
    dialog->reject();
    // Kept in one variable so that both iterators below belong to the same vector.
    const Strings calls = ScriptedPlot::Calls();
    EXPECT_EQ(Strings(calls.end() - 2, calls.end()), (Strings{"Ausgabemodus", "Plot_Job_beenden"}));
    EXPECT_EQ(CallsOf({"Ausgabemodus"}).back(), "Ausgabemodus 0 = 0");
}

TEST_F(ScaleFactorTest, GoToDrivesThePenToTheNominalPointPlusTheDeviceCalibration) {
    // The plotter counts upwards from the lower edge, so a top of 20000 becomes 296000 - 20000 =
    // 276000. The calibration is then added to both axes: 10000 - 150 = 9850 and 276000 + 250 =
    // 276250.
    const struct {
        const char* calibration;
        const char* expected;
    } cases[] = {{"0;0", "Plotter_positionieren 10000 276000 = 0"},
                 {"-150;250", "Plotter_positionieren 9850 276250 = 0"}};
    for (const auto& c : cases) {
        // Stored before the dialog opens, so that the session starts with this calibration.
        machine->Set(Win32Api::ProgramKey(), "Calibration", c.calibration);
        ScriptedPlot::Reset();
        Open();
        Button("cmdGotoFirstLeftUpper")->click();
        EXPECT_EQ(CallsOf({"Plotter_positionieren"}), Strings{c.expected});
        // Only the jogs of the point just reached become available.
        EXPECT_TRUE(Button("cmdFirstRight1")->isEnabled());
        EXPECT_FALSE(Button("cmdFirstRight2")->isEnabled());
        // Ends this dialog's job before the next round clears the call log.
        dialog.reset();
    }
}

TEST_F(ScaleFactorTest, GoToPointThreeOfOneRowOffersOnlyTheSidewaysJogs) {
    Open();
    // The third point is the left upper corner of the last tag. With a single row it has no
    // vertical distance to adjust, so the up jog stays disabled.
    Button("cmdGotoLastLeftUpper")->click();
    EXPECT_TRUE(Button("cmdLastLeft")->isEnabled());
    EXPECT_TRUE(Button("cmdLastRight")->isEnabled());
    EXPECT_FALSE(Button("cmdLastUp")->isEnabled());
    EXPECT_FALSE(Button("cmdFirstLeft1")->isEnabled());
    EXPECT_EQ(CallsOf({"Plotter_positionieren"}), Strings{"Plotter_positionieren 34000 276000 = 0"});
}

TEST_F(ScaleFactorTest, GoToPointTwoPullsItBackIntoTheWorkArea) {
    Open();
    // 8000 beyond the right edge. The go-to corrects the point to 442000, both in the box and in
    // the move; the lower edge 25000 gives 296000 - 25000 = 271000.
    Rules().state.Current.FirstRight = 450000;
    Button("cmdGotoFirstRightLower")->click();
    EXPECT_EQ(Box("txtFirstRightLowerX"), "442.000");
    EXPECT_EQ(CallsOf({"Plotter_positionieren"}), Strings{"Plotter_positionieren 442000 271000 = 0"});
}

TEST_F(ScaleFactorTest, PointOneAboveTheBedIsNotDrivenTo) {
    Open();
    // Unlike the second point this one is not corrected: the pen stays where it is and a message
    // appears.
    Rules().state.Current.FirstTop = -100;
    Button("cmdGotoFirstLeftUpper")->click();
    EXPECT_TRUE(CallsOf({"Plotter_positionieren"}).empty());
    // Taking the last entry of an empty journal would be undefined, so the test stops here if no
    // box came.
    ASSERT_FALSE(journal.empty());
    // The first ten characters are the message key; the rest of the entry depends on the number of
    // calls.
    EXPECT_EQ(journal.back().substr(0, 10), "box msg130");
}

TEST_F(ScaleFactorTest, JogGuardsStopAtTheWorkAreaThePlateAndTheMinimumSize) {
    // Each pair has a start that a jog of 1000 would carry past a limit and one that lands exactly
    // on it, which is allowed. 441500 would reach 442500 of 442000, while 441000 ends on the edge.
    // The upper limit is the larger of 0 and the plate's top: with -5000 it stays 0, with 5000 a
    // start of 5500 is refused. A right edge of 13500 would leave a width of 2500, below the
    // minimum of 3000. The last two have only the refused case.
    const struct {
        int32_t plateTop;
        int16_t selector;
        CalibrationGeometry::Points from;
        bool moves;
    } cases[] = {
        {0, 9, {441500, 0, 0, 0, 0, 0}, false},      {0, 9, {441000, 0, 0, 0, 0, 0}, true},
        {-5000, -17, {0, 500, 0, 0, 0, 0}, false},   {-5000, -17, {0, 1000, 0, 0, 0, 0}, true},
        {5000, -17, {0, 5500, 0, 0, 0, 0}, false},   {5000, -17, {0, 6000, 0, 0, 0, 0}, true},
        {0, -10, {10000, 0, 13500, 0, 0, 0}, false}, {0, -10, {10000, 0, 14000, 0, 0, 0}, true},
        {0, 18, {0, 0, 0, 295500, 0, 0}, false},     {0, -20, {0, 0, 0, 0, 0, 500}, false},
    };
    for (const auto& c : cases) {
        ScriptedPlot::Reset();
        Session session(false, WorkArea{0, c.plateTop, 442000, 296000}, {});
        session.state.MinimumSize = 3000;
        session.state.Current = c.from;
        EXPECT_EQ(session.Jog(c.selector), c.moves) << c.selector << " " << c.plateTop;
        // A refused jog must not reach the plotter at all.
        EXPECT_EQ(ScriptedPlot::Calls().size(), c.moves ? 1u : 0u);
    }
}

TEST_F(ScaleFactorTest, AJogMovesThePenRelativelyAndARefusedOneChangesNothing) {
    // The calibration is given to show that it does not enter a relative move: the steps below are
    // plain 1000s.
    Session session(false, WorkArea{0, 0, 442000, 296000}, {-150, 250});
    session.state.Current = {10000, 20000, 15000, 25000, 34000, 20000};
    EXPECT_TRUE(session.Jog(9));
    // Upwards is positive for the plotter but lowers the stored top, so the move is +1000 while
    // 20000 becomes 19000.
    EXPECT_TRUE(session.Jog(-17));
    EXPECT_EQ(CallsOf({"Plotter_Strecke_ausgeben"}),
              (Strings{"Plotter_Strecke_ausgeben 1000 0 = 0", "Plotter_Strecke_ausgeben 0 1000 = 0"}));
    // Jogging the first point carries the other two along, so the tag size and the distance to the
    // last tag stay the same.
    EXPECT_EQ(session.state.Current, (CalibrationGeometry::Points{11000, 19000, 16000, 24000, 35000, 19000}));

    // When the library reports a failure, the move is not taken over: the right edge stays at
    // 16000 and one message is noted.
    ScriptedPlot::Result("Plotter_Strecke_ausgeben", 0, -4);
    EXPECT_FALSE(session.Jog(10));
    EXPECT_EQ(session.state.Current.FirstRight, 16000);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ScaleFactorTest, ThePrinterSheetShiftsTheNumbersOnly) {
    // Set before opening, because the work area is taken from the device type: an A4 sheet of 210
    // x 297 mm.
    DeviceState.CurrentDeviceType = "Printer A4";
    Open(true);
    EXPECT_EQ(Rules().area.Width, 210000);
    EXPECT_EQ(Rules().area.Height, 297000);
    // There is no pen to place first, so the jogs are available at once and the go-to buttons are
    // hidden.
    EXPECT_TRUE(Button("cmdFirstRight1")->isEnabled());
    EXPECT_TRUE(Button("cmdLastUp")->isEnabled());
    EXPECT_FALSE(Button("cmdGotoFirstLeftUpper")->isVisibleTo(dialog.get()));
    // One click adds 1 mm to the first point and, with it, to the last one, without a plotter
    // call.
    Button("cmdFirstRight1")->click();
    EXPECT_EQ(Box("txtFirstLeftUpperX"), "11.000");
    EXPECT_EQ(Box("txtLastLeftUpperX"), "35.000");
    EXPECT_TRUE(CallsOf({"Plotter_Strecke_ausgeben"}).empty());
}

TEST_F(ScaleFactorTest, WorkAreaWidthByDeviceTypeAndKind) {
    const SegmentRecord segment;
    // The device name stays the same in these cases, so the differing widths come from the type
    // code and the kind: code 3 gives 442000 for kind 1 and 433000 for kind 2.
    const struct {
        int32_t typeCode;
        int32_t kind;
        int32_t width;
    } cases[] = {{3, 1, 442000}, {3, 2, 433000}, {6, 1, 222000}, {7, 3, 264000}, {10, 2, 938000}};
    for (const auto& c : cases)
        EXPECT_EQ(
            GetWorkArea(false, "KP500 A3", segment, PlotterInfo{0, "", "", c.typeCode, c.kind, 0}).Width,
            c.width);
    // A type code outside the table takes the project's device type's width.
    EXPECT_EQ(GetWorkArea(false, "Engraver A4", segment, PlotterInfo{0, "", "", 42, 1, 0}).Width, 213000);
}

TEST_F(ScaleFactorTest, ApplyStoresTheCalibrationWithoutAskingWhileTransferIsOff) {
    // The first round leaves the entry unset and the second sets it to 0; both count as switched
    // off.
    for (const char* transfer : {"", "0"}) {
        if (*transfer)
            machine->Set(Win32Api::ProgramKey(), "Transfer", transfer);
        // Removes the row of the first round, so that the second has to store its own.
        conUser.Execute("DELETE FROM StartOffsets");
        Open();
        // The nominal first point is 10000, 20000. The offsets stored are the differences: 10200 -
        // 10000 = 200 and 19900 - 20000 = -100.
        Rules().state.Current = {10200, 19900, 15190, 24900, 34248, 19900};
        Button("cmdApply")->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Rows("SELECT LeftOffset, TopOffset FROM StartOffsets"), "200 -100");
        dialog.reset();
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScaleFactorTest, CancelInTheTransferQuestionKeepsTheDialogOpen) {
    // With the transfer on, Apply asks before it stores anything. After a cancel no row is
    // written, the dialog stays open and the adjusted points are kept.
    machine->Set(Win32Api::ProgramKey(), "Transfer", "1");
    Open();
    Rules().state.Current = {10200, 19900, 15190, 24900, 34248, 19900};
    Button("cmdApply")->click();
    // Stops the test when there is no entry to look at below.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].substr(0, 10), "box msg094");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Rows("SELECT LeftOffset, TopOffset FROM StartOffsets"), "");
    EXPECT_EQ(Rules().state.Current.FirstLeft, 10200);
}

} // namespace
