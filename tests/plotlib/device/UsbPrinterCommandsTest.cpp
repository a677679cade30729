// The device commands of USB printer-class devices on simulated devices of both generations.

#include "plotlib/device/UsbPrinterCommands.h"

#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/DeviceListing.h"
#include "tests/plotlib/device/SimDeviceSupport.h"

#include <chrono>

namespace {

using SimDevice::UsbPrinter;

// The tests change faults on the two models after the listing, so one fixture serves both working
// and failing devices. Device numbers are positions in the list made by ListBoth, which must run
// before a command is sent.
class UsbPrinterCommands : public SimDevice::DeviceTest {
protected:
    // Lists the desk plotter (generation 0, "Desk Plotter" at 1-2.3) and the engraver (generation 1);
    // the traffic of the listing is forgotten.
    void ListBoth() {
        engraver.Id.SerialNumber = "KE0042";
        desk = &bus.Add(UsbPrinter("Quillen", "KP500 A3", "1-2.3", "", deskModel));
        generation1 = &bus.Add(UsbPrinter("Quillen", "KE300 A4 II", "1-5", "KE0042", engraver));
        // Three entries for two USB devices: entry 0 is a parallel printer, which puts the desk
        // plotter at 1 and the engraver at 2.
        ASSERT_EQ(EnumerateDevices(), 3);
        // The tests compare exact numbers of writes and requests, which the listing's own queries
        // would spoil.
        for (PlotSim::SimUsbDevice* device : {desk, generation1}) {
            device->BulkWrites.clear();
            device->VendorGets.clear();
            device->PortStatusRequests = 0;
        }
    }

    PlotSim::PlotterModel deskModel, engraver;
    PlotSim::SimUsbDevice* desk = nullptr;
    PlotSim::SimUsbDevice* generation1 = nullptr;
    static constexpr int16_t Desk = 1;
    static constexpr int16_t Engraver = 2;
};

TEST(DeviceCommandTables, EveryRowSitsAtItsIndex) {
    for (const uint16_t generation : {0, 1}) {
        const DeviceCommandTable& table = DeviceCommandsOf(generation);
        EXPECT_EQ(FindDeviceCommand(table, CommandQueryOnline), 14);
        // A command number without a row gives -1, while a known one gives the index of its row.
        EXPECT_EQ(FindDeviceCommand(table, 15), -1);
        EXPECT_EQ(table[CommandPlateType].Name, "Plat  Type");
    }
    // The explicit length keeps the NUL as the third byte; a view made from the bare literal would
    // end after "S:".
    EXPECT_EQ(DeviceCommandsOf(1)[CommandGetSerialNumber].Command, std::string_view("S:\0", 3));
}

TEST_F(UsbPrinterCommands, QueryOnlineSendsNothingOverThePipes) {
    ListBoth();
    std::string data = "kept";
    EXPECT_TRUE(ExecuteDeviceCommand(Desk, CommandQueryOnline, data));
    EXPECT_EQ(data, "kept");
    EXPECT_TRUE(desk->BulkWrites.empty());
    // The online state comes from a single port status request, so the query leaves both the bulk
    // pipe and the caller's string untouched.
    EXPECT_EQ(desk->PortStatusRequests, 1u);
}

TEST_F(UsbPrinterCommands, SetSerialNumberSendsAtMost49Bytes) {
    ListBoth();
    const std::string serial(60, '7');
    for (const int16_t device : {Desk, Engraver}) {
        // Each device gets a fresh copy, since the command takes the string by reference and may
        // change it.
        std::string data = serial;
        EXPECT_TRUE(ExecuteDeviceCommand(device, CommandSetSerialNumber, data));
    }
    for (PlotSim::SimUsbDevice* device : {desk, generation1}) {
        ASSERT_EQ(device->BulkWrites.size(), 1u);
        // The prefix of ESC, '.' and 'S' counts towards the limit: 3 + 46 = 49 bytes, so 14 of the
        // 60 digits are dropped.
        EXPECT_EQ(device->BulkWrites[0], "\x1b.S" + serial.substr(0, 46));
    }
}

TEST_F(UsbPrinterCommands, Generation1FirmwareIsAVendorGetOfItsThreeBytes) {
    ListBoth();
    std::string data;
    ASSERT_TRUE(ExecuteDeviceCommand(Engraver, CommandFirmware, data));
    EXPECT_EQ(data, "1.0.1.5 A3\r");
    ASSERT_EQ(generation1->VendorGets.size(), 1u);
    EXPECT_EQ(generation1->VendorGets[0].Request, '6');
    EXPECT_EQ(generation1->VendorGets[0].Value, 0);
    // The request names the interface the device was listed with, and the answer comes back with
    // its closing CR still in place.
    EXPECT_EQ(generation1->VendorGets[0].Index, generation1->Info.Interface);
    std::string reset = "x";
    ASSERT_TRUE(ExecuteDeviceCommand(Engraver, CommandReset, reset));
    EXPECT_EQ(engraver.ResetCount(), 1u);
}

TEST_F(UsbPrinterCommands, ShortAnswerFailsAndKeepsTheData) {
    ListBoth();
    deskModel.Id.Firmware = std::string(11, 'F'); // 12 bytes with its CR, 6 of them arrive
    deskModel.ActiveFault = PlotSim::Fault::ShortAnswer;
    std::string data = "old";
    EXPECT_FALSE(ExecuteDeviceCommand(Desk, CommandFirmware, data));
    EXPECT_EQ(data, "old");
}

TEST_F(UsbPrinterCommands, DrainReadsStaleAnswersAndStops) {
    ListBoth();
    // Each answer starts with its length in four bytes, low byte first: 6 for "KP500" and its CR,
    // 2 for "0" and its CR. The second literal is split because "\0" followed by the digit 0 would
    // be read as one octal escape and lose a byte.
    desk->BulkIn = {std::string("\x06\0\0\0KP500\r", 10), std::string("\x02\0\0\0"
                                                                      "0\r",
                                                                      6)};
    DrainDeviceAnswers(Desk);
    EXPECT_TRUE(desk->BulkIn.empty());
    EXPECT_EQ(desk->BulkWrites.size(), 3u) << "two answers read, the third dummy command gets none";
    DrainDeviceAnswers(Engraver);
    EXPECT_TRUE(generation1->VendorGets.empty()) << "generation 1 keeps no answers";
}

TEST_F(UsbPrinterCommands, DrainIsBoundedOnADeviceThatAlwaysAnswers) {
    ListBoth();
    // The queue holds five answers more than the limit, so stopping at the limit can be told from
    // running out of answers.
    for (uint32_t i = 0; i < MaxDrainedAnswers + 5; ++i) {
        desk->BulkIn.push_back(std::string("\x02\0\0\0"
                                           "0\r",
                                           6));
    }
    DrainDeviceAnswers(Desk);
    EXPECT_EQ(desk->BulkWrites.size(), MaxDrainedAnswers);
}

TEST_F(UsbPrinterCommands, UnpluggedBusyOrUnknownDevicesFail) {
    ListBoth();
    std::string data;
    generation1->ClaimedElsewhere = true;
    EXPECT_FALSE(ExecuteDeviceCommand(Engraver, CommandStatus, data));
    desk->Attached = false;
    // Every command of the table is tried, so one that needs no bulk transfer, such as the online
    // query, must notice the unplugged device too.
    for (uint32_t command = 0; command < DeviceCommandCount; ++command) {
        EXPECT_FALSE(ExecuteDeviceCommand(Desk, command, data)) << command;
    }
    EXPECT_FALSE(ExecuteDeviceCommand(Engraver + 1, CommandStatus, data)) << "past the list";
    EXPECT_FALSE(ExecuteDeviceCommand(0, CommandStatus, data)) << "a parallel printer";
    // A claim left open on a failing path would show here as a difference between the two
    // counters.
    EXPECT_EQ(desk->Claims, desk->Releases);
}

TEST_F(UsbPrinterCommands, ADeviceThatStopsAnsweringFailsWithinItsTimeOut) {
    ListBoth();
    deskModel.ActiveFault = PlotSim::Fault::NoAnswer;
    engraver.ActiveFault = PlotSim::Fault::NoAnswer;
    // The two generations wait in different places, the desk plotter on its bulk pipe and the
    // engraver on a vendor request, so both are timed.
    for (const int16_t device : {Desk, Engraver}) {
        std::string data;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ExecuteDeviceCommand(device, CommandFirmware, data));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
}

// An answer that trickles in a byte at a time, each byte well within one read's time-out: the
// reads after the first share one time-out, so the command fails within two and not one per byte.
TEST_F(UsbPrinterCommands, ATricklingAnswerFailsWithinTwoTimeOuts) {
    ListBoth();
    // The firmware answer has 11 bytes with its CR, so at 300 ms a byte it would need about 3.3
    // seconds, although no single read waits long.
    desk->BulkInPiece = 1;
    desk->BulkInDelay = std::chrono::milliseconds(300);
    std::string data;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ExecuteDeviceCommand(Desk, CommandFirmware, data));
    // The extra 300 ms leave room for one more delayed piece after the two time-outs.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(2 * DeviceCommandTimeoutMs + 300));
    EXPECT_EQ(desk->Claims, desk->Releases);

    desk->BulkIn.clear(); // what the failed command left unread
    desk->BulkInStarted = false;
    desk->BulkInDelay = std::chrono::milliseconds(0);
    // The answer still comes one byte at a time; only the delay is gone. This shows that time, not
    // the number of pieces, made the first command fail, and that the device stays usable
    // afterwards.
    EXPECT_TRUE(ExecuteDeviceCommand(Desk, CommandFirmware, data)) << "a quick trickle is read whole";
    EXPECT_EQ(data, "1.0.1.5 A3\r");
}

} // namespace
