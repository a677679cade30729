// Opening the editor: edit and add mode, the device controls by device type, and the caption.

#include "data/LookupLists.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/NeighbourState.h"
#include "model/ProjectState.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"
#include "view/Highlighting.h"

namespace {

class LoadTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        Captions.Add("frmMarking", "<frmMarking>");
        Others.Add("tabSingle", "<tabSingle>");
        for (const char* key : {"cmbDecimal", "cmbAlphabetic", "cmbHexadecimal", "cmbOctal"})
            Others.Add(key, key);
        for (const char* font : {"ISO_3098", "DIN_1451"}) {
            PlotterTtfFaceList.TryAdd(font, "DejaVu Sans");
            FontFaceList.TryAdd(font, "DejaVu Sans");
        }
    }
};

TEST_F(LoadTest, EditModeShowsOnlyTheEditTabAndRefusesDifferentLineCounts) {
    auto& label = AddLabel(0, "Tag", 2, 1);
    Fill(label.Markings[0], "a", 2);
    Fill(label.Markings[1], "b", 3);
    Select(0, 0, 0, 1);
    editor.editOption = true;
    EXPECT_FALSE(editor.Load());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg082 *"});

    label.Markings[1].Format.LineCount = 2;
    ASSERT_TRUE(editor.Load());
    EXPECT_EQ(editor.sstMarking.visible, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(editor.sstMarking.enabled, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(editor.sstMarking.shown, 2);
    EXPECT_EQ(editor.grid.fgdPreview.Cell(2, 1), "b");
    EXPECT_FALSE(editor.working.mixedValueFlags.Any());
    EXPECT_TRUE(editor.eventsEnabled);
}

TEST_F(LoadTest, TheDeviceTypeChoosesTheDeviceControls) {
    AddLabel(0, "Tag", 1, 1);
    Select(0, 0, 0, 0);
    const auto controls = [&](const std::string& type) {
        DeviceState.CurrentDeviceType = type;
        editor.SetUpEditor();
        const auto& d = editor.deviceControls;
        return std::vector<bool>{d.inverseVisible, d.codePageVisible, d.plotSettingsVisible,
                                 d.engraveSettingsVisible, d.printSettingsVisible};
    };
    EXPECT_EQ(controls("Plotter A3"), (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(controls("Engraver E2"), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(controls("Printer A4"), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(controls("Printer Endless"), (std::vector<bool>{false, false, false, false, false}));
    RadialMarkingMode = FlagTrue; // radial markings have no inverse
    EXPECT_EQ(controls("Engraver E2"), (std::vector<bool>{false, true, false, true, false}));
    RadialMarkingMode = FlagFalse;

    // A sheet printer loads the print colour into the sample.
    controls("Printer A4");
    WorkingMarkingFormat.PlotterPen = 0x123456;
    editor.LoadDeviceSettings();
    EXPECT_EQ(editor.shpColor, 0x123456U);
    EXPECT_EQ(editor.series1.numbering.entries.size(), 4U);
}

TEST_F(LoadTest, TheCaptionNamesTheElementTheSizeAndTheTags) {
    AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 2);
    editor.working.markingWidth = 10000;
    editor.working.markingHeight = 5000;
    EXPECT_EQ(editor.Caption(), "Element (10.00 x 5.00 <frmMarking>) - 3 <tabSingle>");
    editor.working.numbers.decimalSeparator = ',';
    EXPECT_EQ(editor.Caption(), "Element (10,00 x 5,00 <frmMarking>) - 3 <tabSingle>");

    AddLabel(1, "Endless", 3, 1);
    editor.addOption = true;
    editor.working.numbers.decimalSeparator = '.';
    EXPECT_EQ(editor.Caption(), "Element (10.00 x 5.00 <frmMarking>)");

    auto& ring = AddLabel(2, "Tag", 1, 1, true);
    ring.RadialMarkings[0].DegreesBegin = 300;
    ring.RadialMarkings[0].DegreesEnd = 60;
    editor.working.ringWidth = 3000;
    RadialMarkingMode = FlagTrue;
    EXPECT_EQ(editor.Caption(), "Element (120\u00b0 / 3.00 <frmMarking>) - 3 <tabSingle>");
}

// The view's end-of-range test scripted: its answer and the free segment it reports.
class AdvanceNeighbours : public PasteNeighbours {
public:
    bool AdvanceHighlight(int32_t& nextSegment) override {
        ++asked;
        nextSegment = freeSegment;
        return passes;
    }
    bool passes = true;
    int32_t freeSegment = 3;
    int asked = 0;
};

TEST_F(LoadTest, AddModeNeedsTheEndOfTheRangeAndContinuesOnlyOntoRoomyPlates) {
    auto advance = std::make_shared<AdvanceNeighbours>();
    ModelNeighbours::Install(advance);
    AddLabel(0, "Tag", 3, 1);
    Select(0, 0, 0, 2);
    Highlighting::SelectedElementName = "Element";
    ProjectRecord& project = CurrentProjectRecord();
    project.BasePlates.push_back(project.BasePlates[0]);
    project.LastBasePlate = 1;
    constexpr int32_t NotCounted = -5;
    struct Case {
        bool value, passes;
        int32_t freeSegment;
        int32_t currentBasePlate;
        bool filledOnNextPlate;
        bool add, cont, counted;
    };
    const Case cases[] = {
        {false, true, 3, 0, false, false, false, false}, // False: no test at all
        {true, false, 3, 0, false, false, false, false}, // the range does not end here
        {true, true, 3, 0, false, true, true, true},     // no free segment left: the next plate has room
        {true, true, 3, 0, true, true, false, true},     // ... but its entry is filled
        {true, true, 1, 0, false, true, false, false},   // a free segment on this plate
        {true, true, 3, 1, false, true, false, false},   // the last base plate
    };
    for (const Case& c : cases) {
        advance->passes = c.passes;
        advance->freeSegment = c.freeSegment;
        advance->asked = 0;
        CurrentBasePlate = c.currentBasePlate;
        project.BasePlates[1].Segments[0].Labels[0].Markings[1].Filled = ToFlag(c.filledOnNextPlate);
        SelectionCursor = NotCounted;
        editor.addOption = editor.continueOnNextBasePlates = true;
        editor.SetAddOption(c.value);
        EXPECT_EQ(editor.addOption, c.add) << c.value << c.passes << c.freeSegment << c.currentBasePlate;
        EXPECT_EQ(editor.continueOnNextBasePlates, c.cont)
            << c.value << c.passes << c.freeSegment << c.currentBasePlate;
        EXPECT_EQ(SelectionCursor != NotCounted, c.counted);
        EXPECT_EQ(advance->asked, c.value ? 1 : 0);
    }
    CurrentBasePlate = 0;
}

} // namespace
