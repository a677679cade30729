/*
 * Checks how OpenPlotter settles on a device from the type, port kind and port number it is given,
 * and which values it writes back into them. A table of cases sets up a device list, makes one
 * call and compares the result, the three written values and the library's initialised flag. The
 * fixture resets the device layer around each case and installs a file sink as the spooler, so an
 * opened channel needs no real printer. Further tests cover the names a channel gets, the mapping
 * from list types to device types, and the names and texts of result codes.
 */
#include "plotlib/device/PlotterSetup.h"

#include "platform/spool/SpoolFileSink.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceTypeTable.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/device/ChannelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ChannelTest::Entry;

class PlotterSetup : public testing::Test {
protected:
    void SetUp() override {
        ChannelTest::ResetDeviceLayer();
        // The sink is installed after the reset, so the reset cannot act on it before the test
        // starts.
        Spool::SetCurrent(&sink);
    }
    void TearDown() override { ChannelTest::ResetDeviceLayer(); }

    SpoolTest::TempFolder folder;
    // The sink takes its path from the folder, so it must be declared after it; members are
    // initialised in order of declaration.
    Spool::FileSinkSpooler sink{folder.Path()};
};

struct SetupCase {
    const char* Name;
    std::vector<PlotterListEntry> Devices;
    // A type of -1 asks for a device from the list, and the port number is then the index into
    // that list.
    int32_t DeviceType, PortKind, PortNumber; // as called
    int32_t Result;
    // What the three arguments hold after the call. A failed call may have changed them too, so
    // these are compared whatever the result.
    int32_t WrittenType, WrittenKind, WrittenNumber;
};

class OpenPlotterTest : public PlotterSetup, public testing::WithParamInterface<SetupCase> {};

TEST_P(OpenPlotterTest, ChoosesTheDeviceAndWritesItBack) {
    const SetupCase& c = GetParam();
    ChannelTest::SetDeviceList(c.Devices);
    int32_t type = c.DeviceType, kind = c.PortKind, number = c.PortNumber;
    EXPECT_EQ(OpenPlotter(type, kind, number), c.Result);
    EXPECT_EQ(type, c.WrittenType);
    EXPECT_EQ(kind, c.WrittenKind);
    EXPECT_EQ(number, c.WrittenNumber);
    // The flag must be 0 after a failure, so a caller cannot go on with a half-chosen device.
    EXPECT_EQ(Library().PlotterInitialised, c.Result == 0 ? 1 : 0);
    if (c.Result == 0) {
        EXPECT_EQ(DeviceTypes::ActiveDeviceTypeCode(), static_cast<uint32_t>(c.WrittenType));
    } else {
        EXPECT_EQ(Channels::Table()[0].Handle, 0u) << "no channel touched";
    }
}

// List types 1 and 4 become device types 3 and 7, and the port numbers 2 and 5 come from the port
// names.
const std::vector<PlotterListEntry> UsbPrinters = {Entry("Plotter", "USB002", PortKindUsbPrinter, 1),
                                                   Entry("Basic", "USB005", PortKindUsbPrinter, 4)};

// Index 1 takes the second entry and yields type 7 on port 5, while index 2 equals the count and
// gives -1 with nothing written. On a USB printer, type 7 finds the second entry, but 6, which no
// entry has, falls back to the first. An entry of list type 7 maps to device type 0 and fails with
// -1 after the values were written. An empty list or an absent USB library gives -4 and leaves the
// arguments alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenPlotterTest,
    testing::Values(
        SetupCase{"IndexEqualToTheCount", UsbPrinters, -1, 0, 2, -1, -1, 0, 2},
        SetupCase{"IndexTakesTheEntry", UsbPrinters, -1, 0, 1, 0, 7, PortKindUsbPrinter, 5},
        SetupCase{"TypeOfNoEntryTakesTheFirst", UsbPrinters, 6, PortKindUsbPrinter, 9, 0, 3,
                  PortKindUsbPrinter, 2},
        SetupCase{"TypeOfTheSecondEntry", UsbPrinters, 7, PortKindUsbPrinter, 0, 0, 7, PortKindUsbPrinter, 5},
        SetupCase{"TypeTwoTakesTheFirst", UsbPrinters, 2, PortKindUsbPrinter, 0, 0, 3, PortKindUsbPrinter, 2},
        SetupCase{"TypeTwoOnAnEntryOfTypeZero",
                  {Entry("None", "USB001", PortKindUsbPrinter, 7)},
                  2,
                  PortKindUsbPrinter,
                  0,
                  -1,
                  0,
                  PortKindUsbPrinter,
                  1},
        SetupCase{"ListEntryOfTypeZeroOnUsb",
                  {Entry("None", "USB001", PortKindUsbPrinter, 7)},
                  -1,
                  0,
                  0,
                  -1,
                  0,
                  PortKindUsbPrinter,
                  1},
        SetupCase{"EmptyListOnUsb", {}, 6, PortKindUsbLibrary, 0, -4, 6, PortKindUsbLibrary, 0},
        SetupCase{"UsbLibraryNotInstalled",
                  {Entry("KP500 A3", "", PortKindUsbLibrary, 1)},
                  3,
                  PortKindUsbLibrary,
                  0,
                  -4,
                  3,
                  PortKindUsbLibrary,
                  0},
        SetupCase{"TypeOutOfRange", {}, 10, PortKindCom, 1, -1, 10, PortKindCom, 1},
        SetupCase{"PortKindOutOfRange", {}, 3, 4, 1, -1, 3, 4, 1},
        SetupCase{"SerialPortIsWrittenNothing", UsbPrinters, 1, PortKindCom, 3, 0, 1, PortKindCom, 3},
        SetupCase{"SerialEntryGivesItsPortNumber",
                  {Entry("Plotter", "COM3:", PortKindCom, 1)},
                  -1,
                  0,
                  0,
                  0,
                  3,
                  PortKindCom,
                  3},
        SetupCase{"ParallelEntryGivesItsPortNumber",
                  {Entry("Plotter", "LPT2:", PortKindLpt, 2)},
                  -1,
                  0,
                  0,
                  0,
                  6,
                  PortKindLpt,
                  2}),
    [](const testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.Name); });

TEST_F(PlotterSetup, ChannelPrinterAndPortNamesFollowTheDeviceType) {
    int32_t type = 0, kind = PortKindCom, number = 4;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    EXPECT_STREQ(Channels::CurrentChannel().PrinterName, "Scriber");
    EXPECT_STREQ(Channels::CurrentChannel().PortName, "COM4:");
    // The second call follows without a reset, so the names of the first must be replaced. Type 0
    // is accepted on a serial port, although a USB entry that maps to it is refused.
    type = 5, kind = PortKindLpt, number = 1;
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    EXPECT_STREQ(Channels::CurrentChannel().PrinterName, "Plotter A3");
    EXPECT_STREQ(Channels::CurrentChannel().PortName, "LPT1:");
    EXPECT_EQ(Channels::CurrentChannel().SplitCounter, InitialSplitCounter);
}

TEST(DeviceTypeTable, ListTypesMapToDeviceTypes) {
    // The mapping is not in ascending order: list type 2 gives 6 and 3 gives 5. Both 7 and the far
    // larger 99 give 0.
    const int32_t expected[] = {3, 3, 6, 5, 7, 8, 9, 0, 0};
    const int32_t listTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 99};
    for (std::size_t i = 0; i < std::size(listTypes); ++i) {
        EXPECT_EQ(DeviceTypeTable::DeviceTypeOfListType(listTypes[i]), expected[i]) << listTypes[i];
    }
}

TEST(ResultCodes, EveryCodeHasANameAndAText) {
    // Codes run downwards from 0, so a new lowest code is covered as soon as LowestPlotResult
    // moves.
    for (int32_t code = 0; code >= LowestPlotResult; --code) {
        EXPECT_NE(ResultName(code), "Unknown") << code;
        EXPECT_FALSE(ResultText(code).empty()) << code;
    }
    EXPECT_EQ(ResultName(Code(PlotResult::NotInitialised)), "NotInitialised");
    EXPECT_EQ(ResultName(Code(PlotResult::NotHpgl)), "NotHpgl");
    // -9 lies below the lowest code. A positive value such as 22 counts as success and is named
    // Ok.
    EXPECT_EQ(ResultName(-9), "Unknown");
    EXPECT_EQ(ResultName(22), "Ok");
}

} // namespace
