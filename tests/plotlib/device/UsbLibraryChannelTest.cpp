// The USB-library channel driven as the plotter library drives it (channels, queries, the device
// list), against simulated devices of libquslink-sim.so.

#include "plotlib/device/UsbLibraryChannel.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceQueries.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PlotterSetup.h"
#include "plotlib/device/TempFiles.h"
#include "plotlib/device/UsbLibraryDevices.h"
#include "tests/plotlib/device/UsbLibraryTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

namespace {

using namespace UsbLibraryChannel;

// Adds to the simulated library a plotter opened through the device list, and helpers that pick
// this test's messages and files out of the device's record.
class UsbLibraryChannelTest : public UsbLibraryTest::SimulatedUsbLibrary {
protected:
    // The device on the bus, listed as the library lists it, and the plotter opened on its entry.
    void OpenPlotterOn(const std::string& lines) {
        Devices({lines});
        // Entries from an earlier listing would otherwise stay in the table and break the count of
        // one.
        DeviceList() = DeviceListTable{};
        ListUsbLibraryDevices();
        ASSERT_EQ(DeviceList().DeviceCount, 1);
        int32_t deviceType = -1;
        int32_t portKind = 0;
        int32_t portNumber = 0;
        ASSERT_EQ(OpenPlotter(deviceType, portKind, portNumber), 0);
        EXPECT_EQ(deviceType, 3);
        EXPECT_EQ(portKind, PortKindUsbLibrary);
        // Listing and opening ask the device questions of their own, so their number is kept to
        // leave them out later.
        openedAfter = Messages().size();
    }
    // The messages the device received after the plotter was opened on it.
    std::vector<std::string> MessagesSinceOpened() const {
        const std::vector<std::string> all = Messages();
        // The minimum keeps the start inside the vector should the record now hold fewer messages
        // than at opening.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(openedAfter, all.size())), all.end()};
    }

    std::size_t openedAfter = 0;

    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const UsbLibraryTest::SimEvent& event : Events()) {
            if (event.Kind == "file") {
                // The name is the last word of the event's fields. Without a space rfind gives
                // npos, and npos + 1 wraps to 0, which takes the whole text.
                names.push_back(event.Fields.substr(event.Fields.rfind(' ') + 1));
            }
        }
        return names;
    }
};

// The writes of a job gather in one temporary file; the device gets nothing until EndPlotJob sends
// that file, deletes it, waits once and closes the device.
TEST_F(UsbLibraryChannelTest, SendsAJobOfThreeWritesAsOneFileWhenItEnds) {
    OpenPlotterOn("");
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    for (const char* text : {"IN;", "PU0,0;", "PD10,10;"}) {
        ASSERT_TRUE(Channels::WriteOutputBuffer(text));
    }
    EXPECT_TRUE(ReceivedFiles().empty());
    EXPECT_EQ(TempFilesLeft(), 1u);
    EXPECT_EQ(Channels::EndPlotJob(), 0);

    EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{"IN;PU0,0;PD10,10;"});
    ASSERT_EQ(SentNames().size(), 1u);
    // The name sent is that of the temporary file, with six random characters, so only its pattern
    // can be checked.
    EXPECT_TRUE(std::regex_match(SentNames()[0], std::regex("~ukp[A-Za-z0-9]{6}\\.tmp")));
    EXPECT_EQ(TempFilesLeft(), 0u);
    EXPECT_EQ(clock.Sleeps, std::vector<uint32_t>{TransferWaitMs});
    EXPECT_FALSE(IsUsbLibraryDeviceOpen());
}

// The job's bytes count as unsent until its transfer, and as taken once the device took it: an open
// device switched off takes no transfer, the job's end fails, and nothing is received or counted;
// switched on again, the next job reaches it.
TEST_F(UsbLibraryChannelTest, AJobIsUnsentUntilItsTransferAndADeviceSwitchedOffTakesNone) {
    // The count runs on across jobs, so the test compares against its value at the start instead
    // of expecting absolute numbers.
    const uint64_t taken = Channels::TakenJobBytes();
    OpenPlotterOn("");
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    ASSERT_TRUE(Channels::WriteOutputBuffer("IN;PD;"));
    EXPECT_EQ(Channels::UnsentJobBytes(), 6u);
    EXPECT_EQ(Channels::TakenJobBytes(), taken);
    // Changing the control lines under the open device makes the transfer itself fail, not the
    // start of the job. The six bytes of "IN;PD;" are then neither received nor added to the taken
    // count, and the temporary file is still removed.
    Devices({"power=off"});
    EXPECT_EQ(Channels::EndPlotJob(), -4);
    EXPECT_TRUE(ReceivedFiles().empty());
    EXPECT_EQ(TempFilesLeft(), 0u);
    EXPECT_EQ(Channels::TakenJobBytes(), taken);

    Devices({"power=on"});
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    ASSERT_TRUE(Channels::WriteOutputBuffer("PU;"));
    EXPECT_EQ(Channels::EndPlotJob(), 0);
    EXPECT_EQ(Channels::UnsentJobBytes(), 0u);
    EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{"PU;"});
    // Only the three bytes of "PU;" are added; the six of the failed job never are.
    EXPECT_EQ(Channels::TakenJobBytes(), taken + 3);
}

TEST_F(UsbLibraryChannelTest, AbortSendsTheAbortRequestAndNoFile) {
    OpenPlotterOn("");
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    ASSERT_TRUE(Channels::WriteOutputBuffer("IN;PU0,0;"));
    EXPECT_EQ(Channels::AbortPlotJob(), 0);

    EXPECT_TRUE(ReceivedFiles().empty());
    // The abort request is type 06, length 1 and a space. The questions asked at opening are left
    // out by MessagesSinceOpened.
    EXPECT_EQ(MessagesSinceOpened(), std::vector<std::string>{"060120"});
    EXPECT_EQ(TempFilesLeft(), 0u);
    EXPECT_FALSE(IsUsbLibraryDeviceOpen());
}

TEST_F(UsbLibraryChannelTest, AJobThatWouldFillTheDiskIsRefusedAndItsFileDeleted) {
    OpenPlotterOn("");
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    ASSERT_TRUE(Channels::WriteOutputBuffer("IN;PU0,0;"));
    // Leaves room for 100 bytes above the required reserve, so the 200000 bytes below are refused
    // with -3. The small write before has already created the job's file, which gives the refusal
    // something to delete.
    TempFiles::Testing::SetFreeBytes(TempFiles::MinFreeBytes + 100);
    EXPECT_EQ(WriteUsbTempFile(std::string(200000, ';')), -3);
    // Ends the pretended disk space, which is set outside the fixture and would otherwise reach
    // later tests.
    TempFiles::Testing::SetFreeBytes(std::nullopt);
    Channels::AbortPlotJob();

    EXPECT_TRUE(ReceivedFiles().empty());
    EXPECT_EQ(TempFilesLeft(), 0u);
}

// A file is removed when its name fits, its age is past the limit and no running job uses it. Each
// of the three files here and the job's own one differs from that rule in at most one point.
TEST_F(UsbLibraryChannelTest, JobFilesOfEndedRunsAreDeletedAndThoseInUseKept) {
    const std::optional<std::filesystem::path> tmp = TempFiles::UserTempFolder();
    ASSERT_TRUE(tmp);
    // Ten seconds beyond the limit, so the files clearly count as stale.
    const auto old = std::filesystem::file_time_type::clock::now() -
                     std::chrono::seconds(TempFiles::StaleAfterSeconds + 10);
    const std::filesystem::path ended = *tmp / "~ukpAbC123.tmp";
    const std::filesystem::path young = *tmp / "~ukpXyZ789.tmp";
    const std::filesystem::path other = *tmp / "notes.tmp";
    for (const auto& path : {ended, young, other}) {
        std::ofstream(path) << "IN;";
    }
    // The times are set after writing, since writing would renew them.
    std::filesystem::last_write_time(ended, old);
    std::filesystem::last_write_time(other, old);
    OpenPlotterOn("");
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    ASSERT_TRUE(Channels::WriteOutputBuffer("IN;PU0,0;"));
    // The running job's file has a random name, so it is found as the one that is not among the
    // three made above. Making it old as well leaves its use by the job as the sole reason to keep
    // it.
    for (const auto& entry : std::filesystem::directory_iterator(*tmp)) {
        if (entry.path() != ended && entry.path() != young && entry.path() != other) {
            std::filesystem::last_write_time(entry.path(), old);
        }
    }

    // The result of 1 also shows that starting the job had not already removed the old file.
    EXPECT_EQ(RemoveStaleUsbTempFiles(), 1);
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(young));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(Channels::EndPlotJob(), 0);
    EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{"IN;PU0,0;"});
}

// Output still waiting in the temporary file belongs to the device that was selected when it was
// written, so a change of selection must send it first and then close that device. The next
// request opens the new device by itself.
TEST_F(UsbLibraryChannelTest, SelectingAnotherDeviceSendsPendingOutputToTheOldOne) {
    Devices({"serial=A", "serial=B"});
    SelectUsbLibraryDevice(0);
    ASSERT_EQ(OpenUsbLibraryDevice(), 0);
    ASSERT_EQ(WriteUsbTempFile("for device 0"), 0);
    SelectUsbLibraryDevice(1);

    EXPECT_EQ(ReceivedFiles(0), std::vector<std::string>{"for device 0"});
    EXPECT_TRUE(ReceivedFiles(1).empty());
    EXPECT_FALSE(IsUsbLibraryDeviceOpen());
    ASSERT_EQ(SendUsbLibraryString("\x1b.K:"), 0);
    EXPECT_EQ(Messages(1), std::vector<std::string>{"07041b2e4b3a"});
    EXPECT_EQ(TempFilesLeft(), 0u);
}

TEST_F(UsbLibraryChannelTest, ReturnsTheSentLengthOfAnAnswerCutAtItsCarriageReturn) {
    struct Case {
        const char* Lines;
        uint32_t Size;
        int32_t Result;
        const char* Answer;
    };
    const Case cases[] = {
        {"firmware=1.0.1.5 A3\rTAIL", 100, 16, "1.0.1.5 A3"},
        {"firmware=1.0.1.5 A3\rTAIL", 5, 4, "1.0."},
        {"firmware=1.0.1.5 A3", 1, 0, ""},
        {"answer-length=301", 100, -4, ""},
        {"answer-length=300", 301, 300, "1.0.1.5 A3"},
        {"fault=no-answer", 100, -4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines);
        // An open device would go on serving the queries, so it is closed before the next case's
        // device takes the bus.
        CloseUsbLibraryDevice();
        Devices({c.Lines});
        // One byte more than the size passed on, still 'x' afterwards if the query keeps to its
        // limit.
        std::vector<char> answer(c.Size + 1, 'x');
        EXPECT_EQ(QueryDeviceUsbLibrary("6", answer.data(), c.Size), c.Result);
        EXPECT_STREQ(answer.data(), c.Answer);
        EXPECT_EQ(answer[c.Size], 'x');
    }
}

TEST_F(UsbLibraryChannelTest, AnswersQueriesOfTheChannel) {
    OpenPlotterOn("firmware=1.0.1.5 A3");
    char answer[DeviceQueries::AnswerBufferSize] = {};
    EXPECT_EQ(DeviceQueries::GetPlotterFirmwareVersion(answer), 10);
    EXPECT_STREQ(answer, "1.0.1.5 A3");
}

// The query exports end the answer at its CR: its length counts no more, and the tool check reads
// the version's numbers from that text alone ("1.12", not "1.12 A3\r0.0.0.0" with three dots).
TEST_F(UsbLibraryChannelTest, QueriesStopAtTheAnswersCarriageReturn) {
    OpenPlotterOn("firmware=1.12 A3\r0.0.0.0\ntool=G2");
    char answer[DeviceQueries::AnswerBufferSize] = {};
    EXPECT_EQ(DeviceQueries::GetPlotterFirmwareVersion(answer), 7);
    EXPECT_STREQ(answer, "1.12 A3");
    // GetToolinfo returns 0 on success and not the length of the text, unlike the firmware query
    // above.
    EXPECT_EQ(DeviceQueries::GetToolinfo(answer), 0);
    EXPECT_STREQ(answer, "G2");
}

TEST_F(UsbLibraryChannelTest, FailsEveryOperationWithoutAMatchingDevice) {
    Devices({"vendor=0x1111"});
    EXPECT_EQ(CountUsbLibraryDevices(), 0);
    EXPECT_EQ(OpenUsbLibraryDevice(), -4);
    EXPECT_EQ(TransferUsbTempFile(), -4);
    EXPECT_EQ(SendUsbLibraryString("x"), -4);
    // Filled beforehand, so the empty text below proves that a failing query clears the caller's
    // buffer.
    char answer[10] = "x";
    EXPECT_EQ(QueryDeviceUsbLibrary("5", answer, sizeof answer), -4);
    EXPECT_STREQ(answer, "");
    EXPECT_EQ(AbortUsbLibraryOutput(), -4);

    Devices({});
    EXPECT_EQ(CountUsbLibraryDevices(), 0);
    // Empty control lines stand for a matching device, so two of these three count.
    Devices({"vendor=0x1111", "", ""});
    EXPECT_EQ(CountUsbLibraryDevices(), 2);
}

// Devices that do not match are skipped in the numbering: A on bus position 1 is device 0 and B on
// bus position 3 is device 1, so the message must turn up at 3.
TEST_F(UsbLibraryChannelTest, CountsOnlyThePositionsOfMatchingDevices) {
    Devices({"vendor=0x1111", "serial=A", "product=0x9999", "serial=B"});
    SelectUsbLibraryDevice(1);
    ASSERT_EQ(OpenUsbLibraryDevice(), 0);
    ASSERT_EQ(SendUsbLibraryString("x"), 0);
    EXPECT_EQ(Messages(3), std::vector<std::string>{"070178"});
    EXPECT_TRUE(Messages(1).empty());
}

// The devices of a try: a pen plotter and an engraver, each with its serial number.
const std::string ListedPlotter = "firmware=1.0.1.5 A3\ntool=P1\nserial=P0001";
const std::string ListedEngraver = "firmware=3.0.1.5 KEC300\ntool=G1\nserial=E0001";
// What a device is asked when the channel opens it, to find that it is the listed one.
const std::vector<std::string> WhatItIs = {"030135", "030136", "030141", "0302533a"};

// The plotter's entry opened when a device leaves the bus (the one behind it moves up to its
// position) or another device takes its place: the job and the query fail with -4 and the device
// now at the position is only asked what it is, never sent the job; back on the bus, the entry
// opens the plotter again.
// The check that a device answers as its entry is the listing's; while it is not installed the
// channel opens no listed device, and nothing reaches one.
TEST_F(UsbLibraryChannelTest, WithoutTheListingsCheckNoListedDeviceIsOpened) {
    Devices({ListedPlotter});
    DeviceList() = DeviceListTable{};
    ListUsbLibraryDevices();
    ASSERT_EQ(DeviceList().DeviceCount, 1);
    SetListedDeviceCheck(nullptr);
    // The listing has already asked its questions, so a comparison with this number shows whether
    // the refused opening sent more.
    const std::size_t askedByTheListing = Messages(0).size();
    int32_t deviceType = -1, portKind = 0, portNumber = 0;
    EXPECT_NE(OpenPlotter(deviceType, portKind, portNumber), 0);
    EXPECT_EQ(Channels::StartPlotJob(1), -4);
    EXPECT_TRUE(ReceivedFiles(0).empty());
    EXPECT_EQ(Messages(0).size(), askedByTheListing) << "nothing sent, not even a question";
}

// In the first case the control file keeps the plotter at index 0 but switched off, so the
// engraver at index 1 moves to the first position. In the second, another plotter with the same
// firmware and tool stands there, and just its serial number tells it apart.
TEST_F(UsbLibraryChannelTest, AnEntryWhoseDeviceLeftOrWasReplacedAtItsPositionIsRefused) {
    const struct {
        const char* What;
        std::vector<std::string> Bus;
        std::size_t AtThePosition; // the device the control file now has at the plotter's position
    } changes[] = {
        {"switched off", {ListedPlotter + "\npower=off", ListedEngraver}, 1},
        {"replaced", {"firmware=1.0.1.5 A3\ntool=P1\nserial=P0002", ListedEngraver}, 0},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.What);
        Devices({ListedPlotter, ListedEngraver});
        DeviceList() = DeviceListTable{};
        ListUsbLibraryDevices();
        ASSERT_EQ(DeviceList().DeviceCount, 2);
        int32_t deviceType = -1, portKind = 0, portNumber = 0;
        ASSERT_EQ(OpenPlotter(deviceType, portKind, portNumber), 0);
        // Ends the opened channel so that StartPlotJob has to open the device again and meets the
        // changed bus.
        ASSERT_EQ(Channels::EndPlotJob(), 0);
        // Removes the questions of the listing and the first opening, so that what is recorded
        // from here on comes from the refused attempts.
        std::filesystem::remove_all(folder / "record");

        Devices(change.Bus);
        EXPECT_EQ(Channels::StartPlotJob(1), -4);
        char answer[DeviceQueries::AnswerBufferSize] = {};
        EXPECT_EQ(DeviceQueries::GetPlotterFixtures(answer), -4);
        for (std::size_t device : {0u, 1u}) {
            EXPECT_TRUE(ReceivedFiles(device).empty()) << device;
            const std::vector<std::string> asked = Messages(device);
            // Each attempt to open asks the same four questions from the start, so message 4 must
            // again be the first of them. Anything else in the record would be an operation sent
            // to the wrong device.
            for (std::size_t i = 0; i < asked.size(); ++i)
                EXPECT_EQ(asked[i], WhatItIs[i % WhatItIs.size()]) << device << " message " << i;
            // The device now at the position must have been asked, and the other one must have
            // been left alone entirely.
            EXPECT_EQ(asked.empty(), device != change.AtThePosition) << device;
        }

        Devices({ListedPlotter, ListedEngraver});
        ASSERT_EQ(Channels::StartPlotJob(1), 0);
        ASSERT_TRUE(Channels::WriteOutputBuffer("IN;PD;"));
        EXPECT_EQ(Channels::EndPlotJob(), 0);
        EXPECT_EQ(ReceivedFiles(0), std::vector<std::string>{"IN;PD;"});
        EXPECT_TRUE(ReceivedFiles(1).empty());
        // Brings the device layer back to its start, installs the USB library's part again and
        // drops the record, so the second change does not build on the first.
        ChannelTest::ResetDeviceLayer();
        UsbLibraryDevices::InstallUsbLibraryDevices();
        std::filesystem::remove_all(folder / "record");
    }
}

// A device switched on before the plotter moves it up the bus: its entry's old position holds the
// engraver, which is refused; once the list is built again the channel finds the plotter by what
// it is, at its new position, and the job reaches it.
TEST_F(UsbLibraryChannelTest, AChannelFindsItsDeviceAtItsNewPositionWhenTheListIsBuiltAgain) {
    // Builds the list from the USB library alone, starting from an empty table. The plus sign
    // turns the lambda into the plain function pointer that the setter is given here.
    SetDeviceEnumerator(+[]() -> int32_t {
        DeviceList() = DeviceListTable{};
        ListUsbLibraryDevices();
        return DeviceList().DeviceCount;
    });
    // With the engraver off, the plotter is the first device on the bus and is listed at position
    // 0, although it stands second in the control file.
    Devices({ListedEngraver + "\npower=off", ListedPlotter});
    ASSERT_EQ(EnumerateDevices(), 1);
    int32_t deviceType = -1, portKind = 0, portNumber = 0;
    ASSERT_EQ(OpenPlotter(deviceType, portKind, portNumber), 0);
    ASSERT_EQ(Channels::EndPlotJob(), 0);

    Devices({ListedEngraver, ListedPlotter});
    // The list still says position 0, where the engraver now answers, so the job is refused until
    // the list is built again.
    EXPECT_EQ(Channels::StartPlotJob(1), -4) << "the engraver at the plotter's old position";
    ASSERT_EQ(EnumerateDevices(), 2);
    Channels::CloseVanishedChannels();
    // The channel has followed the plotter from position 0 to 1, so the next job needs no new
    // OpenPlotter.
    EXPECT_EQ(Library().CurrentDeviceIndex, 1);
    ASSERT_EQ(Channels::StartPlotJob(1), 0);
    ASSERT_TRUE(Channels::WriteOutputBuffer("IN;PD;"));
    EXPECT_EQ(Channels::EndPlotJob(), 0);
    EXPECT_EQ(ReceivedFiles(1), std::vector<std::string>{"IN;PD;"});
    EXPECT_TRUE(ReceivedFiles(0).empty());
    SetDeviceEnumerator(nullptr);
}

// One simulated device and the entry its answers should give; a null Name means that it must not
// be listed at all.
struct ListedDevice {
    const char* Lines;
    const char* Name;
    uint16_t ListType;
    uint16_t ToolKind;
    uint16_t BrandFlags;
};

// The base is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UsbLibraryDeviceList : public UsbLibraryTest::SimulatedUsbLibrary,
                             public testing::WithParamInterface<ListedDevice> {};

TEST_P(UsbLibraryDeviceList, ListsTheDeviceByItsAnswers) {
    const ListedDevice& expected = GetParam();
    Devices({expected.Lines});
    ListUsbLibraryDevices();
    const DeviceListTable& list = DeviceList();
    if (expected.Name == nullptr) {
        EXPECT_EQ(list.DeviceCount, 0);
        return;
    }
    ASSERT_EQ(list.DeviceCount, 1);
    const PlotterListEntry& entry = list.Entries[0];
    EXPECT_STREQ(entry.PrinterName, expected.Name);
    EXPECT_EQ(entry.ListType, expected.ListType);
    EXPECT_EQ(entry.ToolKind, expected.ToolKind);
    EXPECT_EQ(entry.BrandFlags, expected.BrandFlags);
    EXPECT_EQ(entry.PortKind, PortKindUsbLibrary);
    EXPECT_EQ(entry.PortNumber, 0);
    // Listing has to open the device to question it, and must close it again so that a channel can
    // open it later.
    EXPECT_FALSE(IsUsbLibraryDeviceOpen());
}

// The entry follows from the answers together: a KP500 whose firmware text says RM is listed as
// KP100, and a tool starting with G gives tool kind 2. OSTREL, KAVERN and LM-TAGR devices carry
// brand flags 2, 4 and 8, the others 1. The last three are left out: an unknown model, a KP500
// with the XL format and a device whose answer is too long.
INSTANTIATE_TEST_SUITE_P(
    Answers, UsbLibraryDeviceList,
    testing::Values(ListedDevice{"model=KP500\nfirmware=1.0.1.5 A3\ntool=P1", "KP500 A3", 1, 1, 0x1},
                    ListedDevice{"model=KP250\nfirmware=2.0.1\ntool=G1", "KP250 A4", 2, 2, 0x1},
                    ListedDevice{"model=KP500\nfirmware=1.3 RM A4", "KP100 A4", 4, 1, 0x1},
                    ListedDevice{"model=KP500\nfirmware=1.3 KEC300\ntool=G2", "KE300 A4", 5, 2, 0x1},
                    ListedDevice{"model=KP500\nfirmware=1.0.1 A3 OSTREL", "Ostrel OP A3", 1, 1, 0x2},
                    ListedDevice{"model=KP500\nfirmware=1.0.1 A3 KAVERN", "Kavern Marker A3", 1, 1, 0x4},
                    ListedDevice{"model=KP500\nfirmware=1.1P A3", "Ostrel OP A3", 1, 1, 0x2},
                    ListedDevice{"model=KP5BS\ntool=G1", "KP5BS update mode", 99, 2, 0x1},
                    ListedDevice{"model=LM-TAGR A4\nfirmware=1.0 A4", "LM-TAGR A4 A4", 2, 1, 0x8},
                    ListedDevice{"model=LM-TAGR XL\nfirmware=1.0 XL", "LM-TAGR XL", 3, 1, 0x8},
                    ListedDevice{"model=LM-TAGR 3\nfirmware=1.0 A3", "LM-TAGR 3 A3", 1, 1, 0x8},
                    ListedDevice{"model=XY100", nullptr, 0, 0, 0},
                    ListedDevice{"model=KP500\nfirmware=1.3 XL", nullptr, 0, 0, 0},
                    ListedDevice{"model=KP500\nanswer-length=301", nullptr, 0, 0, 0}));

// A and B differ only in their serial numbers and share one entry, the first one's. Port numbers
// still count B but skip the foreign vendor, so the tool=G1 device has 2 and the KP5BS has 3.
TEST_F(UsbLibraryChannelTest, ListsAlikeDevicesOnce) {
    Devices({"serial=A", "serial=B", "tool=G1", "vendor=0x1111", "model=KP5BS"});
    ListUsbLibraryDevices();
    const DeviceListTable& list = DeviceList();
    ASSERT_EQ(list.DeviceCount, 3);
    EXPECT_EQ(list.Entries[0].PortNumber, 0);
    EXPECT_EQ(list.Entries[1].PortNumber, 2);
    EXPECT_EQ(list.Entries[1].ToolKind, 2);
    EXPECT_EQ(list.Entries[2].PortNumber, 3);
    char text[512] = {};
    EXPECT_EQ(FormatDeviceList(0xFFFF, -1, -1, text, sizeof text), 3);
    EXPECT_STREQ(text, "0;KP500 A3;A;3;1;1\n1;KP500 A3;QS20419;3;2;1\n2;KP5BS update mode;QS20419;0;1;1\n");
    // The whole text needs 78 characters and a zero. The first two lines take 44 and would fit
    // into 60, but the result is 0 because the list is given complete or not at all.
    EXPECT_EQ(FormatDeviceList(60, -1, -1, text, sizeof text), 0);
}

// Building the list visits the devices on the bus in turn, so the channel's own choice has to be
// in force again afterwards: the string goes to device 1, and device 2 has nothing but the four
// listing questions.
TEST_F(UsbLibraryChannelTest, ListingKeepsTheChannelsDevice) {
    Devices({"serial=A", "serial=B", "tool=G1"});
    SelectUsbLibraryDevice(1);
    ListUsbLibraryDevices();
    ASSERT_EQ(SendUsbLibraryString("x"), 0);
    EXPECT_EQ(Messages(1).back(), "070178");
    EXPECT_EQ(Messages(2).size(), 4u); // the listing's model, firmware, tool and serial queries
}

} // namespace
