// Measuring with the plotter pen on the scripted plotter library: the calls in order, the measuring
// area, the Apply state, the boxes and a failing jog; the Measure command's question first.

#include "tests/layouteditors/TagLayoutWindowSupport.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/support/WhenModalOpens.h"
#include "tests/support/WindowApplication.h"

#include "layouteditors/TextMeasureRules.h"
#include "layouteditors/frmTextMeasure.h"
#include "model/DesignerUndo.h"
#include "model/ProjectState.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace LayoutEditors;

// Works on the measuring rules without a window. The scripted plotter library logs its calls, and
// that log is emptied for each test.
class TextMeasureTest : public TagLayoutTest {
protected:
    void SetUp() override {
        TagLayoutTest::SetUp();
        ScriptedPlot::Reset();
        MessageTexts.Add("errPlotter03", "no temporary file");
        MakeLabel(20000, 10000);
        // A text area of 2 x 1 mm at (1, 2) mm, 0.3 mm from the edges.
        rules.SetComponentType("Marking");
        // Positions are in micrometres from the tag's corner, while the rules keep the pen's
        // corners with the tag's offset included.
        rules.SetMarkingLeft(1000);
        rules.SetMarkingTop(2000);
        rules.SetMarkingRight(3000);
        rules.SetMarkingBottom(3000);
        rules.SetLabelMargin(300);
    }
    TextMeasureRules rules;
};

// No step is chosen here, so the jogs use the opening step of 1 mm, which is 1000 in the calls.
TEST_F(TextMeasureTest, TheDialogDrivesThePenInDirectOutputAndEndsTheJob) {
    rules.Open();
    rules.GoTo(1);
    rules.Jog(FirstRight);
    rules.Jog(FirstDown);
    rules.PenDown();
    rules.Jog(FirstLeft);
    rules.PenUp();
    rules.GoTo(2);
    rules.Jog(SecondUp);
    rules.Close();
    // The plotter's vertical axis runs upwards, so heights are taken from 296000 and a jog down is
    // a negative distance. Closing switches direct output off before it ends the job, and the
    // whole log is compared, so an extra call would fail too.
    const std::vector<std::string> expected = {
        "PreparePenOption 0 = 0",
        "Ausgabemodus 1 = 0",
        "Plotter_positionieren " + std::to_string(tagLeft + 1000) + " " +
            std::to_string(296000 - tagTop - 2000) + " = 0",
        "Plotter_Strecke_ausgeben 1000 0 = 0",
        "Plotter_Strecke_ausgeben 0 -1000 = 0",
        "PenDown = 0",
        "Plotter_Strecke_ausgeben -1000 0 = 0",
        "PenUp = 0",
        "Plotter_positionieren " + std::to_string(tagLeft + 3000) + " " +
            std::to_string(296000 - tagTop - 3000) + " = 0",
        "Plotter_Strecke_ausgeben 0 1000 = 0",
        "Ausgabemodus 0 = 0",
        "Plot_Job_beenden = 0",
    };
    EXPECT_EQ(ScriptedPlot::Log(), expected);
    // The first corner went right and left again, back to 1000, and down from 2000 to 3000; the
    // second went up from 3000 to 2000. A coordinate that was jogged shows three decimals, while
    // the untouched 3.00 keeps two.
    EXPECT_EQ(rules.boxes, (std::array<std::string, 4>{"1.000", "3.000", "3.00", "2.000"}));
}

TEST_F(TextMeasureTest, JogsStayInTheMeasuringAreaAndNeedAGoTo) {
    rules.Jog(FirstLeft);
    EXPECT_TRUE(ScriptedPlot::Log().empty()) << "no point is active before a go-to";
    rules.GoTo(1);
    rules.SetStep(2); // 0.1 mm
    for (int i = 0; i < 7; ++i)
        rules.Jog(FirstLeft); // from 1.0 mm to the margin of 0.3 mm exactly
    // Seven steps of 100 take 1000 down to 300. Standing exactly on the margin is allowed.
    EXPECT_EQ(rules.firstCornerX, tagLeft + 300);
    // The number of calls is kept to show that the next two jogs never reach the plotter.
    const size_t calls = ScriptedPlot::Log().size();
    rules.Jog(FirstLeft);
    // With the step of 10 mm the corner would go from 2000 to -8000. A jog that does not fit is
    // dropped whole, not shortened to the edge.
    rules.SetStep(0);
    rules.Jog(FirstUp); // 10 mm up would leave the area although 0.1 mm would fit
    EXPECT_EQ(ScriptedPlot::Log().size(), calls) << "ignored without a call";
    EXPECT_TRUE(BoxTexts().empty()) << "and without a message";

    rules.SetLabelMargin(0);
    // The step has to go back to 0.1 mm, since 10 mm would leave the area at once. Three steps
    // then cover the 300 left to the tag's edge.
    rules.SetStep(2);
    for (int i = 0; i < 3; ++i)
        rules.Jog(FirstLeft);
    EXPECT_EQ(rules.firstCornerX, tagLeft) << "without a margin the area is the tag";
}

TEST_F(TextMeasureTest, ApplyNeedsAnAreaOfOnePointSixMillimetresOrOneJogOfASeparator) {
    // The second corner starts at 3000, so one step of 25 to the left gives a width of 1975, but
    // the height of 1000 is still below 1600.
    rules.GoTo(2);
    rules.SetStep(3); // 0.025 mm
    rules.Jog(SecondLeft);
    EXPECT_FALSE(rules.applyEnabled) << "1.975 x 1.0 mm is too low";
    EXPECT_EQ(rules.boxes[2], "2.975");
    // The texts handed over are left, top, width and height with two decimals, so the width of
    // 1.975 becomes 1.98, whereas the box shows the corner itself at 2.975.
    EXPECT_EQ(rules.AppliedTexts(), (std::array<std::string, 4>{"1.00", "2.00", "1.98", "1.00"}));
    // The bottom edge is set directly to reach a height the steps would not hit: 3599 - 2000 =
    // 1599. The jog is still needed, because it brings the Apply state up to date.
    rules.SetMarkingBottom(1599 + 2000);
    rules.Jog(SecondRight);
    EXPECT_FALSE(rules.applyEnabled) << "1599 high";
    rules.SetMarkingBottom(1600 + 2000 - 25);
    // One step of 25 takes the bottom from 3575 to 3600, and a height of exactly 1600 is enough.
    rules.Jog(SecondDown);
    EXPECT_TRUE(rules.applyEnabled) << "1600 high";

    // A fresh object, so that no state of the marking carries over. Its ends are reversed, the
    // first at 3000 and the second at 1000, which would be a negative width for a marking.
    TextMeasureRules separator;
    separator.SetComponentType("Separator");
    separator.SetMarkingLeft(3000);
    separator.SetMarkingRight(1000);
    separator.SetLabelMargin(0);
    separator.GoTo(1);
    separator.Jog(FirstRight);
    EXPECT_TRUE(separator.applyEnabled) << "whatever the ends";
    // The third text is the second end's own position, 1000 or 1.00, and not the distance from the
    // first end.
    EXPECT_EQ(separator.AppliedTexts()[2], "1.00") << "a separator hands over its second end";
}

TEST_F(TextMeasureTest, AFailingJogShowsThePlotterErrorAndChangesNothing) {
    rules.GoTo(1);
    // Scripts a failure of the plotter's distance call, so that the jog is sent but does not
    // succeed.
    ScriptedPlot::Result("Plotter_Strecke_ausgeben", 1, -3);
    rules.Jog(FirstRight);
    EXPECT_EQ(rules.firstCornerX, tagLeft + 1000);
    // Still two decimals: the box was not rewritten, as it would be after a successful jog.
    EXPECT_EQ(rules.boxes[0], "1.00");
    EXPECT_FALSE(rules.applyEnabled);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("no temporary file"), std::string::npos);
    EXPECT_EQ(LastPlotterResult, 0) << "the box clears the code";
}

TEST_F(TextMeasureTest, MeasureAsksFirstAndCancelTouchesNoDevice) {
    editor.Load();
    // Refusing the question has to end the command before the dialog opens, which is why both the
    // plotter's log and the host's list of measurements must stay empty.
    dialogs->messageBox->Then(Messages::IdCancel);
    editor.layout.HasMarkings = FlagTrue;
    editor.layout.Markings = {{FlagTrue, 0, -1, 100, 200, 300, 400}};
    editor.selection.type = "Marking";
    editor.selection.index = 0;
    editor.Measure();
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "the pen moves");
    EXPECT_TRUE(ScriptedPlot::Log().empty());
    EXPECT_TRUE(host.measured.empty());
}

TEST_F(TextMeasureTest, MeasuredBoxesBecomeTheTextAreaAndItsFrame) {
    editor.Load();
    DesignerOpen = true; // no question in a designer
    CurrentPlotter.Index = 0;
    editor.layout.HasMarkings = editor.layout.HasShapes = FlagTrue;
    editor.layout.Markings = {{FlagTrue, 0, 0, 100, 200, 300, 400}};
    editor.layout.Shapes = {{FlagFalse, 0, -1, 100, 200, 300, 400}};
    editor.selection.type = "Marking";
    editor.selection.index = 0;
    // The callback plays the measuring dialog by writing its results into the coordinate boxes.
    // The third and fourth are sizes, so the right edge becomes 125 + 350 = 475 and the bottom 200
    // + 175 = 375.
    host.onMeasure = [&] { host.boxes = {"1.25", "2.00", "3.50", "1.75", "", ""}; };
    editor.Measure();
    ASSERT_EQ(host.measured.size(), 1u);
    // The dialog is given micrometres, so the stored left edge of 100 arrives as 1000.
    EXPECT_EQ(host.measured[0].left, 1000);
    EXPECT_EQ(host.measured[0].labelMargin, 300);
    EXPECT_EQ(editor.layout.Markings[0], (LayoutComponent{FlagTrue, 0, 0, 125, 200, 475, 375}));
    // The shape began with the same edges as the marking and has to follow it.
    EXPECT_EQ(editor.layout.Shapes[0].Right, 475);
    EXPECT_EQ(UndoRedo::designerUndoIndex, 0) << "one undo step, as for a typed entry";

    // One unreadable box is enough to drop the whole measurement, although the others still hold
    // numbers.
    host.onMeasure = [&] { host.boxes[0] = "x"; };
    editor.Measure();
    EXPECT_EQ(editor.layout.Markings[0].Left, 125) << "a box without a number changes nothing";

    // Cancel in the measuring dialog takes nothing, whatever the boxes hold (an entry left unstored,
    // a refused width); a measured area below the minimum size is refused as a typed one is.
    host.measureApplied = false;
    // The width of 0.50 mm is too small. The same boxes are used twice, first with Cancel and then
    // with Apply, so that the only difference is how the dialog was left.
    host.onMeasure = [&] { host.boxes = {"1.25", "2.00", "0.50", "1.75", "", ""}; };
    editor.Measure();
    EXPECT_EQ(editor.layout.Markings[0], (LayoutComponent{FlagTrue, 0, 0, 125, 200, 475, 375}));
    host.measureApplied = true;
    // Counted before Apply, to show that the refusal brings exactly one message.
    const std::size_t boxes = BoxTexts().size();
    editor.Measure();
    EXPECT_EQ(editor.layout.Markings[0], (LayoutComponent{FlagTrue, 0, 0, 125, 200, 475, 375}));
    ASSERT_EQ(BoxTexts().size(), boxes + 1);
    EXPECT_NE(BoxTexts().back().find("1.0"), std::string::npos) << BoxTexts().back();
    // Neither the cancelled nor the refused measurement adds an undo step.
    EXPECT_EQ(UndoRedo::designerUndoIndex, 0);
    // The flag is global and would suppress the question in later tests.
    DesignerOpen = false;
}

TEST_F(TextMeasureTest, TheWindowJogsAfterAGoToAndHandsTheBoxesOver) {
    EnsureWindowApplication();
    LoadEnglishCaptions();
    std::array<std::string, 4> handed;
    // The dialog hands its results over through this callback, one box number and text at a time.
    frmTextMeasure dialog(nullptr, [&](int box, const std::string& text) { handed[box] = text; });
    dialog.Open({"Marking", 1000, 2000, 3000, 3000, 300});
    auto* right = dialog.findChild<QPushButton*>("cmdFirstRight1");
    EXPECT_FALSE(right->isEnabled());
    // The jog buttons stay disabled until the pen has gone to a corner, which mirrors the rules
    // ignoring a jog without an active point.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdGotoFirstLeftUpper"), Qt::LeftButton);
    EXPECT_TRUE(right->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdFirstRight2")->isEnabled());
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdFirstDown1"), Qt::LeftButton);
    // One jog right takes the corner from 1000 to 2000, and one down takes it from 2000 to 3000,
    // level with the second corner. That leaves a height of 0, so Apply stays off.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtFirstLeftUpperX")->text().toStdString(), "2.000");
    auto* apply = dialog.findChild<QPushButton*>("cmdApply");
    EXPECT_FALSE(apply->isEnabled()) << "1 x 0 mm";
    if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
        dialog.show();
        QCoreApplication::processEvents();
        dialog.grab().save(QString::fromUtf8(path) + "-textmeasure.png");
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    // Leaving with Cancel still has to end the plotter's job.
    EXPECT_EQ(ScriptedPlot::Calls().back(), "Plot_Job_beenden");
    EXPECT_EQ(handed[0], "") << "Cancel hands nothing over";
}

TEST_F(TextMeasureTest, TheStepsReadTheirMillimetresInTheUsersNumberFormat) {
    EnsureWindowApplication();
    LoadEnglishCaptions();
    frmTextMeasure dialog(nullptr, [](int, const std::string&) {});
    dialog.Open({"Marking", 1000, 2000, 3000, 3000, 300});
    // Its German run is a test of its own.
    const std::string point = QLocale::system().decimalPoint().toStdString();
    // The variable marks the run with a decimal comma. Without this check that run could pass on a
    // system with a point and prove nothing.
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        ASSERT_EQ(point, ",") << "the German run needs its number format";
    }
    std::vector<std::string> captions;
    for (int option = 1; option <= 4; ++option)
        captions.push_back(
            dialog.findChild<QRadioButton*>(QString("optStep%1").arg(option))->text().toStdString());
    // The ampersands mark the access keys and can stand inside a number, so the separator must be
    // replaced without moving them: with a comma the last caption is "0,0&25 mm".
    EXPECT_EQ(captions,
              (std::vector<std::string>{"1&0 mm", "&1 mm", "0" + point + "1 &mm", "0" + point + "0&25 mm"}));
}

// The Measure command from the editor's context menu on the real window, the measuring dialog left
// with Cancel: the text area stays as it was, whatever the coordinate boxes hold, a width they refused
// or one only formatted by Tab.
class MeasureWindowTest : public TagLayoutWindowTest {
protected:
    void SetUp() override {
        TagLayoutWindowTest::SetUp();
        ScriptedPlot::Reset();
        // As in a designer, so that Measure opens its dialog without asking first.
        DesignerOpen = true;
        CurrentPlotter.Index = 0;
    }
    // Both globals go back to their defaults before the base fixture is torn down.
    void TearDown() override {
        DesignerOpen = false;
        CurrentPlotter = PlotterInfo{};
        TagLayoutWindowTest::TearDown();
    }
};

TEST_F(MeasureWindowTest, CancelInTheMeasuringDialogLeavesTheTextAreaAsItWas) {
    const auto opened = Open(60000, 20000);
    frmTagLayout& window = *opened;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const LabelLayout& l = window.Rules().layout;
    Draw(window, {l.FrameLeft + 20, l.FrameTop + 20}, {l.FrameLeft + 120, l.FrameTop + 70});
    ASSERT_EQ(l.Markings.size(), 1u);
    // A copy, whereas l follows the live layout, so later changes show as a difference.
    const LayoutComponent drawn = l.Markings[0];
    const int32_t steps = UndoRedo::designerUndoIndex;
    auto* width = window.findChildren<QLineEdit*>("txtCoordinates").at(2);
    // A width refused by Enter, and one typed into the box that still has the focus.
    const std::pair<const char*, std::optional<Qt::Key>> entries[] = {{"0.5", Qt::Key_Return},
                                                                      {"3", std::nullopt}};
    for (const auto& [typed, key] : entries) {
        // A line edit selects its text when it gets the focus by Tab, so the keys typed next
        // replace the old width instead of adding to it.
        width->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(width, QString::fromUtf8(typed));
        // With Return the 0.5 is below the minimum width and is refused. Without a key the 3 is
        // still an unstored entry when Measure starts.
        if (key)
            QTest::keyClick(width, *key);
        QApplication::processEvents();
        ASSERT_EQ(l.Markings[0], drawn) << typed << ": refused or not yet taken";
        bool cancelled = false;
        // The watcher has to exist before the command is triggered, because the modal dialog
        // blocks until it is closed. It lives for one round, so each entry gets its own.
        const std::unique_ptr<QTimer> measuring(
            TestSupport::WhenModalOpens("frmTextMeasure", [&](QDialog& dialog) {
                QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
                cancelled = true;
            }));
        window.findChild<QAction*>("popupMeasure")->trigger();
        // Shows that the dialog really opened; otherwise the unchanged layout would prove nothing.
        EXPECT_TRUE(cancelled) << typed;
        EXPECT_EQ(l.Markings[0], drawn) << typed << ": Cancel takes nothing";
        EXPECT_EQ(UndoRedo::designerUndoIndex, steps) << typed;
    }
}

} // namespace
