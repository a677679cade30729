// The device frames: positions and values in the lists, the working formats a choice writes, the pen
// or tool that follows the font height, the reset without the handlers, and the print colour.

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using MarkingEditorRules::Background;
using MarkingEditorRules::DeviceList;
using Entries = std::vector<std::string>;

// The pens, speeds and tools the lists offer, the working formats' font, the plotter's frame shown,
// and FontHeights rows with the pen and tool columns of tool width 4 besides the plain ones.
void StartDevice(MarkingEditorRules::DeviceFrames& device) {
    PenList = {"1", "3", "5"};
    PenSpeedRange = {"10", "20", "30"};
    EngravingToolList = {"Cutter 0.2 mm", "Cutter 0.5 mm", "Cutter 1.0 mm"};
    ImmersionSpeedRange = {"5", "10", "15"};
    WorkingMarkingFormat.FontName = "ISO_3098";
    WorkingRadialMarkingFormat.FontName = "ISO_3098";
    device.deviceControls.plotSettingsVisible = true;
    const std::filesystem::path file = conDatabase.File();
    conDatabase.Close();
    conDatabase.Open(file, Db::OpenMode::ReadWrite);
    conDatabase.Execute("PRAGMA foreign_keys = OFF");
    conDatabase.Execute("ALTER TABLE FontHeights ADD COLUMN Pen4 TEXT");
    conDatabase.Execute("ALTER TABLE FontHeights ADD COLUMN EngravingTool4 TEXT");
    conDatabase.Execute(
        "INSERT INTO FontHeights (FontHeight, Pen, EngravingTool, Pen4, EngravingTool4) VALUES "
        "(20, '1', 'Cutter 0.2 mm', '5', 'Cutter 1.0 mm'), "
        "(35, '1', 'Cutter 0.5 mm', '5', 'Cutter 1.0 mm'), "
        "(50, '3', 'Cutter 0.5 mm', '5', 'Cutter 1.0 mm'), "
        "(60, '3', 'Cutter 0.8 mm', '5', 'Cutter 1.0 mm'), "
        "(150, '5', 'Cutter 1.5 mm', '5', 'Cutter 1.0 mm')");
}

void EndDevice() {
    RadialMarkingMode = FlagFalse;
    OemSymbolFont = {};
    UserSymbolFont = {};
}

// The device frames on their own.
class DeviceFramesTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        StartDevice(device);
    }
    void TearDown() override {
        EndDevice();
        MarkingRulesTest::TearDown();
    }

    MarkingEditorRules::DeviceFrames device;
    MarkingEditorRules::NumberFormat numbers;
};

// The editor's device lists: guarded while it fills its controls, reset without their handlers.
class DeviceSettingsTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        StartDevice(editor.device);
    }
    void TearDown() override {
        EndDevice();
        MarkingEditorTest::TearDown();
    }
};

TEST_F(DeviceSettingsTest, ListsShowAndStorePositionsOrValues) {
    WorkingMarkingFormat.PlotterPen = 2;
    WorkingMarkingFormat.PlotterSpeed = 20;
    WorkingMarkingFormat.ImmersionSpeed = 1;
    WorkingMarkingFormat.EngravingTool = 0; // no position: the list shows none
    WorkingMarkingFormat.EngravingSpeed = 99;
    editor.device.LoadPlotSettings();
    editor.device.LoadEngraveSettings(editor.working.numbers);
    EXPECT_EQ(editor.device.cmbPen.Text(), "3");
    EXPECT_EQ(editor.device.cmbSpeed.Text(), "20");
    EXPECT_EQ(editor.device.cmbImmersionSpeed.entries, (Entries{"0.5", "1.0", "1.5"}));
    EXPECT_EQ(editor.device.cmbImmersionSpeed.Text(), "0.5");
    EXPECT_EQ(editor.device.cmbEngravingTool.shown, -1);
    EXPECT_EQ(editor.device.cmbEngravingSpeed.shown, -1);

    editor.device.cmbPen.SelectIndex(2);
    editor.DeviceListChosen(DeviceList::Pen); // guarded while the editor fills its controls
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 2);

    editor.eventsEnabled = true;
    editor.device.cmbPen.background = Background::DefaultsBackground;
    editor.DeviceListChosen(DeviceList::Pen);
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 3); // the third entry, whatever pen it shows
    EXPECT_EQ(editor.device.cmbPen.background, Background::Window);
    editor.device.cmbSpeed.SelectIndex(2);
    editor.DeviceListChosen(DeviceList::Speed);
    EXPECT_EQ(WorkingMarkingFormat.PlotterSpeed, 30);
    editor.device.cmbImmersionSpeed.SelectIndex(0);
    editor.DeviceListChosen(DeviceList::ImmersionSpeed);
    EXPECT_EQ(WorkingMarkingFormat.ImmersionSpeed, 1); // the position of "0.5", not its value
}

TEST_F(DeviceFramesTest, RadialChoiceWritesBothFormatsTheHeightRuleOnlyTheOneInUse) {
    RadialMarkingMode = FlagTrue;
    device.LoadPlotSettings();
    device.cmbPen.SelectIndex(1);
    device.DeviceListChosen(DeviceList::Pen);
    EXPECT_EQ(WorkingRadialMarkingFormat.PlotterPen, 2);
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 2);

    WorkingRadialMarkingFormat.FontHeight = 60; // pen "3" of FontHeights
    WorkingRadialMarkingFormat.PlotterPen = 1;
    WorkingMarkingFormat.PlotterPen = 1;
    device.SelectToolForFontHeight();
    EXPECT_EQ(device.cmbPen.Text(), "3");
    EXPECT_EQ(WorkingRadialMarkingFormat.PlotterPen, 2);
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 1);
}

TEST_F(DeviceFramesTest, HeightRuleByFontColumnAndDevice) {
    OemSymbolFont.FontName = "Oem Symbols";
    UserSymbolFont.FontName = "User Symbols";
    device.LoadPlotSettings();
    device.LoadEngraveSettings(numbers);
    struct Case {
        const char* device;
        bool plotFrame;
        const char* font;
        int32_t height;
        int32_t pen;  // expected PlotterPen
        int32_t tool; // expected EngravingTool
    };
    const Case cases[] = {
        {"Plotter A3", true, "ISO_3098", 150, 3, 0},     // column Pen: "5"
        {"Plotter A3", true, "Oem Symbols", 20, 3, 0},   // column Pen4: "5"
        {"Engraver E2", false, "Oem Symbols", 20, 0, 3}, // column EngravingTool4
        {"Plotter A3", true, "User Symbols", 20, 3, 0},  // the user's symbol font likewise
        {"Engraver E2", false, "User Symbols", 20, 0, 3},
        {"Engraver E2", false, "ISO_3098", 35, 0, 2}, // column EngravingTool: "Cutter 0.5 mm"
        {"Plotter A3", true, "Bo'ld", 50, 2, 0},      // no Fonts row: the plain column, the name bound
        {"Plotter A3", true, "ISO_3098", 45, 0, 0},   // no FontHeights row: nothing chosen
        {"Printer A4", true, "ISO_3098", 150, 0, 0},  // a printer ignores the rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.font + " " + std::to_string(c.height));
        DeviceState.CurrentDeviceType = c.device;
        device.deviceControls.plotSettingsVisible = c.plotFrame;
        device.deviceControls.engraveSettingsVisible = !c.plotFrame;
        WorkingMarkingFormat.FontName = c.font;
        WorkingMarkingFormat.FontHeight = c.height;
        WorkingMarkingFormat.PlotterPen = 0;
        WorkingMarkingFormat.EngravingTool = 0;
        device.SelectToolForFontHeight();
        EXPECT_EQ(WorkingMarkingFormat.PlotterPen, c.pen);
        EXPECT_EQ(WorkingMarkingFormat.EngravingTool, c.tool);
    }
}

TEST_F(DeviceSettingsTest, ResetShowsTheStandardSettingsWithoutTheHandlers) {
    WorkingMarkingFormat.FontHeight = 60;
    WorkingMarkingFormat.PlotterSpeed = 10;
    editor.device.LoadPlotSettings();
    editor.device.cmbSpeed.background = Background::DefaultsBackground;
    editor.ResetPlotSettings();
    EXPECT_TRUE(editor.eventsEnabled);
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 2); // pen "3" at position 2
    EXPECT_EQ(editor.device.cmbPen.Text(), "3");
    EXPECT_EQ(editor.device.cmbSpeed.Text(), "20");
    EXPECT_EQ(editor.device.cmbSpeed.background, Background::DefaultsBackground);
}

TEST_F(DeviceFramesTest, SwatchesAndColourDialogSetThePrintColour) {
    Dialogs::ScriptedDialogs dialogs;
    RecordingPreview preview;
    WorkingMarkingFormat.PlotterPen = 0x123456;
    device.LoadPrintSettings();
    EXPECT_EQ(device.shpColor, 0x123456U);
    EXPECT_TRUE(device.lblColorVisible[7]);

    device.ColorSwatchClicked(2, &preview);
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 255);
    EXPECT_EQ(device.shpColor, 255U);
    EXPECT_EQ(preview.calls, (Entries{"parameter"}));

    dialogs.colorDialog->Then(0x00AA00).Then(std::nullopt);
    device.ColorsClicked(&preview);
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 0x00AA00);
    device.ColorsClicked(&preview); // Cancel keeps the colour
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 0x00AA00);
    EXPECT_EQ(device.shpColor, 0x00AA00U);
    ASSERT_EQ(dialogs.colorDialog->Asked().size(), 2U);
    EXPECT_EQ(dialogs.colorDialog->Asked()[1].initial, 0x00AA00U); // starts from the last colour
    EXPECT_EQ(preview.calls.size(), 2U);
}

} // namespace
