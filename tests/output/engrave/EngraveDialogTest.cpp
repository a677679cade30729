// The rules of the engrave dialog: the load's decisions, the initial boxes, the highlight scope, the
// material and frame depth, the common radius, the outline option handlers, the segment lines and
// the fixture check.

#include "output/engrave/EngraveDialog.h"

#include "data/LookupLists.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/engrave/EngraveListNumbers.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"
#include "tests/output/engrave/EngraveFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace EngraveProject;
using Strings = std::vector<std::string>;

// Keeps refreshes, status lines and marked segments in separate lists, so the order of the
// refreshes can be compared without the others in between. MarkSegment is also told of matching
// segments, and just the mismatching ones are kept.
class RecordingHooks : public EngraveDialogHooks, public FixtureDisplay {
public:
    void RefreshUsedTools() override { calls.push_back("tools"); }
    void InitGraphicSpeeds() override { calls.push_back("graphic speeds"); }
    void DrawOutputPreview() override { calls.push_back("preview"); }
    void MarkSegment(std::size_t segment, bool mismatching) override {
        if (mismatching)
            red.push_back(segment);
    }
    void ShowSegmentsPage() override { calls.push_back("segments page"); }
    void ShowStatus(const std::string& text, bool) override { status.push_back(text); }
    void ShowMatch() override { calls.push_back("match"); }
    Strings calls;
    Strings status;
    std::vector<std::size_t> red;
};

// The defaults describe a label that may share a common radius: type Tag, frame type 0 and one tag
// position. A test departs from them in a single argument to spoil that.
LabelRecord Plain(int32_t radius, int16_t frameType = 0, const std::string& type = "Tag") {
    LabelRecord label;
    label.LabelName = "L";
    label.LabelType = type;
    label.FrameType = frameType;
    label.Radius = radius;
    label.TagPositions = {TagPosition{}};
    return label;
}

class EngraveDialogTest : public EngraveFixture {
protected:
    // The reference points into the plate's segment vector, and adding another segment may move
    // the vector's contents. Use it at once, as the fixture test does, and do not keep it across
    // calls.
    SegmentRecord& Element(std::vector<LabelRecord> labels, const std::string& material = "material00",
                           int32_t depth = 0) {
        SegmentRecord& segment = AddSegment(std::move(labels));
        segment.Engraving.EngravingMaterial = material;
        segment.Engraving.FrameImmersionDepth = depth;
        return segment;
    }
    EngraveDialogState state;
    RecordingHooks hooks;
};

// A radius of -1 means that there is none in common. A differing radius, a label that is not a tag
// and a frame type other than 0 each break uniformity. A segment without labels stays uniform, yet
// it has no radius to give.
TEST_F(EngraveDialogTest, TheCommonRadiusOfPlainTagLabels) {
    struct Case {
        std::vector<LabelRecord> labels;
        bool uniform;
        int32_t radius;
    };
    const Case cases[] = {
        {{Plain(2000), Plain(2000)}, true, 2000},
        {{Plain(0)}, true, 0},
        {{Plain(2000), Plain(0)}, false, -1},
        {{Plain(0, 0, "Strip")}, false, -1},
        {{Plain(0, 1)}, false, -1},
        {{}, true, -1},
    };
    for (const Case& c : cases) {
        Plate().Segments.clear();
        Element(c.labels);
        // Starts at 0, which is a valid radius, so an expected -1 proves that the function writes
        // its result even when it returns false.
        int32_t radius = 0;
        EXPECT_EQ(FindCommonRadius(state, radius), c.uniform);
        EXPECT_EQ(radius, c.radius);
    }
}

// Uniform frames enable the box and a radius above 0 ticks it. A common radius of 0 therefore
// leaves it usable but unticked.
TEST_F(EngraveDialogTest, TheRoundBoxFollowsTheCommonRadius) {
    struct Case {
        bool uniform;
        int32_t radius;
        bool enabled, checked;
    };
    const Case cases[] = {{true, 2000, true, true}, {true, 0, true, false}, {false, -1, false, false}};
    for (const Case& c : cases) {
        EngraveDialogState one;
        one.OutlinesAvailable = true;
        one.UniformFrames = c.uniform;
        one.CommonRadius = c.radius;
        InitControlBoxes(one, 0, 0, 1);
        EXPECT_EQ(one.Round.Enabled, c.enabled) << c.radius;
        EXPECT_EQ(one.Round.Checked, c.checked) << c.radius;
        EXPECT_TRUE(one.Outlines.Checked);
        EXPECT_FALSE(one.Drillings.Enabled);
    }
    // A state in which neither outlines nor drillings were made available. The last argument is
    // the segment count: with one segment there is nothing to single out, while the tags can still
    // be highlighted.
    EngraveDialogState none;
    InitControlBoxes(none, 1, 1, 1);
    EXPECT_FALSE(none.EngraveOutlines.Enabled) << "neither outlines nor drillings";
    EXPECT_FALSE(none.HighlightedSegments.Enabled) << "one segment";
    EXPECT_TRUE(none.HighlightedTags.Enabled);
}

// An empty material and a depth of 0 both count as not set, so 10 and 0 agree on 10. Depths 10 and
// 15 contradict each other and block the outlines until a depth is typed in; then the typed text
// counts and the depth taken from the segments is 0.
TEST_F(EngraveDialogTest, OneMaterialAndOneDepthOfferOutlines) {
    struct Case {
        std::string first, second;
        int32_t depth1, depth2;
        std::string depthText;
        bool enabled;
        std::string material;
        int32_t depth;
    };
    const Case cases[] = {
        {"material00", "material01", 0, 0, "", false, "", 0},
        {"", "material00", 10, 0, "", true, "material00", 10},
        {"material00", "material00", 10, 15, "", false, "material00", 10},
        {"material00", "material00", 10, 15, "1.0", true, "material00", 0},
    };
    for (const Case& c : cases) {
        Plate().Segments.clear();
        Element({Plain(0)}, c.first, c.depth1);
        Element({Plain(0)}, c.second, c.depth2);
        EngraveDialogState one;
        one.OutlinesAvailable = true;
        one.FrameDepthText = c.depthText;
        DetermineEngravingMaterial(one);
        EXPECT_EQ(one.EngraveOutlines.Enabled, c.enabled) << c.first << " " << c.second;
        EXPECT_EQ(one.EngravingMaterial, c.material);
        EXPECT_EQ(one.FrameImmersionDepth, c.depth);
        // Holds for each case, but it matters in the second, where the first segment starts
        // without a material.
        EXPECT_FALSE(Plate().Segments[0].Engraving.EngravingMaterial.empty()) << "an empty key is written";
    }
}

// Ticking one highlight box releases the other, and the scope follows: all segments again, but no
// longer all tags.
TEST_F(EngraveDialogTest, OneHighlightBoxAtATimeAndHighlightedTextsOnlyCutNoOutlines) {
    Element({Plain(0)});
    state.OutlinesAvailable = true;
    state.EngraveOutlines.Checked = true;
    ClickHighlight(state, HighlightSegments, true, hooks);
    ClickHighlight(state, HighlightTags, true, hooks);
    EXPECT_FALSE(state.HighlightedSegments.Checked);
    EXPECT_TRUE(state.AllSegments);
    EXPECT_FALSE(state.AllTags);

    ClickHighlight(state, HighlightTags, false, hooks);
    state.EngraveOutlinesOnly.Checked = true;
    // Forgets the refreshes of the earlier clicks, so the order expected below belongs to a single
    // click.
    hooks.calls.clear();
    // When just the highlighted texts are cut, both outline choices are cleared and locked and no
    // graphics remain to engrave. The tools are refreshed before the speeds, and the preview is
    // drawn last.
    ClickHighlight(state, HighlightTexts, true, hooks);
    EXPECT_FALSE(state.EngraveOutlines.Checked || state.EngraveOutlinesOnly.Checked ||
                 state.EngraveOutlines.Enabled);
    EXPECT_FALSE(state.GraphicsToEngrave);
    EXPECT_EQ(hooks.calls, (Strings{"tools", "graphic speeds", "preview"}));

    ClickHighlight(state, HighlightTexts, false, hooks);
    EXPECT_TRUE(state.EngraveOutlines.Enabled) << "all texts again: outlines can be offered";
}

// The clicks build on one another in a single state, so their order matters.
TEST_F(EngraveDialogTest, OutlineOptionHandlers) {
    state.OutlinesAvailable = true;
    ClickOutlineBox(state, OutlineBox::Outlines, true, hooks);
    // The box for some outlines and the box for all of them exclude each other; the later click
    // wins.
    ClickOutlineBox(state, OutlineBox::AllOutlines, true, hooks);
    EXPECT_FALSE(state.Outlines.Checked);
    // Cutting outlines only locks the highlight boxes but keeps the choice of all outlines.
    ClickEngraveOutlinesOnly(state, true, hooks);
    EXPECT_FALSE(state.Outlines.Enabled || state.Drillings.Enabled);
    EXPECT_TRUE(state.AllOutlines.Checked);
    EXPECT_FALSE(state.AllDrillings.Checked);
    state.Marked.Checked = true;
    // Hiding the separators clears and locks the marked box. Showing them again unlocks it without
    // bringing the tick back.
    ClickSeparatorsShown(state, false, hooks);
    EXPECT_FALSE(state.Marked.Checked || state.Marked.Enabled);
    ClickSeparatorsShown(state, true, hooks);
    EXPECT_TRUE(state.Marked.Enabled);
    EXPECT_FALSE(state.Marked.Checked);
    EXPECT_EQ(HighlightCaptionKey("chkOutlines", false), "chkOutlines0");
    EXPECT_EQ(HighlightCaptionKey("chkAllDrillings", true), "chkAllDrillings1");
    // Written by the formatter and not as a literal, so the test does not fix how the number
    // looks. The radius counts only while the round box is ticked: 0 before, 2500 after.
    state.RadiusText = FormatScaled(2500, 1000);
    EXPECT_EQ(PreviewRadius(state), 0);
    state.Round.Checked = true;
    EXPECT_EQ(PreviewRadius(state), 2500);
}

// The setting has to be in place before the state is loaded. Hiding the page also withdraws
// outlines and drillings themselves, so no other rule can still offer them.
TEST_F(EngraveDialogTest, TheOutlinePageCanBeHidden) {
    machine->Set(Win32Api::ProgramKey(), "HideContourTab", "1");
    Element({Plain(0)});
    LoadDialogState(state);
    EXPECT_FALSE(state.OutlinePageShown || state.OutlinesAvailable || state.DrillingsAvailable);
    EXPECT_EQ(state.OptionTabCount, 2);
}

// Segment numbers shown to the user start at 1. A segment without an element is listed as not used
// instead of being left out, which keeps line and segment in step. A tool caption ends at the
// first blank.
TEST_F(EngraveDialogTest, SegmentLinesAndToolCaptions) {
    Others.Add("txtSegment", "Segment");
    Others.Add("txtNotUsed", "not used");
    Element({Plain(0)}).ManufacturerName = "Maker";
    AddSegment({}, "");
    EXPECT_EQ(SegmentLines(), (Strings{"Segment 1  :  Maker - E", "Segment 2  :  not used"}));
    EngravingToolList = {"V30 cutter", "R1"};
    EXPECT_EQ(ToolCaptions(), (Strings{"V30", "R1"}));
    // The tool list is a global and would carry over into later tests.
    EngravingToolList.clear();
}

// The argument is the type code of the device, and it decides which slot a segment is compared
// with. For 3, the second segment belongs to the third slot, and code 129 in the first slot passes
// for fixture 50. For 6, the slots follow the segments one by one, so the 0 in the second slot is
// a mismatch for segment 1.
TEST_F(EngraveDialogTest, FixtureCodesOfTheA3PairAndTheMismatch) {
    Element({Plain(0)}).FixtureID = 50;
    Element({Plain(0)}).FixtureID = 50;
    PlotterFixtures = {129, 0, 50, 0};
    EXPECT_TRUE(MismatchedFixtures(3).empty()) << "segment 0 by 129 on 50, segment 1 by the third slot";
    PlotterFixtures = {50, 0, 0, 0};
    EXPECT_EQ(MismatchedFixtures(6), std::vector<std::size_t>{1});
    PlotterFixtures = {50};
    EXPECT_TRUE(MismatchedFixtures(6).empty()) << "more segments than codes: all against the first";

    MessageTexts.Add("msg091", "Fixtures differ");
    CurrentPlotter.TypeCode = 3;
    // The check asks the device afresh: segment 0 turns red although the 50 left in the list above
    // would have matched it.
    ScriptedPlot::Text("GetPlotterFixtures", "0 0 0 0");
    // Passing false first reports the mismatch through the status line and the segments page,
    // without a message box.
    EXPECT_FALSE(CheckFixtures(false, 3, hooks));
    EXPECT_EQ(hooks.red, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(hooks.status, Strings{"Fixtures differ"});
    EXPECT_EQ(hooks.calls, Strings{"segments page"});
    EXPECT_TRUE(Boxes().empty()) << "no question";
    PlotterFixtures.clear();
}

} // namespace
