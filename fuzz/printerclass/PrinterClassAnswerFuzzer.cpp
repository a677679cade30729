// What a USB printer-class device answers while the device list is built and queried: its IEEE 1284
// id, the port status, the bulk answers of the command set of generation 0 (four length bytes, then
// the text, in reads of any size) and the vendor answers of generation 1. The input is the device:
// its first byte picks the model (and so the command generation), then every transfer takes a status byte and
// its bytes.

#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceListing.h"
#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/DeviceQueries.h"
#include "plotlib/device/HardwareId.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const uint8_t* input = nullptr;
std::size_t left = 0;

uint8_t Next() {
    if (left == 0) {
        return 0xFF;
    }
    --left;
    return *input++;
}

UsbPrint::UsbResult Status() {
    const uint8_t pick = Next();
    return pick < 200
               ? UsbPrint::UsbResult::Ok
               : static_cast<UsbPrint::UsbResult>(pick % static_cast<uint8_t>(UsbPrint::UsbResult::Count));
}

// A length byte, then up to that many bytes, never more than the capacity.
std::string Bytes(std::size_t capacity) {
    const std::size_t wanted = std::min(std::min(static_cast<std::size_t>(Next()), capacity), left);
    std::string bytes(reinterpret_cast<const char*>(input), wanted);
    input += wanted;
    left -= wanted;
    return bytes;
}

class FuzzedSession final : public UsbPrint::Session {
public:
    UsbPrint::UsbResult GetDeviceId(std::string& id, UsbPrint::Timeout) override {
        const UsbPrint::UsbResult status = Status();
        id = Bytes(UsbPrint::DeviceIdCapacity);
        return status;
    }
    UsbPrint::UsbResult GetPortStatus(uint8_t& status, UsbPrint::Timeout) override {
        status = Next();
        return Status();
    }
    UsbPrint::UsbResult BulkWrite(std::string_view, UsbPrint::Timeout) override { return Status(); }
    UsbPrint::UsbResult BulkRead(std::string& bytes, std::size_t capacity, UsbPrint::Timeout) override {
        const UsbPrint::UsbResult status = Status();
        bytes = Bytes(capacity);
        return status;
    }
    UsbPrint::UsbResult VendorGet(UsbPrint::ControlRequest, std::string& answer, std::size_t capacity,
                                  UsbPrint::Timeout) override {
        const UsbPrint::UsbResult status = Status();
        answer = Bytes(capacity);
        return status;
    }
    UsbPrint::UsbResult VendorSet(UsbPrint::ControlRequest, UsbPrint::Timeout) override { return Status(); }
};

class FuzzedBus final : public UsbPrint::Bus {
public:
    UsbPrint::DeviceInfo Device;

    std::vector<UsbPrint::DeviceInfo> PrinterDevices() override { return {Device}; }
    UsbPrint::OpenedSession Open(const UsbPrint::DeviceInfo&, UsbPrint::Timeout) override {
        const UsbPrint::UsbResult status = Status();
        if (status != UsbPrint::UsbResult::Ok) {
            return {nullptr, status};
        }
        return {std::make_unique<FuzzedSession>(), status};
    }
    UsbPrint::UsbResult ReadDeviceId(const UsbPrint::DeviceInfo&, std::string& id,
                                     UsbPrint::Timeout) override {
        return FuzzedSession().GetDeviceId(id, UsbPrint::Timeout(0));
    }
};

FuzzedBus bus;

// A system root whose /dev/usb/lp0 sits at bus-port path 1-1, for the one printer of the list.
std::vector<DeviceListing::SystemPrinter> OnePrinter() {
    return {{"Fuzzed Printer", "lp:/dev/usb/lp0"}};
}

void SetUpOnce() {
    char pattern[] = "/tmp/nvplot-fuzz-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "sys/class/usbmisc/lp0");
    std::filesystem::create_directory_symlink("../../../devices/usb1/1-1/1-1:1.0",
                                              root / "sys/class/usbmisc/lp0/device");
    DeviceListing::SetSystemRoot(root);
    DeviceListing::SetPrinterSource(&OnePrinter);
    SetDeviceEnumerator(&DeviceListing::EnumerateMachineDevices);
    UsbPrint::SetCurrentBus(&bus);
}

// Two models the profiles know, one of each command generation; their ids start the seeds.
const HardwareId::DeviceId Models[] = {{"Quillen", "KP500 A3"}, {"Quillen", "KE300 A4 II"}};

const DeviceProfile& ProfileOf(const HardwareId::DeviceId& model) {
    const int16_t row = FindDeviceProfile(HardwareId::HardwareIdOf(model).c_str());
    return DeviceProfiles[static_cast<std::size_t>(row < 0 ? 0 : row)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (SetUpOnce(), true);
    (void)ready;
    input = data;
    left = size;
    const DeviceProfile& profile = ProfileOf(Models[Next() % 2]);
    bus.Device = {profile.VendorId, profile.ProductId, "", "1-1", 0, 0};
    EnumerateDevices();
    const DeviceListTable& list = DeviceList();
    for (int16_t i = 0; i < list.DeviceCount; ++i) {
        Channels::CurrentChannel().DeviceListIndex = static_cast<uint16_t>(i);
        for (const char* query : {"4", "5", "6", "A", "B"}) {
            char answer[DeviceQueries::AnswerBufferSize];
            const int32_t length = DeviceQueries::QueryDeviceUsbPrinter(query, answer, sizeof answer);
            if (length >= static_cast<int32_t>(sizeof answer) || (length >= 0 && answer[length] != '\0')) {
                __builtin_trap();
            }
        }
    }
    char text[512];
    FormatDeviceList(0xFFFF, -1, -1, text, sizeof text);
    return 0;
}
