// The current device: work areas, classes, choosing and the start device.

#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "tests/model/ModelTestSupport.h"

namespace {

using Common::DeviceClass;
using Common::IsDeviceClass;

TEST(WorkAreaOf, GivesEachDeviceTypesWorkArea) {
    // Printer A4 with 210000 by 297000 matches A4 paper of 210 by 297 mm, so the sizes are in
    // thousandths of a millimetre.
    const std::tuple<std::string, int32_t, int32_t> table[] = {
        {"Plotter Basic", 273000, 296000},   {"Plotter A3", 442000, 296000},
        {"Plotter A4", 222000, 296000},      {"Engraver Basic", 264000, 296000},
        {"Engraver A3", 433000, 296000},     {"Engraver A4", 213000, 296000},
        {"Engraver E2", 938000, 296000},     {"Rizavura D3", 469000, 296000},
        {"Engraver E4", 249000, 296000},     {"Printer A4", 210000, 297000},
        {"Printer A3", 329000, 540000},      {"Printer Slate Wren", 310091, 270933},
        {"Printer Endless", 1010000, 297000}};
    for (const auto& [type, width, height] : table) {
        SCOPED_TRACE(type);
        const auto area = Common::WorkAreaOf(type);
        // Stops the test at a type without a work area, since the lines below dereference the
        // result.
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Width, width);
        EXPECT_EQ(area->Height, height);
    }
    EXPECT_FALSE(Common::WorkAreaOf("Plotter A2"));
}

TEST(IsDeviceClass, TestsTheClassByTheBeginningOfTheType) {
    EXPECT_TRUE(IsDeviceClass("Plotter A3", DeviceClass::Plotter));
    EXPECT_TRUE(IsDeviceClass("Engraver E2", DeviceClass::Engrave));
    // The classes overlap: an engraver type passes for both Engrave and Engraver, and so does
    // Rizavura D3, whose name starts differently. Printer Slate Wren belongs to Printer but not to
    // PrinterA, so Printer alone does not tell which kind of printer it is.
    EXPECT_TRUE(IsDeviceClass("Engraver E2", DeviceClass::Engraver));
    EXPECT_TRUE(IsDeviceClass("Rizavura D3", DeviceClass::Engraver));
    EXPECT_TRUE(IsDeviceClass("Rizavura D3", DeviceClass::Engrave));
    EXPECT_TRUE(IsDeviceClass("Printer A4", DeviceClass::PrinterA));
    EXPECT_TRUE(IsDeviceClass("Printer Endless", DeviceClass::PrinterEndless));
    EXPECT_TRUE(IsDeviceClass("Printer Slate Wren", DeviceClass::Printer));
    EXPECT_FALSE(IsDeviceClass("Printer Slate Wren", DeviceClass::PrinterA));
    EXPECT_FALSE(IsDeviceClass("Plotter A3", DeviceClass::Engrave));
    EXPECT_FALSE(IsDeviceClass("", DeviceClass::Printer));
}

class DeviceTypesTest : public ModelTest {};

TEST_F(DeviceTypesTest, PastingNeedsTheSameClassUnlessTheTargetIsTheSheetPrinter) {
    // Each row is source, target and whether pasting is allowed. The rule depends on direction: an
    // engraver's content may go to Printer Slate Wren, but the reverse is refused.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"Engraver E2", "Engraver Basic", true},     {"Engraver E2", "Plotter A3", false},
        {"Engraver E2", "Printer Slate Wren", true}, {"Printer Slate Wren", "Engraver E2", false},
        {"Rizavura D3", "Engraver A4", true},        {"Printer A4", "Printer Endless", true}};
    int refusals = 0;
    for (const auto& [source, target, same] : cases) {
        SCOPED_TRACE(source + " into " + target);
        EXPECT_EQ(Common::CheckSameDeviceClass(source, target), same);
        refusals += same ? 0 : 1;
    }
    // The boxes are gathered over all rows. Two of the six are refused, so exactly two messages
    // are expected and the allowed rows must add none.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(static_cast<size_t>(refusals), "Other device class"));
}

TEST_F(DeviceTypesTest, SetDeviceTypeKeepsAnUnknownTypesWorkArea) {
    Common::SetDeviceType("Plotter A3");
    EXPECT_EQ(DeviceState.CurrentDeviceName, "Plotter A3 (display)");
    EXPECT_EQ(DeviceState.CurrentPrinterName, "");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 442000);
    // The unknown type becomes the current one, yet the width stays at the 442000 of Plotter A3,
    // because there is no work area to replace it with.
    Common::SetDeviceType("Plotter A2");
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A2");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 442000);
}

TEST_F(DeviceTypesTest, SelectDeviceTakesATypeInUseWithItsPrinter) {
    // Held in a variable so that it lives until the end of the test, while SelectDevice looks up
    // the printer.
    TemporaryDataFiles files({}, {ModelFixtures / "device_settings.sql"});
    DeviceTypeListForTest({"Plotter A3", "Printer Endless"});
    // A different type is left as the chosen one to show that a successful SelectDevice clears the
    // choice.
    DeviceState.ChosenDeviceType = "Printer Endless";
    EXPECT_TRUE(Common::SelectDevice("Plotter A3"));
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A3");
    EXPECT_EQ(DeviceState.CurrentDeviceName, "Plotter A3 (display)");
    EXPECT_EQ(DeviceState.CurrentPrinterName, "Pen plotter queue");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 442000);
    EXPECT_EQ(DeviceState.ChosenDeviceType, "");
    // Setting the same type directly drops the printer name again: SelectDevice supplies it,
    // SetDeviceType does not.
    Common::SetDeviceType("Plotter A3");
    EXPECT_EQ(DeviceState.CurrentPrinterName, "");
}

TEST_F(DeviceTypesTest, SelectDeviceRefusesATypeNotInUse) {
    DeviceTypeListForTest({"Plotter A3"});
    DeviceState.CurrentDeviceType = "Plotter A3";
    DeviceState.WorkAreaWidth = 442000;
    EXPECT_FALSE(Common::SelectDevice("Engraver E2"));
    // A refusal is not without effect: the current type is cleared, while the work area of the
    // former device stays. Code that runs after a failed SelectDevice must not take the two as
    // belonging together.
    EXPECT_EQ(DeviceState.CurrentDeviceType, "");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 442000);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Device type not available"});
}

TEST_F(DeviceTypesTest, WithOneTypeInUseNoDialogIsShown) {
    DeviceTypeListForTest({"Engraver E2"});
    // Without a requested type, a list of one decides by itself. As soon as there are two, the
    // dialog is opened, and its being cancelled makes SelectDevice return false.
    EXPECT_TRUE(Common::SelectDevice(""));
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Engraver E2");
    EXPECT_FALSE(neighbours->Called("DevicesDialog"));
    DeviceTypeListForTest({"Engraver E2", "Plotter A3"});
    neighbours->deviceDialogResult = false;
    EXPECT_FALSE(Common::SelectDevice(""));
    EXPECT_TRUE(neighbours->Called("DevicesDialog"));
}

TEST_F(DeviceTypesTest, AStandardTypeNoLongerInUseIsForgottenAtStartUp) {
    Settings::SaveSetting("Settings", "StdDeviceType", "Plotter A4");
    DeviceTypeListForTest({"Plotter A3"});
    // The stored standard type is Plotter A4, but only Plotter A3 is in use, so no device is
    // current and the work area is zero.
    Common::InitDeviceType();
    EXPECT_EQ(DeviceState.StdDeviceType, "");
    EXPECT_EQ(DeviceState.CurrentDeviceType, "");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 0);

    DeviceTypeListForTest({"Plotter A3", "Plotter A4"});
    // The setting is not written again, yet Plotter A4 returns once it is in use. The first start
    // therefore forgot it only in DeviceState and left the stored setting alone.
    Common::InitDeviceType();
    EXPECT_EQ(DeviceState.StdDeviceType, "Plotter A4");
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A4");
    EXPECT_EQ(DeviceState.WorkAreaWidth, 222000);
}

} // namespace
