// The format edits' fit test measured by the built plotter library: the test program runs from a
// folder that holds libnvplot.so and its fonts, as the program folder does. Widths are set from the
// library's own length of a reference text, so the cases sit on the edge of fitting.

#include "mainwindow/FormatToolbar.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "plotbinding/NVPlotLibrary.h"
#include "tests/mainwindow/MarkingSelection.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/WindowApplication.h"
#include "view/Highlighting.h"

namespace {

// SetUp measures this text with the plotter library, so tag sizes follow the fonts actually loaded
// and no length is written into the cases.
constexpr const char* Reference = "NORVANE";

// Holds one label with three selected tags, each a square whose side is the measured length of
// Reference. A test changes lines, sizes or the working format, then calls ApplyFormat and reads
// Matching from the tags. The sizes come from the same library and working format that Length
// uses, so a difference of one unit is enough to turn the result.
class FormatFitTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        InstallWindows(std::make_shared<QuietWindows>());
        window = std::make_unique<frmQuillenstrand>();
        bar = &window->FormatBar();
        // The working format has to be complete before Length runs, because Length reads font
        // name, height and width from it. Changing the font after this point would leave
        // referenceLength out of step with what the tags are measured in.
        WorkingMarkingFormat = MarkingFormat();
        WorkingMarkingFormat.FontName = "HP_2";
        WorkingMarkingFormat.FontHeight = 35;
        WorkingMarkingFormat.FontWidth = 100;
        WorkingMarkingFormat.LineCount = 1;
        referenceLength = Length(Reference);
        // A missing library or font would give zero or a negative length, and tags of that size
        // would make the cases meaningless, so the setup stops here.
        ASSERT_GT(referenceLength, 0) << "the built library measures " << Reference;

        ProjectRecord& project = AddProjectWithPlate("Plotter A3", 1);
        LabelRecord label;
        label.LabelName = "L";
        label.LabelType = "Tag";
        label.HasMarkings = FlagTrue;
        label.Markings.resize(3);
        for (MarkingRecord& marking : label.Markings) {
            marking.Right = referenceLength;
            marking.Bottom = referenceLength;
            marking.Filled = FlagTrue;
            marking.Selected = FlagTrue;
            marking.Lines = {"", "", "", "", ""};
        }
        project.BasePlates[0].Segments[0].ElementName = "E";
        project.BasePlates[0].Segments[0].Selected = FlagTrue;
        project.BasePlates[0].Segments[0].Labels = {label};
        DeviceState.CurrentDeviceType = "Plotter A3";
        SelectLabelMarkings("L", 0, 2);
        bar->currentMarkingWidth = referenceLength;
        bar->currentMarkingHeight = referenceLength;
        UndoRedo::InitUndo();
    }
    void TearDown() override {
        // The window goes first, while the model state its toolbar works on still exists; bar
        // points into the window and is dangling from here on.
        window.reset();
        ModelTest::TearDown();
    }
    // The library takes its arguments by address, so the text and font pointers are held in locals
    // that live through the call. A negative result means the font is not known, as the last test
    // shows.
    int32_t Length(const char* line) const {
        const char* font = WorkingMarkingFormat.FontName.c_str();
        return NVPlotLibrary::Plotter_Textlaenge(&line, &font, &WorkingMarkingFormat.FontHeight,
                                                 &WorkingMarkingFormat.FontWidth);
    }
    MarkingRecord& Marking(int m) { return CurrentLabelRecord().Markings[static_cast<size_t>(m)]; }

    std::unique_ptr<frmQuillenstrand> window;
    MainWindow::FormatToolbar* bar = nullptr;
    int32_t referenceLength = 0;
};

TEST_F(FormatFitTest, OneTagOnTheEdgeOfFitting) {
    struct Case {
        const char* name;
        MarkingLines lines;
        int16_t lineCount;
        int32_t rotation;
        int32_t widthLess; // taken off the tag's width (or its height when turned)
        bool fits;
    };
    // Two references end to end clearly exceed a tag one reference wide, so this line fails the
    // test whenever it is counted. With "NO" above it, a line count of 1 ignores it and the tag
    // fits; a count of 2 includes it and the tag does not.
    const std::string twice = std::string(Reference) + Reference;
    for (const Case& c : {
             Case{"exactly as wide", {Reference, "", "", "", ""}, 1, 0, 0, true},
             Case{"one micrometre narrower", {Reference, "", "", "", ""}, 1, 0, 1, false},
             Case{"a short line", {"NO", "", "", "", ""}, 1, 0, 0, true},
             Case{"a long line beyond the count", {"NO", twice, "", "", ""}, 1, 0, 0, true},
             Case{"a long line within the count", {"NO", twice, "", "", ""}, 2, 0, 0, false},
             Case{"turned: the height counts", {Reference, "", "", "", ""}, 1, 900, 1, false},
         }) {
        MarkingRecord& marking = Marking(0);
        marking.Lines = c.lines;
        const bool turned = c.rotation == 900;
        // When turned, the text runs along the height. The width is then ten times the reference,
        // so only the height, one unit short, can cause the misfit.
        marking.Right = (turned ? 10 * referenceLength : referenceLength - c.widthLess);
        marking.Bottom = turned ? referenceLength - c.widthLess : referenceLength;
        WorkingMarkingFormat.LineCount = c.lineCount;
        WorkingMarkingFormat.Rotation = c.rotation;
        SelectedTagCount = 1;
        bar->ApplyFormat();
        EXPECT_EQ(marking.Matching, ToFlag(c.fits)) << c.name;
        // The format is stored in the tag whether or not the text fits; only Matching tells the
        // two outcomes apart.
        EXPECT_EQ(marking.Format, WorkingMarkingFormat) << c.name;
    }
}

TEST_F(FormatFitTest, SeveralTagsAreMeasuredEachAndAnUnknownFontFits) {
    Marking(0).Lines[0] = "NO";
    Marking(1).Lines[0] = Reference;
    // One letter more than the common width makes this tag alone fail. A single measurement shared
    // by the three tags could not give true, true and false.
    Marking(2).Lines[0] = std::string(Reference) + "N";
    SelectedTagCount = 3;
    bar->ApplyFormat();
    EXPECT_EQ(Marking(0).Matching, FlagTrue);
    EXPECT_EQ(Marking(1).Matching, FlagTrue);
    EXPECT_EQ(Marking(2).Matching, FlagFalse);

    // The library answers a negative length for a font it lacks; the output reports that itself.
    WorkingMarkingFormat.FontName = "No_Such_Font";
    // Confirms the premise first: were the font known after all, the next expectation would prove
    // nothing about the negative length.
    ASSERT_LT(Length(Reference), 0);
    bar->ApplyFormat();
    // This tag was FlagFalse after the previous call, so the value shows that the flag is worked
    // out again and not merely left as it was.
    EXPECT_EQ(Marking(2).Matching, FlagTrue);
}

} // namespace
