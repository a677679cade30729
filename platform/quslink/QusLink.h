#pragma once
// The USB access library: a plain C interface to USB devices that the plotter library binds at run
// time by file name (libquslink.so over libusb-1.0, libquslink-sim.so over a simulated device). Both
// export exactly the 34 names below. Handles are opaque pointers; every call returns a status, 0 on
// success (QusStatus.h lists the others), except USBGetDeviceList (a list or null) and
// USBGetErrorText (a text). Arguments named reserved are passed as 0 and ignored.
//
// Descriptors come in the USB standard layouts: the device descriptor (18 bytes), the
// configuration descriptor with its interfaces and endpoints, an interface descriptor (9 bytes), an
// endpoint descriptor (7 bytes). Descriptor calls do no device I/O.
//
// Every transfer (control requests, pipe reads and writes, configuration, reset) gives up after
// QusTransferTimeoutMs with QusStatusTimedOut. USBLockDevice waits at most QusLockWaitMs.
//
// Implemented: the device list, open and close, the device, configuration, interface and endpoint
// descriptors, get and set configuration, reset, class or vendor requests, the device lock, pipes
// (open, close, read, write) and the error texts. The other 16 calls answer QusStatusNotSupported.

#include "platform/quslink/QusStatus.h"

#include <cstdint>

struct QusDeviceList;
struct QusDevice;
struct QusPipe;

inline constexpr uint32_t QusTransferTimeoutMs = 5000;
inline constexpr uint32_t QusLockWaitMs = 60000;
inline constexpr uint32_t QusDeviceDescriptorSize = 18;
inline constexpr uint32_t QusConfigDescriptorSize = 9;
inline constexpr uint32_t QusInterfaceDescriptorSize = 9;
inline constexpr uint32_t QusEndpointDescriptorSize = 7;
inline constexpr uint32_t QusRequestBlockSize = 7;

// USBLockDevice modes.
inline constexpr uint32_t QusLockTake = 1;     // nests: a thread may take the lock it holds again
inline constexpr uint32_t QusLockRelease = 2;  // gives back one take
inline constexpr uint32_t QusLockEndOfUse = 4; // waits for other threads' holds, drops the caller's

// The interface setting passed with USBSetConfiguration.
#pragma pack(push, 1)
struct QusInterfaceSetting {
    uint8_t InterfaceNumber;
    uint8_t AlternateSetting;
    uint32_t MaximumTransferSize;
};
#pragma pack(pop)

// The 7-byte request block of USBClassOrVendorRequest, mapped onto a USB control transfer:
//   [0] direction  0 device to host, 1 host to device
//   [1] type       0 class, 1 vendor
//   [2] recipient  0 device, 1 interface, 2 endpoint, 3 other
//   [3] bRequest
//   [4] [5]        wValue, little-endian
//   [6]            wIndex (an interface or endpoint number)
// The data has at most 4096 bytes; for a device-to-host request it receives the answer.

extern "C" {

QusDeviceList* USBGetDeviceList();
uint32_t USBReleaseDeviceList(QusDeviceList* list);
// QusStatusNoMoreDevices past the last device. Opening needs no access to the device yet; the
// first call that talks to it opens it (QusStatusAccessDenied when that is not allowed).
uint32_t USBOpenDevice(QusDeviceList* list, uint32_t index, QusDevice** device);
// Closes the device and its pipes, and sets *device to null.
uint32_t USBCloseDevice(QusDevice** device);
uint32_t USBGetDeviceDesc(QusDevice* device, void* buffer, uint32_t reserved);
// Copies at most *length bytes of the configuration descriptor at that index (with its interface
// and endpoint descriptors) and sets *length to the bytes copied.
uint32_t USBGetConfigDesc(QusDevice* device, uint8_t configIndex, void* buffer, uint32_t* length,
                          uint32_t reserved);
uint32_t USBGetInterfaceDesc(QusDevice* device, uint8_t configIndex, uint8_t interfaceNumber,
                             uint8_t alternateSetting, void* buffer, uint32_t reserved);
// endpointIndex counts the interface's endpoints from 0.
uint32_t USBGetEndpointDesc(QusDevice* device, uint8_t configIndex, uint8_t interfaceNumber,
                            uint8_t alternateSetting, uint8_t endpointIndex, void* buffer, uint32_t reserved);
uint32_t USBGetStringDesc(QusDevice* device, uint8_t index, uint16_t languageId, void* buffer,
                          uint32_t* length, uint32_t reserved);
uint32_t USBSetConfiguration(QusDevice* device, uint32_t configIndex, uint32_t configValue,
                             const QusInterfaceSetting* setting, uint32_t reserved);
// *value is 0 when the device is not configured.
uint32_t USBGetConfiguration(QusDevice* device, uint8_t* value, uint32_t reserved);
uint32_t USBUnconfigureDevice(QusDevice* device, uint32_t reserved);
uint32_t USBSetInterface(QusDevice* device, uint8_t interfaceNumber, uint8_t alternateSetting,
                         uint32_t reserved);
uint32_t USBGetInterface(QusDevice* device, uint8_t interfaceNumber, uint8_t* alternateSetting,
                         uint32_t reserved);
uint32_t USBResetDevice(QusDevice* device, uint32_t reserved);
uint32_t USBSetFeature(QusDevice* device, uint8_t recipient, uint16_t feature, uint16_t index,
                       uint32_t reserved);
uint32_t USBClearFeature(QusDevice* device, uint8_t recipient, uint16_t feature, uint16_t index,
                         uint32_t reserved);
uint32_t USBGetStatus(QusDevice* device, uint8_t recipient, uint16_t index, uint16_t* status,
                      uint32_t reserved);
uint32_t USBClassOrVendorRequest(QusDevice* device, const uint8_t* requestBlock, void* data, uint32_t length,
                                 uint32_t reserved);
uint32_t USBCyclePort(QusDevice* device, uint32_t reserved);
// Modes QusLockTake, QusLockRelease, QusLockEndOfUse. Releasing a lock the thread does not hold
// answers QusStatusLockNotHeld; waiting longer than QusLockWaitMs QusStatusTimedOut.
uint32_t USBLockDevice(QusDevice* device, uint32_t mode);
// Claims the interface that holds the endpoint (a kernel driver bound to it is detached while the
// pipe is open).
uint32_t USBOpenPipe(QusDevice* device, uint8_t endpointAddress, QusPipe** pipe);
uint32_t USBClosePipe(QusPipe** pipe);
uint32_t USBPipeGetDescriptor(QusPipe* pipe, void* buffer, uint32_t reserved);
uint32_t USBResetPipe(QusPipe* pipe, uint32_t reserved);
// Reads at most *length bytes from a bulk or interrupt in pipe and sets *length to the bytes read.
uint32_t USBReadPipe(QusPipe* pipe, void* buffer, uint32_t* length, uint32_t reserved);
uint32_t USBWritePipe(QusPipe* pipe, const void* buffer, uint32_t length, uint32_t reserved);
uint32_t USBBuildIsoXfer(QusPipe* pipe, uint32_t packetCount, uint32_t packetSize, void** transfer);
uint32_t USBRegisterDevNotify(void (*callback)(void* context), void* context, void** registration);
uint32_t USBUnregisterDevNotify(void* registration);
uint32_t USBIoCtrl(QusDevice* device, uint32_t code, const void* input, uint32_t inputLength, void* output,
                   uint32_t* outputLength);
uint32_t USBWaitIO(QusPipe* pipe, uint32_t milliseconds);
uint32_t USBCancelIO(QusPipe* pipe);
// A constant text for every status; unknown statuses read "Unknown status".
const char* USBGetErrorText(uint32_t status);
}
