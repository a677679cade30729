// The device list built from the fixture device folder and simulated USB printers, and its text.

#include "plotlib/device/DeviceList.h"

#include "platform/spool/SpoolFileSink.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/DeviceListing.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/HardwareId.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PlotterSetup.h"
#include "plotlib/device/UsbPrinterCommands.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotlib/device/ChannelTestSupport.h"
#include "tests/plotlib/device/SimDeviceSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using SimDevice::UsbPrinter;

// Device lists are built here from simulated printers and checked both as table entries and as the
// text lines made from them. A test plugs printer models onto the fixture's `bus`, calls
// EnumerateDevices, then reads the global table through Listed or its text through Format. The
// fixture also supplies a parallel printer, which is part of the expected counts unless a test
// sets its own printer source or table. The id, profile and serial-number rules have small tests
// of their own. Entry fields have a fixed size, and TextOf stops at that size even if no zero ends
// the text.
std::string TextOf(const char* field) {
    return {field, strnlen(field, DeviceTextSize)};
}

// Gives the first entry with this printer name, or nullptr. The pointer leads into the global
// table itself, so after another enumeration it may show a different device; a test that compares
// before and after has to copy the entry or its texts first.
const PlotterListEntry* Listed(std::string_view printerName) {
    const DeviceListTable& list = DeviceList();
    for (int16_t i = 0; i < list.DeviceCount; ++i) {
        if (TextOf(list.Entries[static_cast<std::size_t>(i)].PrinterName) == printerName) {
            return &list.Entries[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

// A type of -1 reaches FormatDeviceList as 0xFFFF, which filters nothing. The buffer has at least
// one byte so that its first element exists even for size 0, and the 'x' fill makes bytes the
// formatter did not write visible in a comparison. `result` takes the return value: the number of
// lines, or minus the length of all matching lines when they do not fit.
std::string Format(int16_t type, int16_t kind, int16_t mask, int32_t& result, int32_t size = 4096) {
    std::vector<char> buffer(static_cast<std::size_t>(std::max(size, 1)), 'x');
    result = FormatDeviceList(static_cast<uint16_t>(type), kind, mask, buffer.data(), size);
    return buffer.data();
}

// Long and short key names are both understood, in either case, and the blanks around a value are
// dropped. Blanks inside the model become underscores in the hardware id, and four hexadecimal
// digits follow without a separator.
TEST(HardwareId, JoinsTheWordsAndAppendsTheChecksum) {
    const HardwareId::DeviceId id =
        HardwareId::ParseDeviceId("MANUFACTURER: Quillen ;mdl:KP500 A3;CMD:HPGL;");
    EXPECT_EQ(id.Manufacturer, "Quillen");
    EXPECT_EQ(id.Model, "KP500 A3");
    EXPECT_EQ(HardwareId::HardwareIdOf(id), "Quillen_KP500_A345F1");
    EXPECT_EQ(HardwareId::Crc16Arc("123456789"), 0xBB3D) << "CRC-16/ARC check value";
    // "Tessik_TX_Engraver_A4" has 21 characters; cut to 20 and followed by the four checksum
    // digits it gives 24.
    EXPECT_EQ(HardwareId::HardwareIdOf({"Tessik", "TX Engraver A4"}).size(), 24u) << "words cut to 20";
    // Without a model there is no hardware id at all, rather than one made from the manufacturer
    // alone.
    EXPECT_EQ(HardwareId::HardwareIdOf({"Quillen", ""}), "");
}

// The result is a row index, or -1 for no match. When an id occurs in two rows the earlier one
// wins, so the order of the table matters.
TEST(DeviceProfiles, FindsTheFirstRowWithoutRegardToCase) {
    EXPECT_EQ(FindDeviceProfile("quillen_kp500_a345f1"), 0);
    const int16_t repeated = FindDeviceProfile("Velcot_VC_Line_A3DD1F");
    ASSERT_GE(repeated, 0);
    EXPECT_LT(static_cast<std::size_t>(repeated), DeviceProfileCount - 1) << "the earlier of the two rows";
    // The whole id has to match: the same name without its four checksum digits finds nothing.
    EXPECT_EQ(FindDeviceProfile("Quillen_KP500_A3"), -1);
    EXPECT_EQ(FindDeviceProfile(""), -1) << "the closing row of zeros is no match";
}

// A serial number ends at the first CR and is cut to 19 characters. "ABCD" followed by zeros, or
// by zeros and blanks, counts as no serial number and gives an empty text, while a single other
// digit, as in "ABCD000001", keeps the whole answer.
TEST(SerialNumberOfAnswer, Rules) {
    const struct {
        const char* Answer;
        const char* Serial;
    } cases[] = {
        {"ABCD000000", ""},
        {"ABCD00  00\r", ""},
        {"ABCD000001", "ABCD000001"},
        {"QS12", "QS12"},
        {"QS20419\rtrailing", "QS20419"},
        {"1234567890123456789012345", "1234567890123456789"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceListing::SerialNumberOfAnswer(c.Answer), c.Serial) << c.Answer;
    }
}

class DeviceListTest : public SimDevice::DeviceTest {};

// With no USB printer on the bus just one of the fixture's printers remains. The others drop out
// because their id has no profile row, or because they have no id to look up.
TEST_F(DeviceListTest, ParallelPrinterIsListedWithoutAnyCommand) {
    EXPECT_EQ(EnumerateDevices(), 1);
    const PlotterListEntry* lpt = Listed("Plotter LPT");
    ASSERT_NE(lpt, nullptr);
    // No command is sent to a parallel printer during enumeration, so list type, tool kind and
    // brand have to come straight from its profile row, and the serial number stays empty.
    const DeviceProfile& row = DeviceProfiles[lpt->ProfileIndex];
    EXPECT_EQ(lpt->PortKind, PortKindLpt);
    EXPECT_EQ(TextOf(lpt->PortName), "LPT1:");
    EXPECT_EQ(ListedPortNumber(*lpt), 1);
    EXPECT_EQ(TextOf(lpt->SerialNumber), "");
    EXPECT_EQ(lpt->ListType, row.ListType);
    EXPECT_EQ(lpt->ToolKind, row.ToolKind);
    EXPECT_EQ(lpt->BrandFlags, row.BrandBit);
    EXPECT_EQ(Listed("Unknown LPT"), nullptr) << "an id without a row";
    EXPECT_EQ(Listed("Line Plotter"), nullptr) << "a serial line reports no id";
    EXPECT_EQ(Listed("File Plotter"), nullptr);
}

// The instance key and the serial number have different sources. The key comes from the USB serial
// descriptor, or from the bus-port path if that is empty; the serial number is the device's answer
// to a command. The desk plotter therefore has the key "1-2.3" and, as its answer "ABCD000000"
// means none, an empty serial number.
TEST_F(DeviceListTest, EachUsbPrinterIsListedWithItsInstanceKeyAndSerialNumber) {
    PlotSim::PlotterModel desk, engraver;
    engraver.Id.SerialNumber = "KE0042";
    engraver.Id.ToolInfo = "G2";
    desk.Id.SerialNumber = "ABCD000000"; // never set
    PlotSim::SimUsbDevice& deskDevice = bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", desk));
    PlotSim::SimUsbDevice& engraverDevice =
        bus.Add(UsbPrinter("Quillen", "KE300 A4 II", "1-5", "KE0042", engraver));

    EXPECT_EQ(EnumerateDevices(), 3);
    const PlotterListEntry* deskEntry = Listed("Desk Plotter");
    const PlotterListEntry* engraverEntry = Listed("Engraver");
    ASSERT_NE(deskEntry, nullptr);
    ASSERT_NE(engraverEntry, nullptr);
    EXPECT_EQ(deskEntry->PortKind, PortKindUsbPrinter);
    EXPECT_EQ(TextOf(deskEntry->UsbInstanceKey), "1-2.3") << "no serial descriptor: the bus-port path";
    EXPECT_EQ(TextOf(engraverEntry->UsbInstanceKey), "KE0042");
    EXPECT_EQ(TextOf(deskEntry->SerialNumber), "");
    EXPECT_EQ(TextOf(engraverEntry->SerialNumber), "KE0042");
    // The answer "G2" gives tool kind 2; the digit decides.
    EXPECT_EQ(engraverEntry->ToolKind, 2);
    EXPECT_EQ(deskEntry->ToolKind, 1) << "row tool kind 0 and the answer P1";
    // Copied as strings, because the second enumeration below works on the same table these
    // entries lie in.
    const std::string deskPort = TextOf(deskEntry->PortName);
    const std::string engraverPort = TextOf(engraverEntry->PortName);
    EXPECT_EQ(deskPort.size(), 6u);
    EXPECT_TRUE(deskPort.starts_with("USB"));
    EXPECT_NE(deskPort, engraverPort);
    EXPECT_EQ(deskEntry->ListType, 1);
    EXPECT_EQ(engraverEntry->ListType, 5);
    EXPECT_EQ(deskDevice.Claims, deskDevice.Releases) << "every command releases the interface";
    EXPECT_GT(engraverDevice.VendorGets.size(), 0u) << "generation 1 asks by vendor requests";

    EXPECT_EQ(EnumerateDevices(), 3);
    EXPECT_EQ(TextOf(Listed("Desk Plotter")->PortName), deskPort) << "the port name stays with the device";
}

// Three kinds of trouble with different outcomes: a device that fails the online query is left
// out, one that does not answer the serial-number query is listed with an empty serial number, and
// one claimed by another program is listed without asking it.
TEST_F(DeviceListTest, UnreachableDevicesAreNotListedButBusyOnesAndOnesWithoutSerialNumberAre) {
    PlotSim::PlotterModel offline, silentSerial, busy;
    offline.Id.Online = false;
    silentSerial.SilentCode = "S:";
    bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", offline));
    bus.Add(UsbPrinter("Quillen", "KE300 A4 II", "1-5", "KE0042", silentSerial));
    // Add returns the simulated device on the bus, so the flag set here takes effect for the
    // enumeration below.
    bus.Add(UsbPrinter("Lindmark", "LM Tagger A4", "1-6", "LM7", busy)).ClaimedElsewhere = true;
    EnumerateDevices();
    EXPECT_EQ(Listed("Desk Plotter"), nullptr) << "Query Online failed";
    const PlotterListEntry* tagger = Listed("Tagger");
    ASSERT_NE(tagger, nullptr) << "held by another program: listed by its id and its profile";
    EXPECT_EQ(tagger->ListType, DeviceProfiles[tagger->ProfileIndex].ListType);
    const PlotterListEntry* engraver = Listed("Engraver");
    ASSERT_NE(engraver, nullptr);
    EXPECT_EQ(TextOf(engraver->SerialNumber), "");
}

// Tool kind 4 belongs to two filters: asking for kind 2 finds it as well as asking for kind 4,
// while kind 1 does not.
TEST_F(DeviceListTest, ToolAnswerG4GivesToolKind4ForKindFilters2And4) {
    PlotSim::PlotterModel desk;
    desk.Id.ToolInfo = "G4";
    bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", desk));
    EnumerateDevices();
    const PlotterListEntry* entry = Listed("Desk Plotter");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ToolKind, 4);
    // The fields are position, printer name, serial number, type, tool kind and brand flags. The
    // position is 1 because the parallel printer takes 0. The type is a translated number: this
    // plotter's ListType is 1, but its line says 3.
    const std::string line = "1;Desk Plotter;" + TextOf(entry->SerialNumber) + ";3;4;1\n";
    int32_t result = 0;
    EXPECT_EQ(Format(-1, 2, -1, result), line);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Format(-1, 4, -1, result), line);
    EXPECT_EQ(Format(-1, 1, -1, result), "");
    EXPECT_EQ(result, 0);
}

// These profile rows carry no list type, so the firmware answer has to supply it. "A4" in the
// answer makes the first one type 4 and "KEC300" makes the tagger type 5; an answer that names no
// known kind keeps the device off the list.
TEST_F(DeviceListTest, FirmwareDecidesTheListTypeOfRowsWithout) {
    PlotSim::PlotterModel automatic, tagger, basic;
    automatic.Id.Firmware = "2.0.1.5 RM A4";
    tagger.Id.Firmware = "1.0.1.7 KEC300";
    basic.Id.Firmware = "1.0 KP";
    bus.Add(UsbPrinter("Quillen", "KP Series", "1-4", "", automatic));
    bus.Add(UsbPrinter("Lindmark", "LM Tagger A4", "1-6", "LM7", tagger));
    bus.Add(UsbPrinter("Kavern", "Marker Pro", "1-7", "", basic));
    EnumerateDevices();
    ASSERT_NE(Listed("Auto"), nullptr);
    EXPECT_EQ(Listed("Auto")->ListType, 4);
    ASSERT_NE(Listed("Tagger"), nullptr);
    EXPECT_EQ(Listed("Tagger")->ListType, 5) << "an engraver of brand 0x8";
    EXPECT_EQ(Listed("Basic"), nullptr) << "a firmware answer without A3, A4 or BASIC";
}

// The type filter works on the translated number in the line, not on ListType. The default models
// give one line each for the types 3, 8 and 6, and two with the parallel printer's 3.
TEST_F(DeviceListTest, FiltersAndBufferSizes) {
    PlotSim::PlotterModel desk, engraver, tagger;
    engraver.Id.SerialNumber = "KE0042";
    tagger.Id.SerialNumber = "LM7";
    bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", desk));
    bus.Add(UsbPrinter("Quillen", "KE300 A4 II", "1-5", "KE0042", engraver));
    bus.Add(UsbPrinter("Lindmark", "LM Tagger A4", "1-6", "LM7", tagger));
    ASSERT_EQ(EnumerateDevices(), 4);
    const std::string lpt = "0;Plotter LPT;;3;0;1\n";
    const std::string desks = "1;Desk Plotter;QS20419;3;1;1\n";
    const std::string engravers = "2;Engraver;KE0042;8;2;1\n";
    const std::string taggers = "3;Tagger;LM7;6;1;8\n";
    int32_t result = 0;
    EXPECT_EQ(Format(-1, -1, -1, result), lpt + desks + engravers + taggers);
    EXPECT_EQ(result, 4);
    // 60 and 30 are group filters: 60 takes in the types 6 and 8, 30 takes in type 3. A plain type
    // such as 8 matches just itself.
    EXPECT_EQ(Format(60, -1, -1, result), engravers + taggers);
    EXPECT_EQ(Format(30, -1, -1, result), lpt + desks);
    EXPECT_EQ(Format(8, -1, -1, result), engravers);
    // None of these is a type in this list. 1 and 5 are ListType values of listed devices, which
    // shows that the filter does not look at the untranslated number.
    for (const int16_t type : {0, 1, 2, 4, 5, 10, 11, 12, -2}) {
        EXPECT_EQ(Format(type, -1, -1, result), "") << type;
        EXPECT_EQ(result, 0) << type;
    }
    // The brand mask is tested bit by bit: 0 matches nothing, and 5 has bit 1 in common with the
    // first three devices but no bit of the tagger's 8.
    EXPECT_EQ(Format(-1, -1, 0, result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Format(-1, -1, 5, result), lpt + desks + engravers);
    EXPECT_EQ(Format(-1, -1, 8, result), taggers);

    const auto total = static_cast<int32_t>((lpt + desks + engravers + taggers).size());
    // Room for two lines and the terminating zero. Lines are written whole or not at all, so the
    // text ends cleanly after the second.
    EXPECT_EQ(Format(-1, -1, -1, result, static_cast<int32_t>((lpt + desks).size() + 1)), lpt + desks);
    EXPECT_EQ(result, -total) << "minus the total of all matching lines";
    // `total` bytes would hold the characters but not the zero, so the last line is dropped and
    // the result is negative; one byte more, as below, is enough.
    EXPECT_EQ(Format(-1, -1, -1, result, total), lpt + desks + engravers);
    EXPECT_EQ(result, -total) << "no room for the terminating zero";
    Format(-1, -1, -1, result, total + 1);
    EXPECT_EQ(result, 4);
    // A null buffer of size 0 is a way to ask for the length: a caller allocates the returned
    // amount, made positive, plus one.
    EXPECT_EQ(FormatDeviceList(0xFFFF, -1, -1, nullptr, 0), -total);
}

// The update-mode entry is printed as type 0, which the group filter 60 leaves out and -1 lets
// through. The other line still begins with 1 when it stands alone: the number is the position in
// the table, not the count of lines printed.
TEST_F(DeviceListTest, UpdateModeDevicesListOnlyWithEveryType) {
    ChannelTest::SetDeviceList({ChannelTest::Entry("KP5BS update mode", "", PortKindUsbLibrary, 99),
                                ChannelTest::Entry("KP100 A4", "", PortKindUsbLibrary, 4)});
    int32_t result = 0;
    EXPECT_EQ(Format(60, -1, -1, result), "1;KP100 A4;;7;0;0\n");
    EXPECT_EQ(Format(-1, -1, -1, result), "0;KP5BS update mode;;0;0;0\n1;KP100 A4;;7;0;0\n");
}

// Names are copied as data, so percent signs have no effect. A semicolon is not escaped either,
// and a reader of the line sees one separator more.
TEST_F(DeviceListTest, TextsGoOutAsTheyAreWithoutFormatting) {
    ChannelTest::SetDeviceList({ChannelTest::Entry("%s%n%d;x", "", PortKindUsbLibrary, 1)});
    int32_t result = 0;
    EXPECT_EQ(Format(-1, -1, -1, result), "0;%s%n%d;x;;3;0;0\n");
}

TEST_F(DeviceListTest, CupsQueuesFindTheirUsbPrinterBySerialNumberOrModel) {
    // This source replaces the fixture's printers, so no parallel printer is counted. A serial
    // number in the address has to match: "NOPE" finds nothing although a KP500 A3 is attached.
    // Without one the model decides, after %20 is turned back into a blank. The ipp queue names no
    // USB device and is left out.
    DeviceListing::SetPrinterSource(+[]() {
        return std::vector<DeviceListing::SystemPrinter>{
            {"Queue Engraver", "usb://Quillen/KE300%20A4%20II?serial=KE0042&interface=0"},
            {"Queue Desk", "usb://Quillen/KP500%20A3"},
            {"Queue Elsewhere", "ipp://print.example/printers/plotter"},
            {"Queue Missing", "usb://Quillen/KP500%20A3?serial=NOPE"},
        };
    });
    PlotSim::PlotterModel desk, engraver;
    bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", desk));
    bus.Add(UsbPrinter("Quillen", "KE300 A4 II", "1-5", "KE0042", engraver));
    EXPECT_EQ(EnumerateDevices(), 2);
    ASSERT_NE(Listed("Queue Engraver"), nullptr);
    EXPECT_EQ(TextOf(Listed("Queue Engraver")->UsbInstanceKey), "KE0042");
    ASSERT_NE(Listed("Queue Desk"), nullptr);
    EXPECT_EQ(TextOf(Listed("Queue Desk")->UsbInstanceKey), "1-2.3");
}

// Other state refers to devices by position, so a rebuild has to move those positions along with
// their devices. Here the list starts as parallel printer, desk plotter, engraver; once the desk
// plotter is gone, the engraver moves from 2 to 1, and both the library's index and channel 4 must
// follow it.
TEST_F(DeviceListTest, PositionsFollowTheDevicesAfterARebuild) {
    PlotSim::PlotterModel desk, engraver;
    engraver.Id.SerialNumber = "KE0042";
    PlotSim::SimUsbDevice& deskDevice = bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", desk));
    bus.Add(UsbPrinter("Quillen", "KE300 A4 II", "1-5", "KE0042", engraver));
    ASSERT_EQ(EnumerateDevices(), 3);
    Library().CurrentDeviceIndex = 2; // the engraver
    Channels::Table()[4].DeviceListIndex = 2;
    Channels::Table()[5].DeviceListIndex = 1; // the desk plotter

    deskDevice.Attached = false;
    ASSERT_EQ(EnumerateDevices(), 2);
    EXPECT_EQ(TextOf(DeviceList().Entries[1].PrinterName), "Engraver");
    EXPECT_EQ(Library().CurrentDeviceIndex, 1);
    EXPECT_EQ(Channels::Table()[4].DeviceListIndex, 1);
    EXPECT_EQ(Channels::Table()[5].DeviceListIndex, DeviceListSize) << "vanished: addresses no device";

    Library().CurrentDeviceIndex = 0;
    // The replacement only empties the table. EnumerateDevices still adjusts the positions around
    // it, and the library's current device becomes -1, unlike a channel, which gets
    // DeviceListSize.
    SetDeviceEnumerator(+[]() -> int32_t {
        DeviceList() = DeviceListTable{};
        return 0;
    });
    EnumerateDevices();
    EXPECT_EQ(Library().CurrentDeviceIndex, -1);
}

// While the kernel's printer driver or the spooler holds a listed printer, its id still comes from
// the kernel: the refresh keeps its entry as it was and its channel with the running job, and a
// command on it answers Busy.
TEST_F(DeviceListTest, ABusyPrinterKeepsItsEntryAndItsChannel) {
    PlotSim::PlotterModel desk;
    PlotSim::SimUsbDevice& device = bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", desk));
    ASSERT_EQ(EnumerateDevices(), 2);
    // A copy, not a pointer, since the refresh below rebuilds the entry in place.
    const PlotterListEntry before = *Listed("Desk Plotter");
    SpoolTest::TempFolder folder;
    Spool::FileSinkSpooler sink(folder.Path());
    // The spooler has to be set before OpenPlotter, so that the channel and its job go to the
    // folder and not to a real queue.
    Spool::SetCurrent(&sink);
    // OpenPlotter takes the position in the table as its number, here found as the distance from
    // the first entry. Type -1 and kind 0 leave both to the listed entry.
    int32_t type = -1, kind = 0,
            number = static_cast<int32_t>(Listed("Desk Plotter") - DeviceList().Entries.data());
    ASSERT_EQ(OpenPlotter(type, kind, number), 0);
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    const PlotChannel channel = Channels::CurrentChannel();

    // From here on the interface cannot be claimed, so what the entry keeps cannot come from new
    // answers of the device.
    device.ClaimedElsewhere = true;
    ASSERT_EQ(EnumerateDevices(), 2);
    // Closes channels whose device has left the list. This one is still listed, so its handle and
    // job number have to survive the call.
    Channels::CloseVanishedChannels();
    const PlotterListEntry* kept = Listed("Desk Plotter");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SameDevice(*kept, before));
    EXPECT_EQ(kept->ListType, before.ListType);
    EXPECT_EQ(kept->ToolKind, before.ToolKind);
    EXPECT_EQ(Channels::CurrentChannel().Handle, channel.Handle);
    EXPECT_EQ(Channels::CurrentChannel().Job, channel.Job);
    std::string data;
    EXPECT_EQ(RunDeviceCommand(*kept, CommandFirmware, data), UsbPrint::UsbResult::Busy);
    // The sink is a local object, so the global spooler pointer is cleared before it goes out of
    // scope.
    Spool::SetCurrent(nullptr);
}

} // namespace
