// Measuring a carrier with the plotter pen: the limits and the values read from the designer's
// boxes, the moves sent to the scripted plotter library, the jog rules and Apply's writing back;
// then the dialog itself offscreen, driven by clicks on its buttons.

#include "data/DataState.h"
#include "designers/element/TagDesigning.h"
#include "designers/element/TagMeasureRules.h"
#include "designers/element/frmTagMeasure.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/designers/element/StripFormFake.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/shell/EnglishCaptions.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using ElementDesigner::StripPage;
using ElementDesigner::TagGroupPage;
using TagMeasure::Session;

// Drives a TagMeasure::Session without a window. The box texts in form are parsed into micrometres
// when Make builds a session, and the session's go-tos and jogs end up in the ScriptedPlot log.
// That log belongs to no single session, so a test that counts calls has to reset it just before
// the step it looks at. Page, direction and boxes must be set before Make, because the session
// works on the values it read at its start.
class TagMeasureTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // Each message text is its own key, so a test can name the message it expects without
        // depending on the wording of a language.
        for (const char* key : {"msg036", "msg130", "msg135", "errPlotter02", "errPlotter03", "errPlotter04"})
            MessageTexts.Add(key, key);
        ScriptedPlot::Reset();
        // The last result is a global that outlives a test; a value left by an earlier failure
        // would spoil the check that showing an error leaves it at 0.
        LastPlotterResult = 0;
        plotter.TypeCode = 3;
        plotter.Kind = 1;
        FillBoxes();
    }
    void FillBoxes() {
        // Tag page: 20 x 10 mm, 3 x 2 tags at (5, 6) with gaps 2 and 1.5.
        for (const auto& [box, text] : std::vector<std::pair<int, const char*>>{{0, "20.00"},
                                                                                {1, "10.00"},
                                                                                {2, "3"},
                                                                                {3, "2"},
                                                                                {4, "5.00"},
                                                                                {5, "6.00"},
                                                                                {6, "2.000"},
                                                                                {7, "1.500"},
                                                                                {8, "10.00"},
                                                                                {9, "100.00"},
                                                                                {10, "2"},
                                                                                {11, "3.00"},
                                                                                {12, "4.00"},
                                                                                {13, "2.500"}})
            form.boxes[static_cast<size_t>(box)] = text;
        form.page = TagGroupPage;
    }
    // The last two arguments are an offset added to each target, 20 mm in X and 30 mm in Y: the
    // first corner at 5 mm is sent as X 25000. The default area starts at 11 and 15 mm, which is
    // what lowers the upper limits, for example 296000 - 15000 = 281000 in Y.
    Session Make(DesignRect area = {11000, 15000, 200000, 266000, 0, 0}) {
        return Session({form, plotter, area, DesignerKind, 20000, 30000});
    }
    // Keeps only the positioning, distance and pen lines of the log, in the order they were sent,
    // so that set-up calls do not disturb a comparison of moves.
    static std::vector<std::string> Moves() {
        std::vector<std::string> moves;
        for (const std::string& line : ScriptedPlot::Log())
            if (line.rfind("Plotter_", 0) == 0 || line.rfind("Pen", 0) == 0)
                moves.push_back(line);
        return moves;
    }

    StripFormFake form;
    PlotterInfo plotter;
};

TEST_F(TagMeasureTest, LoadReadsTheLimitsAndThePageOfTheDesigner) {
    struct Case {
        ElementDesigner::Page page;
        int direction;
        int typeCode;
        int kind;
        DesignRect area;
        std::vector<int32_t> expected; // sizes, counts, pitches, first, last, loaded, limits
        int step;
    };
    const DesignRect plate{11000, 15000, 200000, 266000, 0, 0};
    // The last position is the first plus (count - 1) pitches, and a pitch is size plus gap. On
    // the tag page 20000 + 2000 gives 22000, and 5000 + 2 * 22000 gives 49000. On the strip page
    // direction 1 swaps size and count between the axes, while the two loaded sizes keep the order
    // of their boxes. An axis with a single strip has pitch 0. The negative X offset in the third
    // case raises the minimum of both axes to 1000.
    const Case cases[] = {
        {TagGroupPage,
         0,
         3,
         1,
         plate,
         {20000, 10000, 3, 2, 22000, 11500, 5000, 6000, 49000, 17500, 20000, 10000, 0, 0, 431000, 281000},
         2},
        {StripPage,
         0,
         6,
         1,
         plate,
         {10000, 100000, 1, 2, 0, 102500, 3000, 4000, 3000, 106500, 10000, 100000, 0, 0, 211000, 281000},
         2},
        {StripPage,
         1,
         9,
         2,
         {-500, 2000, 90000, 80000, 0, 0},
         {100000, 10000, 2, 1, 102500, 0, 3000, 4000, 105500, 4000, 10000, 100000, 1000, 1000, 469500,
          294000},
         2},
        // A type code outside the table keeps to the design area's width.
        {StripPage,
         1,
         4,
         1,
         plate,
         {100000, 10000, 2, 1, 102500, 0, 3000, 4000, 105500, 4000, 10000, 100000, 0, 0, 200000, 281000},
         2},
    };
    for (const Case& c : cases) {
        form.page = c.page;
        form.direction = c.direction;
        plotter.TypeCode = c.typeCode;
        plotter.Kind = c.kind;
        const Session session = Make(c.area);
        const TagMeasure::Values& v = session.values();
        EXPECT_EQ((std::vector<int32_t>{v.labelSizeX, v.labelSizeY, v.labelCountX, v.labelCountY, v.pitchX,
                                        v.pitchY, v.firstLeft, v.firstTop, v.lastLeft, v.lastTop,
                                        v.loadedSize1, v.loadedSize2, v.minX, v.minY, v.maxX, v.maxY}),
                  c.expected)
            << c.page << c.direction << c.typeCode;
        EXPECT_EQ(session.controls().step, c.step);
        EXPECT_EQ(session.controls().pen, c.kind < 2);
        EXPECT_TRUE(v.CancelMeasure);
        // Point 1 is the lower-right corner of the first tag, so its X is left edge plus width: 5
        // + 20 on the tag page, 3 + 10 or 3 + 100 for a strip, depending on its direction.
        EXPECT_EQ(session.Shown(1, true), c.page == TagGroupPage ? "25.000"
                                          : c.direction == 0     ? "13.000"
                                                                 : "103.000");
    }
    // The width depends on the kind of designer as well as on the type code: the same code 3 gave
    // 431000 + 11000 = 442000 in the first case above.
    EXPECT_EQ(TagMeasure::WorkAreaWidth(3, DesignerEngraverElement), 433000);

    // Sizes of at most 1.6 mm start at 1.6 mm with the 10 mm step; a copy reaches only its first corner.
    form.page = TagGroupPage;
    form.boxes[0] = "0.00";
    form.boxes[1] = "1.60";
    form.boxes[2] = form.boxes[3] = "1";
    form.state.isCopy = true;
    const Session small = Make();
    EXPECT_EQ(small.values().labelSizeX, 1600);
    EXPECT_EQ(small.values().stepSize, 10000);
    EXPECT_EQ(small.controls().step, 0);
    // For a copy the other two points stay closed whatever the counts are. Without the copy flag
    // the last tag is still out of reach here, because with one tag in each direction it is the
    // first one.
    EXPECT_TRUE(small.controls().goTo[0]);
    EXPECT_FALSE(small.controls().goTo[1] || small.controls().goTo[2]);
    form.state.isCopy = false;
    EXPECT_FALSE(Make().controls().goTo[2]) << "one label in each direction";
    form.boxes[0] = "abc";
    EXPECT_THROW(Make(), AppError);
}

// A jog code is 8 for X or 16 for Y, plus 1 for the first tag's upper-left corner, 2 for its
// lower-right corner or 4 for the last tag. The sign gives the direction, positive being right or
// down. So 17 moves the first corner down and -18 moves the lower-right corner up.
TEST_F(TagMeasureTest, PointsAndJogsReachTheDeviceWithItsYAxisUpward) {
    Session session = Make();
    session.GoTo(0);
    session.SelectStep(1);
    session.Jog(17); // down 1 mm
    session.Jog(9);  // right 1 mm
    session.GoTo(1);
    session.Jog(-18);
    session.Pen(true);
    // The session counts Y downward and the device upward, so a go-to sends 296000 - Y - 30000:
    // the top at 6000 becomes 260000. After the two jogs the lower-right corner is at 26000, 17000
    // and is sent as 46000, 249000. Jogs carry no offset, only the distance with its Y sign
    // turned.
    EXPECT_EQ(Moves(), (std::vector<std::string>{
                           "Plotter_positionieren 25000 260000 = 0", "Plotter_Strecke_ausgeben 0 -1000 = 0",
                           "Plotter_Strecke_ausgeben 1000 0 = 0", "Plotter_positionieren 46000 249000 = 0",
                           "Plotter_Strecke_ausgeben 0 1000 = 0", "PenDown = 0"}));
    // This is a reference into the session, so the checks further down see the values after the
    // later jogs without fetching them again.
    const TagMeasure::Values& v = session.values();
    // Moving the first corner shifts the whole grid: the last tag went along from 49000 to 50000
    // and from 17500 to 18500. Moving the lower-right corner up only shortened the tag to 9000;
    // the pitch of 11500 still has room for it and stays.
    EXPECT_EQ((std::vector<int32_t>{v.firstLeft, v.firstTop, v.lastLeft, v.lastTop, v.labelSizeY, v.pitchY}),
              (std::vector<int32_t>{6000, 7000, 50000, 18500, 9000, 11500}));
    EXPECT_TRUE(session.controls().apply);
    // The latest go-to decides whose jogs are open. After going to point 1 its jogs are enabled
    // and those of point 0 are closed again.
    EXPECT_TRUE(session.controls().jog[1][2]);
    EXPECT_FALSE(session.controls().jog[0][2]);

    // The lower-right corner raises the pitch to the size; the last corner lowers the size to the pitch.
    session.SelectStep(0);
    // Step 0 is 10 mm. Two jogs take the width from 20000 to 40000, more than the pitch of 22000,
    // so the pitch follows and the last tag moves to 6000 + 2 * 40000 = 86000. Tags may touch but
    // not overlap.
    session.Jog(10);
    session.Jog(10);
    EXPECT_EQ((std::vector<int32_t>{v.labelSizeX, v.pitchX, v.lastLeft}),
              (std::vector<int32_t>{40000, 40000, 86000}));
    // Three jogs bring the last tag back from 86000 to 56000. Two pitches lie between it and the
    // first tag, so the pitch becomes (56000 - 6000) / 2 = 25000. The width of 40000 no longer
    // fits and shrinks to it, which puts the right edge at 31000.
    session.GoTo(2);
    session.Jog(-12);
    session.Jog(-12);
    session.Jog(-12);
    EXPECT_EQ((std::vector<int32_t>{v.lastLeft, v.pitchX, v.labelSizeX, v.firstRight}),
              (std::vector<int32_t>{56000, 25000, 25000, 31000}));
}

TEST_F(TagMeasureTest, EveryJogStopsAtItsLimit) {
    struct Case {
        int16_t code;
        // The working value to set so that one step lands exactly on the limit.
        int32_t TagMeasure::Values::*point;
        int32_t atLimit;
    };
    // Step 1 mm; min 1 mm (negative offset), maxX 442000 + 500, maxY 296000 - 2000; size 20 x 10 mm.
    const Case cases[] = {
        {-9, &TagMeasure::Values::firstLeft, 2000},    {9, &TagMeasure::Values::firstRight, 441500},
        {-17, &TagMeasure::Values::firstTop, 2000},    {17, &TagMeasure::Values::firstBottom, 293000},
        {-12, &TagMeasure::Values::lastLeft, 2000},    {12, &TagMeasure::Values::lastLeft, 441500},
        {-20, &TagMeasure::Values::lastTop, 2000},     {20, &TagMeasure::Values::lastTop, 293000},
        {10, &TagMeasure::Values::firstRight, 441500}, {18, &TagMeasure::Values::firstBottom, 293000},
    };
    for (const Case& c : cases) {
        // Landing on the limit is allowed; one micrometre further and no call reaches the library.
        // The start is shifted towards the limit, hence the minus for negative codes.
        for (const int32_t past : {0, 1}) {
            Session session = Make({-500, 2000, 500000, 300000, 0, 0});
            session.SelectStep(1);
            // The session hands its values out read-only. Writing past that sets a single edge
            // without the recalculation a jog would do, so the other values no longer match it;
            // only the limit check is of interest here.
            auto& values = const_cast<TagMeasure::Values&>(session.values());
            values.*c.point = c.atLimit + (c.code < 0 ? -past : past);
            ScriptedPlot::Reset();
            session.Jog(c.code);
            EXPECT_EQ(ScriptedPlot::Calls().size(), past == 0 ? 1U : 0U) << c.code << " past " << past;
        }
    }
    // The lower-right corner keeps 1.6 mm of size.
    using Row = std::tuple<int16_t, int32_t, bool>;
    // The remaining size is taken from the edges, not from the stored size: 2600 less a step of
    // 1000 leaves exactly 1600 and is sent, while 2599 would leave 1599 and is refused.
    for (const auto& [code, size, sent] :
         std::vector<Row>{{-10, 2600, true}, {-10, 2599, false}, {-18, 2600, true}, {-18, 2599, false}}) {
        form.boxes[0] = form.boxes[1] = "2.60";
        Session session = Make();
        session.SelectStep(1);
        auto& values = const_cast<TagMeasure::Values&>(session.values());
        (code == -10 ? values.firstRight : values.firstBottom) -= 2600 - size;
        // Building the session and choosing the step come before this reset, so what is logged
        // afterwards can only come from the jog.
        ScriptedPlot::Reset();
        session.Jog(code);
        EXPECT_EQ(!ScriptedPlot::Calls().empty(), sent) << code << " " << size;
    }
}

TEST_F(TagMeasureTest, AFailedMoveShowsThePlotterErrorAndChangesNothing) {
    Session session = Make();
    session.GoTo(0);
    // The scripted result -3 is matched by the text errPlotter03. The values may change only after
    // the library has accepted the move, otherwise the shown position would run ahead of the pen.
    ScriptedPlot::Result("Plotter_Strecke_ausgeben", 1, -3);
    session.Jog(9);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"errPlotter03"});
    EXPECT_EQ(session.values().firstLeft, 5000);
    EXPECT_EQ(session.Shown(0, true), "5.000");
    EXPECT_EQ(LastPlotterResult, 0);
    // A go-to's error keeps the button states it set; a positive jog result is a failure too.
    ScriptedPlot::Result("Plotter_positionieren", 0, -4);
    // Read as 16 bits: -2.
    ScriptedPlot::Result("Plotter_Strecke_ausgeben", 0, 65536 - 2);
    session.GoTo(1);
    // The buttons are switched although the move failed, so the operator can still jog from this
    // point.
    EXPECT_TRUE(session.controls().jog[1][0]);
    session.Jog(10);
    // The boxes add up over the test: one from the first jog, one from the go-to and one from the
    // second jog.
    EXPECT_EQ(BoxTexts().size(), 3U);
    EXPECT_EQ(session.values().firstRight, 25000);
}

TEST_F(TagMeasureTest, APointBelowTheMinimumInBothAxesIsMovedOnlyAfterYes) {
    const DesignRect negative{-500, 2000, 200000, 200000, 0, 0};
    struct Case {
        const char* left;
        const char* top;
        std::vector<int> answers;
        bool asked;
        int32_t firstLeft;
    };
    // The offset of -500 sets the minimum to 1000 in both axes. At 0.50, 0.50 both are below it
    // and the operator is asked: No sends nothing and keeps 500, Yes raises both to 1000 and
    // moves. At 0.50, 2.00 only X is below, so the move goes out unasked with 500.
    for (const Case& c :
         {Case{"0.50", "0.50", {Messages::IdNo}, true, 500},
          Case{"0.50", "0.50", {Messages::IdYes}, true, 1000}, Case{"0.50", "2.00", {}, false, 500}}) {
        FreshBoxes();
        for (int answer : c.answers)
            dialogs->messageBox->Then(answer);
        form.boxes[4] = c.left;
        form.boxes[5] = c.top;
        Session session = Make(negative);
        ScriptedPlot::Reset();
        session.GoTo(0);
        EXPECT_EQ(!BoxTexts().empty(), c.asked) << c.left << c.top;
        const TagMeasure::Values& v = session.values();
        EXPECT_EQ(v.firstLeft, c.firstLeft);
        EXPECT_EQ(ScriptedPlot::Calls().size(), c.answers == std::vector<int>{Messages::IdNo} ? 0U : 1U);
        if (c.firstLeft == 1000) {
            // Only the first tag is pushed to the minimum, keeping its width: 1000 + 20000. The
            // last tag stays where the load put it, 500 + 2 * 22000 = 44500, unlike after a jog,
            // which takes it along.
            EXPECT_EQ((std::vector<int32_t>{v.firstTop, v.firstRight, v.lastLeft}),
                      (std::vector<int32_t>{1000, 21000, 44500}));
            EXPECT_TRUE(session.controls().apply);
            EXPECT_EQ(dialogs->messageBox->Asked().at(0).text, "msg130 msg135");
        }
    }
}

TEST_F(TagMeasureTest, ApplyWritesTheMeasurementAndTheResetsCompareWithTheLoad) {
    struct Case {
        ElementDesigner::Page page;
        int direction;
        const char* count;
        std::vector<std::pair<int, const char*>> written;
        bool layout, sections;
    };
    // The jog widens the first tag by 1 mm in X while the pitch stays, so the gap pays for it: 22
    // - 21 = 1.000 on the tag page. For a strip in direction 0 this changes box 8 and leaves the
    // gap, which lies in Y. In direction 1 it changes box 9, and only that makes the sections
    // invalid as well.
    const Case cases[] = {
        {TagGroupPage,
         0,
         "3",
         {{0, "21.00"}, {1, "10.00"}, {4, "5.00"}, {6, "1.000"}, {7, "1.500"}},
         true,
         false},
        {StripPage, 0, "2", {{8, "11.00"}, {9, "100.00"}, {11, "3.00"}, {13, "2.500"}}, true, false},
        {StripPage, 1, "2", {{8, "10.00"}, {9, "101.00"}, {13, "1.500"}, {12, "4.00"}}, true, true},
        // One strip: its gap box stays.
        {StripPage, 1, "1", {{9, "101.00"}, {13, "7.777"}}, true, true},
    };
    for (const Case& c : cases) {
        form.page = c.page;
        form.direction = c.direction;
        form.boxes[10] = c.count;
        form.boxes[13] = c.count[0] == '1' ? "7.777" : "2.500";
        form.boxes[2] = "3";
        Session session = Make();
        session.SelectStep(1);
        session.GoTo(1);
        session.Jog(10);
        session.Apply();
        for (const auto& [box, text] : c.written)
            EXPECT_EQ(form.boxes[static_cast<size_t>(box)], text) << c.page << c.direction << " box " << box;
        EXPECT_FALSE(session.values().CancelMeasure);
        EXPECT_EQ(c.page == TagGroupPage ? TagMeasure::ResetLayout(form, session.values())
                                         : TagMeasure::ResetLayouts(form, session.values()),
                  c.layout);
        if (c.page == StripPage) {
            EXPECT_EQ(TagMeasure::ResetSections(form, session.values()), c.sections);
        }
        // Apply has written into the boxes, so they are filled again before the next case reads
        // them.
        FillBoxes();
    }
    // Apply rounds to hundredths: a third decimal counts as a change although nothing moved.
    form.boxes[0] = "20.005";
    Session session = Make();
    session.Apply();
    EXPECT_TRUE(TagMeasure::ResetLayout(form, session.values()));
}

// Adds what the real dialog needs: an application object, an open project with its design area,
// and the global plotter, since the dialog is given only the form.
class TagMeasureDialogTest : public TagMeasureTest {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget is created, so this comes ahead
        // of everything else.
        EnsureWindowApplication();
        TagMeasureTest::SetUp();
        OpenDesignProject("DIN A3 2fach");
        TagDesigning::GetDesignRect("48");
        // This is a copy. A test that changes plotter afterwards has to assign it again for the
        // dialog to notice.
        CurrentPlotter = plotter;
    }
    // Looks the widget up by its Qt object name and its type, so renaming a control in the dialog
    // breaks these tests at run time, not at compile time. Asking for QWidget finds a control of
    // whatever type.
    template <class Widget> static Widget* Child(QWidget& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(TagMeasureDialogTest, TheOperatorMeasuresAndApplies) {
    frmTagMeasure dialog(form);
    dialog.show();
    QApplication::processEvents();
    // Opening the dialog already talks to the library: the pen option and output mode 1 must be in
    // place before the first move.
    EXPECT_EQ(ScriptedPlot::Log(),
              (std::vector<std::string>{"PreparePenOption 0 = 0", "Ausgabemodus 1 = 0"}));
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtFirstRightLowerX")->text(), "25.000");
    EXPECT_FALSE(Child<QPushButton>(dialog, "cmdFirstDown1")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "cmdApply")->isEnabled());
    // The buttons count from 1 and the session's steps from 0: optStep3 is the default step 2, and
    // optStep2 chosen below is step 1, which is 1 mm.
    EXPECT_TRUE(Child<QRadioButton>(dialog, "optStep3")->isChecked());

    QTest::mouseClick(Child<QPushButton>(dialog, "cmdGotoFirstLeftUpper"), Qt::LeftButton);
    QTest::mouseClick(Child<QRadioButton>(dialog, "optStep2"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdFirstDown1"), Qt::LeftButton);
    EXPECT_EQ(ScriptedPlot::Log().back(), "Plotter_Strecke_ausgeben 0 -1000 = 0");
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtFirstLeftUpperY")->text(), "7.000");
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtLastLeftUpperY")->text(), "18.500");
    ASSERT_TRUE(Child<QPushButton>(dialog, "cmdApply")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdApply"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.CancelMeasure());
    // Only the position changed, not a size or gap, so the existing layout stays valid.
    EXPECT_FALSE(dialog.ResetLayout());
    EXPECT_EQ(form.boxes[5], "7.00");
    const auto calls = ScriptedPlot::Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"Ausgabemodus", "Plot_Job_beenden"}));
    // Calls and log lines run in parallel, so the same index finds the arguments of the last but
    // one call: output mode 0, set before the job is ended.
    EXPECT_EQ(ScriptedPlot::Log().at(calls.size() - 2), "Ausgabemodus 0 = 0");
}

TEST_F(TagMeasureDialogTest, TheLastTagsRowLinesUpWithTheFirstTagsRowsUnderTheirCaptions) {
    // Captions take part in the layout by their width, so they have to be loaded before the dialog
    // is built.
    LoadEnglishCaptions();
    frmTagMeasure dialog(form);
    dialog.show();
    QApplication::processEvents();
    const auto left = [&](const char* name) {
        // Positions are mapped to the dialog because a control's own x is relative to its parent,
        // and the rows may have different parents.
        return Child<QWidget>(dialog, name)->mapTo(&dialog, QPoint()).x();
    };
    for (const char* column : {"X", "Y"}) {
        const std::string first = std::string("txtFirstLeftUpper") + column;
        const std::string last = std::string("txtLastLeftUpper") + column;
        EXPECT_EQ(left(last.c_str()), left(first.c_str())) << column;
    }
    EXPECT_EQ(left("cmdGotoLastLeftUpper"), left("cmdGotoFirstLeftUpper"));
}

TEST_F(TagMeasureDialogTest, TheCloseBoxCancelsAndEndsTheJobOnce) {
    plotter.Kind = 3;
    CurrentPlotter = plotter;
    {
        // The dialog is destroyed at the end of this block, before the calls are compared, so a
        // second end of the job from its destructor would show up as extra entries.
        frmTagMeasure dialog(form);
        dialog.show();
        QApplication::processEvents();
        EXPECT_FALSE(Child<QPushButton>(dialog, "cmdPenDown")->isEnabled()) << "an engraver";
        dialog.close();
        EXPECT_TRUE(dialog.CancelMeasure());
    }
    EXPECT_EQ(ScriptedPlot::Calls(), (std::vector<std::string>{"PreparePenOption", "Ausgabemodus",
                                                               "Ausgabemodus", "Plot_Job_beenden"}));
    // A box without a number: "msg036" and the device is not touched.
    ScriptedPlot::Reset();
    form.boxes[7] = "x";
    frmTagMeasure dialog(form);
    dialog.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.CancelMeasure());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg036"});
    EXPECT_TRUE(ScriptedPlot::Calls().empty());
}

} // namespace
