// The printer-class interface's shared rules and the libusb back-end on this machine's bus.

#include "platform/usbprint/UsbPrint.h"

#include "platform/usbprint/UsbPrintLibusb.h"

#include <gtest/gtest.h>

#include <libusb.h>

namespace {

TEST(VendorRequestOf, MapsTheThreeCommandBytes) {
    const UsbPrint::ControlRequest firmware = UsbPrint::VendorRequestOf({'6', 0, 0}, 0);
    EXPECT_EQ(firmware.Request, '6');
    EXPECT_EQ(firmware.Value, 0);
    EXPECT_EQ(firmware.Index, 0);
    const UsbPrint::ControlRequest mode = UsbPrint::VendorRequestOf({'S', '=', ':'}, 2);
    EXPECT_EQ(mode.Request, 'S');
    // The second and third bytes form one 16-bit value, high byte first: '=' is 0x3D and ':' is
    // 0x3A, which gives 0x3D3A. The number passed beside the bytes becomes the index.
    EXPECT_EQ(mode.Value, '=' << 8 | ':');
    EXPECT_EQ(mode.Index, 2);
}

// The serial number wins when there is one; the bus and port path stands in only when it is empty.
TEST(InstanceKeyOf, SerialNumberElseBusPortPath) {
    EXPECT_EQ(UsbPrint::InstanceKeyOf({0x2B7E, 0x101, "QS1", "1-2.3", 0, 0}), "QS1");
    EXPECT_EQ(UsbPrint::InstanceKeyOf({0x2B7E, 0x101, "", "1-2.3", 0, 0}), "1-2.3");
}

TEST(ResultOfLibusbError, Table) {
    EXPECT_EQ(UsbPrint::ResultOfLibusbError(LIBUSB_ERROR_BUSY), UsbPrint::UsbResult::Busy);
    EXPECT_EQ(UsbPrint::ResultOfLibusbError(LIBUSB_ERROR_TIMEOUT), UsbPrint::UsbResult::TimedOut);
    EXPECT_EQ(UsbPrint::ResultOfLibusbError(LIBUSB_ERROR_NO_DEVICE), UsbPrint::UsbResult::NoDevice);
    EXPECT_EQ(UsbPrint::ResultOfLibusbError(LIBUSB_ERROR_OTHER), UsbPrint::UsbResult::IoFailed);
    // Runs up to Count, so a result added to the enumeration without a text fails here.
    for (std::size_t r = 0; r < static_cast<std::size_t>(UsbPrint::UsbResult::Count); ++r) {
        EXPECT_FALSE(UsbPrint::ResultText(static_cast<UsbPrint::UsbResult>(r)).empty());
    }
}

TEST(LibusbBus, ListsThisMachinesPrintersAndOpensNoneThatIsMissing) {
    // With no printer attached the loop has nothing to check and the test still passes.
    for (const UsbPrint::DeviceInfo& device : UsbPrint::LibusbBus().PrinterDevices()) {
        EXPECT_FALSE(device.BusPortPath.empty());
    }
    const UsbPrint::OpenedSession missing =
        UsbPrint::LibusbBus().Open({0x2B7E, 0x101, "", "250-9.9", 0, 0}, UsbPrint::Timeout(100));
    // The exact error is left open; what counts is that no device comes back and the result is not
    // Ok.
    EXPECT_EQ(missing.Device, nullptr);
    EXPECT_NE(missing.Result, UsbPrint::UsbResult::Ok);
}

} // namespace
