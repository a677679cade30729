// Opening the editor: edit mode, the device controls by device type, and the caption.

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

// Checks what the editor shows once it is opened, from three sides: Load in edit mode, SetUpEditor
// for a device type, and Caption for the current label. SetUp adds the texts and fonts these read
// on top of the editor fixture. Each test then sets the model's global state, such as the device
// type or the radial mode, and reads the result from the editor's parts. Steps within a test share
// one editor, so what an earlier step set still holds in the later ones.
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

    // Only the line count is brought level, from 3 to 2; the selection and the texts stay, so the
    // refusal above came from the counts alone.
    label.Markings[1].Format.LineCount = 2;
    ASSERT_TRUE(editor.Load());
    EXPECT_EQ(editor.sstMarking.visible, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(editor.sstMarking.enabled, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(editor.sstMarking.shown, 2);
    // Each selected marking has become a grid row below the header, so the second marking's first
    // line stands in row 2, column 1.
    EXPECT_EQ(editor.grid.fgdPreview.Cell(2, 1), "b");
    EXPECT_FALSE(editor.working.mixedValueFlags.Any());
    EXPECT_TRUE(editor.eventsEnabled);
}

TEST_F(LoadTest, TheDeviceTypeChoosesTheDeviceControls) {
    AddLabel(0, "Tag", 1, 1);
    Select(0, 0, 0, 0);
    const auto controls = [&](const std::string& type) {
        DeviceState.CurrentDeviceType = type;
        // The same editor is set up again for each type, so every flag has to be written both
        // ways. Otherwise the print settings of "Printer A4" would still show for "Printer
        // Endless".
        editor.SetUpEditor();
        const auto& d = editor.device.deviceControls;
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
    // The print colour travels in the format's PlotterPen field and has to reach shpColor
    // unchanged.
    WorkingMarkingFormat.PlotterPen = 0x123456;
    editor.device.LoadDeviceSettings(editor.working.numbers);
    EXPECT_EQ(editor.device.shpColor, 0x123456U);
    EXPECT_EQ(editor.series.series1.numbering.entries.size(), 4U);
}

TEST_F(LoadTest, TheCaptionNamesTheElementTheSizeAndTheTags) {
    // The size is the current marking's own room.
    const auto halfHigh = [](LabelRecord& label) {
        for (MarkingRecord& marking : label.Markings)
            marking.Bottom = marking.Top + 5000;
    };
    halfHigh(AddLabel(0, "Tag", 3, 1));
    Select(0, 0, 0, 2);
    EXPECT_EQ(editor.Caption(), "Element (10.00 x 5.00 <frmMarking>) - 3 <tabSingle>");
    editor.working.numbers.decimalSeparator = ',';
    EXPECT_EQ(editor.Caption(), "Element (10,00 x 5,00 <frmMarking>) - 3 <tabSingle>");

    halfHigh(AddLabel(1, "Endless", 3, 1));
    // addOption stays on for the ring below, whose caption has the count again, so this option
    // alone does not take the count away.
    editor.apply.addOption = true;
    editor.working.numbers.decimalSeparator = '.';
    EXPECT_EQ(editor.Caption(), "Element (10.00 x 5.00 <frmMarking>)");

    // The ring has a single tag, yet its caption still ends in 3, so the count is not taken from
    // the label's own tags.
    auto& ring = AddLabel(2, "Tag", 1, 1, true);
    // The arc runs through zero: 60 - 300 is negative, and a full turn added gives the 120 degrees
    // of the caption.
    ring.RadialMarkings[0].DegreesBegin = 300;
    ring.RadialMarkings[0].DegreesEnd = 60;
    editor.working.ringWidth = 3000;
    RadialMarkingMode = FlagTrue;
    EXPECT_EQ(editor.Caption(), "Element (120\u00b0 / 3.00 <frmMarking>) - 3 <tabSingle>");
}

} // namespace
