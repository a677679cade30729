// Firmware upload over each port kind but the USB access library's: to a file standing in for the
// parallel port's device, to the simulated USB printer, and over a serial port; what is refused,
// and that no temporary file remains.

#include "plotlib/device/FirmwareUpload.h"

#include "platform/spool/Spool.h"
#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/PortFile.h"
#include "plotlib/device/UsbPrinterDocuments.h"
#include "plotsim/core/SimSpooler.h"
#include "plotsim/core/SimUsbPrinter.h"
#include "tests/plotlib/device/ChannelTestSupport.h"
#include "tests/plotlib/device/FirmwareTestImages.h"
#include "tests/plotlib/device/SimDeviceSupport.h"
#include "tests/support/FifoFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <numeric>
#include <string>

namespace {

using FirmwareTest::ImageBytes;
using FirmwareTest::ReadFile;
using FirmwareTest::WriteFile;

// The resolver is installed as a plain function pointer and can carry no state, so the path it
// returns and the port number it was asked for live at file level.
std::filesystem::path portDevice;
int16_t resolvedPort = 0;

std::filesystem::path TestPortDevice(int16_t portNumber, bool) {
    resolvedPort = portNumber;
    return portDevice;
}

// The base fixture holds one valid program image on disk and, in transferForm, the bytes a port
// should receive for it. Tests that need a bad image overwrite the same file.
class FirmwareUploadTest : public testing::Test {
protected:
    void SetUp() override {
        ChannelTest::ResetDeviceLayer();
        SetDeviceClock(&clock);
        image = (scratch.Path() / "firmware.bin").string();
        data = std::string(65536, '\0');
        for (std::size_t i = 0; i < data.size(); ++i) {
            // 251 does not divide 65536 or any smaller power of two, so blocks of such sizes
            // differ from their neighbours and a lost, repeated or swapped one shows up in the
            // comparison.
            data[i] = static_cast<char>(i % 251);
        }
        WriteFile(image, ImageBytes("PROG V1", 65536, data));
        transferForm = "PROG V1 10000 3eb92e43 \r" + data; // the words of this data sum to 0x3eb92e43
    }
    // This runs while the fixture's members still exist, so the resolver and bus are withdrawn
    // before the objects behind them are destroyed.
    void TearDown() override {
        SetPortDeviceResolver(nullptr);
        UsbPrint::SetCurrentBus(nullptr);
        ChannelTest::ResetDeviceLayer();
    }

    // Slot 0 as a channel that an initialisation opened.
    PlotChannel& Channel(int16_t portKind, int16_t portNumber, uint16_t deviceListIndex = 0) {
        // The fields are filled in directly and no printer is opened, so tests that need a live
        // handle go through Channels::OpenChannel instead.
        PlotChannel& channel = Channels::Table()[0];
        channel.PortKind = portKind;
        channel.PortNumber = portNumber;
        channel.DeviceListIndex = deviceListIndex;
        std::strcpy(channel.PrinterName, "Plotter A3");
        Library().CurrentChannelIndex = 0;
        return channel;
    }

    FirmwareTest::ScratchFolder scratch;
    ChannelTest::RecordingClock clock;
    std::string image;
    std::string data;
    std::string transferForm;
};

// A serial channel still checks the image although it sends nothing: 16384 data bytes are needed
// for CONF, and 16383 give -2.
TEST_F(FirmwareUploadTest, SerialPortPreparesTheImageAndSendsNothing) {
    Channel(PortKindCom, 1);
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), 0);
    EXPECT_EQ(scratch.TempFilesLeft(), 0u);
    WriteFile(image, ImageBytes("CONF", 16384, std::string(16383, '\0')));
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -2);
}

TEST_F(FirmwareUploadTest, RefusalsOnEveryPath) {
    // This call has to stay ahead of the first Channel call, which would fill slot 0. The result
    // is -4 for the channel, where a bad or missing image gives -2.
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -4) << "a channel never opened";
    for (const int16_t kind : {PortKindCom, PortKindLpt, PortKindUsbPrinter}) {
        Channel(kind, 1);
        EXPECT_EQ(FirmwareUpload::UploadFirmware((scratch.Path() / "missing.bin").c_str()), -2) << kind;
        EXPECT_EQ(FirmwareUpload::UploadFirmware(nullptr), -2) << kind;
    }
    WriteFile(image, ImageBytes("PROG V1", 65536, std::string(65535, '\0')));
    for (const int16_t kind : {PortKindCom, PortKindLpt, PortKindUsbPrinter}) {
        Channel(kind, 1);
        EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -2) << "uneven data, port kind " << kind;
    }
    EXPECT_EQ(scratch.TempFilesLeft(), 0u);
}

// A blocking open of a FIFO waits for a writer, and /dev/zero never reaches an end, so the path
// has to be refused before it is read like an ordinary file. The time limit catches an upload that
// waits first.
TEST_F(FirmwareUploadTest, AFifoOrADeviceIsRefusedWithoutWaiting) {
    const TestSupport::FifoFile fifo(scratch.Path() / "firmware.fifo");
    for (const int16_t kind : {PortKindCom, PortKindLpt, PortKindUsbPrinter}) {
        Channel(kind, 1);
        for (const std::string& path :
             {fifo.Path().string(), std::string("/dev/zero"), scratch.Path().string()}) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(FirmwareUpload::UploadFirmware(path.c_str()), -2) << path << ", port kind " << kind;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << path;
        }
    }
    EXPECT_EQ(scratch.TempFilesLeft(), 0u);
}

TEST_F(FirmwareUploadTest, ParallelPortGetsTheTransferFormAfterThePrinterIsClosed) {
    PlotSim::PlotterModel model;
    PlotSim::SimSpooler spooler(model);
    Spool::SetCurrent(&spooler);
    PlotChannel request;
    request.PortKind = PortKindLpt;
    request.PortNumber = 2;
    std::strcpy(request.PrinterName, "Plotter A3");
    std::strcpy(request.PortName, "LPT2:");
    // The channel is opened for real so that it holds a nonzero handle; the zero handle checked
    // after the upload then shows that the upload closed it.
    ASSERT_EQ(Channels::OpenChannel(request), 0);
    ASSERT_NE(Channels::CurrentChannel().Handle, 0u);

    portDevice = scratch.Path() / "lp1";
    // The file must exist beforehand, because opening the port does not create it: the next test
    // leaves it out and gets -4.
    WriteFile(portDevice, "");
    SetPortDeviceResolver(&TestPortDevice);
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), 0);
    EXPECT_EQ(resolvedPort, 2);
    EXPECT_EQ(Channels::CurrentChannel().Handle, 0u);
    const std::string received = ReadFile(portDevice);
    EXPECT_EQ(received.size(), transferForm.size());
    EXPECT_TRUE(received == transferForm);
    EXPECT_EQ(scratch.TempFilesLeft(), 0u);
}

TEST_F(FirmwareUploadTest, ParallelPortThatCannotBeOpenedFails) {
    Channel(PortKindLpt, 1);
    portDevice = scratch.Path() / "no-such-lp";
    SetPortDeviceResolver(&TestPortDevice);
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -4);
    EXPECT_EQ(scratch.TempFilesLeft(), 0u);
}

// Port numbers count from one and device names from zero, so port 3 is lp2 and serial port 2 is
// ttyS1.
TEST(PortFile, ParallelPortNamesAreLpDevices) {
    EXPECT_EQ(MachinePortDevice(1, true), "/dev/lp0");
    EXPECT_EQ(MachinePortDevice(3, true), "/dev/lp2");
    EXPECT_EQ(MachinePortDevice(2, false), "/dev/ttyS1");
}

TEST(PortFile, DeviceThatTakesNothingTimesOut) {
    FirmwareTest::ScratchFolder scratch;
    portDevice = scratch.Path() / "fifo";
    ASSERT_EQ(mkfifo(portDevice.c_str(), 0600), 0);
    // A FIFO opened for writing without a reader either waits or fails, so this end is held open
    // until the test is over.
    const int reader = open(portDevice.c_str(), O_RDONLY | O_NONBLOCK); // open, but never read
    ASSERT_GE(reader, 0);
    SetPortDeviceResolver(&TestPortDevice);
    PortFile port(1, true, std::chrono::milliseconds(200));
    // The path is needed just while the port is constructed. This test has no fixture to withdraw
    // the resolver later.
    SetPortDeviceResolver(nullptr);
    ASSERT_TRUE(port.IsOpen());
    // One mebibyte is more than a Linux pipe holds by default, so the write fills the pipe and
    // stalls until the 200 ms limit gives -4.
    const std::vector<uint8_t> bytes(1 << 20, 0x41);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.WritePort(bytes), -4);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // An empty write succeeds even though the pipe is still full, since there is nothing to wait
    // for.
    EXPECT_EQ(port.WritePort({}), 0);
    close(reader);
}

class UsbPrinterUpload : public FirmwareUploadTest {
protected:
    void SetUp() override {
        // The base setup goes first because it resets the device layer, which the lines below then
        // fill with the bus, the list and the channel.
        FirmwareUploadTest::SetUp();
        UsbPrint::SetCurrentBus(&bus);
        device = &bus.Add(SimDevice::UsbPrinter("Quillen", "KP500 A3", "1-2", "QS20419", model));
        PlotterListEntry entry = ChannelTest::Entry("Quillen KP500", "USB001", PortKindUsbPrinter, 1);
        entry.ProfileIndex = static_cast<uint16_t>(SimDevice::RowOf("Quillen", "KP500 A3"));
        // The key is the simulated device's QS20419 in lower case.
        std::strcpy(entry.UsbInstanceKey, "qs20419");
        ChannelTest::SetDeviceList({entry});
        Channel(PortKindUsbPrinter, 1, 0);
    }

    // Joins the bulk writes from the given one on, so the tests compare the bytes and do not
    // depend on how the transfer was divided.
    std::string ReceivedAfter(std::size_t firstWrite) const {
        return std::accumulate(device->BulkWrites.begin() + static_cast<std::ptrdiff_t>(firstWrite),
                               device->BulkWrites.end(), std::string());
    }

    PlotSim::PlotterModel model;
    PlotSim::SimUsbPrinterBus bus;
    PlotSim::SimUsbDevice* device = nullptr;
};

TEST_F(UsbPrinterUpload, CommandThenWaitThenTheTransferForm) {
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), 0);
    ASSERT_GE(device->BulkWrites.size(), 2u);
    EXPECT_EQ(device->BulkWrites[0], "\x1b.DL");
    // Comparing the whole list proves that there was exactly one wait, of the command's length.
    EXPECT_EQ(clock.Sleeps, std::vector<uint32_t>{FirmwareUpload::FirmwareCommandWaitMs});
    const std::string received = ReceivedAfter(1);
    EXPECT_EQ(received.size(), transferForm.size());
    EXPECT_TRUE(received == transferForm);
    EXPECT_EQ(device->Claims, 2u) << "one claim for the command, one for the document";
    // Equal counts show that the interface was given back after both the command and the document.
    EXPECT_EQ(device->Releases, device->Claims);
    EXPECT_EQ(scratch.TempFilesLeft(), 0u);
}

// The refusal comes at the command, so the upload ends before the wait and the list of sleeps
// stays empty.
TEST_F(UsbPrinterUpload, UnpluggedDeviceRefusesTheCommand) {
    device->Attached = false;
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -4);
    EXPECT_TRUE(clock.Sleeps.empty());
    EXPECT_EQ(scratch.TempFilesLeft(), 0u);
}

TEST_F(UsbPrinterUpload, ChannelOfAVanishedEntryFails) {
    // The list holds one entry, at index 0, so the channel now points at an index without one.
    Channel(PortKindUsbPrinter, 1, DeviceListSize);
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -4);
}

TEST_F(UsbPrinterUpload, LargeFileGoesAsDocumentsOfAtMostOneMebibyte) {
    // Two and a half limits need three documents, two full and one half, which is the three claims
    // expected below. The pattern repeats every 7 bytes, which does not divide a mebibyte, so
    // exchanged full documents would be noticed.
    std::string file(RawDocumentLimit * 5 / 2, '\0');
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<char>(i % 7);
    }
    const std::filesystem::path path = scratch.Path() / "large.bin";
    WriteFile(path, file);
    const PlotterListEntry& entry = DeviceList().Entries[0];
    EXPECT_EQ(SendFileAsRawDocuments(path, entry), 0);
    EXPECT_EQ(device->Claims, 3u);
    // No command precedes the documents here, so the bytes count from the first write.
    EXPECT_TRUE(ReceivedAfter(0) == file);
    EXPECT_EQ(SendFileAsRawDocuments(scratch.Path() / "missing.bin", entry), DocumentFileMissing);
    // With the file present again, the detached device is what fails, and it has a result of its
    // own.
    device->Attached = false;
    EXPECT_EQ(SendFileAsRawDocuments(path, entry), DocumentRefused);
}

} // namespace
