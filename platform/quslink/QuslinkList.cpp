// quslink-list: prints the USB devices that libquslink.so sees, one line each:
//
//   <index> <vendor>:<product> class <c> config <n> interfaces <i>[ (file-transfer interface <k>)]
//
// An interface of class 7 or 8, subclass 0xFF, protocol 0 with three endpoints is marked as a
// file-transfer interface. Needs no access rights to the devices: descriptors are read without
// opening them.

#include "platform/quslink/QusLink.h"

#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t DeviceLimit = 255;

int FileTransferInterface(QusDevice* device, uint8_t interfaces) {
    for (uint8_t i = 0; i < interfaces; ++i) {
        uint8_t interface[QusInterfaceDescriptorSize] = {};
        if (USBGetInterfaceDesc(device, 0, i, 0, interface, 0) != QusStatusSuccess) {
            continue;
        }
        if ((interface[5] == 7 || interface[5] == 8) && interface[6] == 0xFF && interface[7] == 0 &&
            interface[4] == 3) {
            return i;
        }
    }
    return -1;
}

void PrintDevice(uint32_t index, QusDevice* device) {
    uint8_t descriptor[QusDeviceDescriptorSize] = {};
    USBGetDeviceDesc(device, descriptor, 0);
    uint8_t config[QusConfigDescriptorSize] = {};
    uint32_t length = sizeof config;
    const bool configured =
        USBGetConfigDesc(device, 0, config, &length, 0) == QusStatusSuccess && length == 9;
    std::printf("%u %02x%02x:%02x%02x class %u", index, descriptor[9], descriptor[8], descriptor[11],
                descriptor[10], descriptor[4]);
    if (configured) {
        std::printf(" config %u interfaces %u", config[5], config[4]);
        if (const int uftp = FileTransferInterface(device, config[4]); uftp >= 0) {
            std::printf(" (file-transfer interface %d)", uftp);
        }
    }
    std::printf("\n");
}

} // namespace

int main() {
    QusDeviceList* list = USBGetDeviceList();
    if (list == nullptr) {
        std::fprintf(stderr, "quslink-list: no device list\n");
        return 1;
    }
    uint32_t count = 0;
    for (uint32_t index = 0; index < DeviceLimit; ++index) {
        QusDevice* device = nullptr;
        const uint32_t status = USBOpenDevice(list, index, &device);
        if (status != QusStatusSuccess) {
            if (status != QusStatusNoMoreDevices) {
                std::fprintf(stderr, "quslink-list: device %u: %s\n", index, USBGetErrorText(status));
            }
            break;
        }
        PrintDevice(index, device);
        USBCloseDevice(&device);
        ++count;
    }
    USBReleaseDeviceList(list);
    std::printf("%u device(s)\n", count);
    return 0;
}
