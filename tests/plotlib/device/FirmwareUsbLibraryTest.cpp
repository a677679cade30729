// Firmware upload to a device of the USB access library: the simulated library (libquslink-sim.so)
// receives pending job output, then the image's transfer form as a firmware file transfer.

#include "plotlib/device/FirmwareUpload.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/UsbLibraryChannel.h"
#include "tests/plotlib/device/FirmwareTestImages.h"
#include "tests/plotlib/device/UsbLibraryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using FirmwareTest::ImageBytes;
using FirmwareTest::WriteFile;

class UsbLibraryUpload : public UsbLibraryTest::SimulatedUsbLibrary {
protected:
    void SetUp() override {
        SimulatedUsbLibrary::SetUp();
        image = folder / "firmware.bin";
        WriteFile(image, ImageBytes("BOOT V2", 16384, std::string(16384, '\x12')));
        PlotChannel& channel = Channels::Table()[0];
        channel.PortKind = PortKindUsbLibrary;
        std::strcpy(channel.PrinterName, "Plotter A3");
    }

    std::filesystem::path image;
};

TEST_F(UsbLibraryUpload, PendingOutputThenTheImageAsFirmwareFile) {
    Devices({""});
    ASSERT_EQ(UsbLibraryChannel::WriteUsbTempFile("IN;PA0,0;"), 0);
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), 0);
    std::vector<std::string> types;
    std::vector<std::string> names;
    for (const UsbLibraryTest::SimEvent& event : Events()) {
        if (event.Kind == "file") {
            types.push_back(event.Fields.substr(0, event.Fields.find(' ')));
            names.push_back(event.Fields.substr(event.Fields.rfind(' ') + 1));
        }
    }
    EXPECT_EQ(types, (std::vector<std::string>{"2", "8"}));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].substr(0, 4), "~ukp");
    EXPECT_EQ(names[1].substr(names[1].size() - 4), ".tmp");
    const std::vector<std::string> files = ReceivedFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "IN;PA0,0;");
    // 8192 words of 0x1212 sum to 0x2424000; the header is odd in length, so it ends with "\r" alone.
    EXPECT_TRUE(files[1] == "BOOT V2 4000 2424000 \r" + std::string(16384, '\x12'));
    EXPECT_EQ(TempFilesLeft(), 0u);
}

TEST_F(UsbLibraryUpload, RefusedTransferAndMissingDeviceFail) {
    Devices({"status.8=0x4100"});
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -4);
    EXPECT_EQ(TempFilesLeft(), 0u);
    UsbLibraryChannel::CloseUsbLibraryDevice();
    Devices({});
    EXPECT_EQ(FirmwareUpload::UploadFirmware(image.c_str()), -4);
    EXPECT_EQ(TempFilesLeft(), 0u);
}

} // namespace
