// The exported calls of the USB access library over the back-end the library links (QusBackend.h).
// Handles are checked against the set of live ones, so a stale or foreign handle answers
// QusStatusInvalidHandle instead of being followed.

#include "platform/quslink/QusLink.h"

#include "platform/quslink/Descriptors.h"
#include "platform/quslink/DeviceLock.h"
#include "platform/quslink/QusBackend.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>

// Owns the back-end's list; freeing it does not affect devices already opened, which are held by
// their own QusDevice.
struct QusDeviceList {
    std::unique_ptr<QusLink::BackendList> Devices;
};

// An open endpoint. Device is a plain pointer that stays valid because closing a device closes its
// pipes first. InterfaceNumber is kept so that closing knows which claim to give back.
struct QusPipe {
    QusDevice* Device;
    uint8_t Endpoint;
    QusLink::EndpointKind Kind;
    uint8_t InterfaceNumber;
};

// PipesMutex guards both Pipes and Claims, which must change together. Lock is separate: only
// USBLockDevice uses it, so transfers do not wait for it and callers have to take it themselves.
struct QusDevice {
    std::unique_ptr<QusLink::BackendDevice> Backend;
    QusLink::DeviceLock Lock;
    std::mutex PipesMutex;
    std::set<QusPipe*> Pipes;
    std::map<uint8_t, uint32_t> Claims; // interface number -> pipes open on it
};

namespace {

using namespace QusLink;

constexpr uint32_t ControlDataLimit = 4096;
constexpr uint8_t DirectionIn = 0x80;
constexpr uint8_t TransferTypeMask = 0x03;
constexpr uint8_t TransferTypeBulk = 0x02;
constexpr uint8_t TransferTypeInterrupt = 0x03;

// One set serves lists, devices and pipes. A handle enters it once its object is complete and
// leaves it before the object is freed.
std::mutex liveMutex;
std::set<const void*> live;

void Register(const void* handle) {
    const std::lock_guard guard(liveMutex);
    live.insert(handle);
}

void Unregister(const void* handle) {
    const std::lock_guard guard(liveMutex);
    live.erase(handle);
}

// Only the address is looked up, so a handle whose object has been freed can be tested without
// being read.
bool IsLive(const void* handle) {
    const std::lock_guard guard(liveMutex);
    return handle != nullptr && live.contains(handle);
}

// The first checks of a call that writes through a pointer: its handle is live, the pointer is there.
uint32_t CheckHandleAndOutput(const void* handle, const void* output) {
    if (!IsLive(handle)) {
        return QusStatusInvalidHandle;
    }
    return output == nullptr ? QusStatusInvalidParameter : QusStatusSuccess;
}

uint32_t ConfigOf(QusDevice* device, uint8_t index, std::vector<uint8_t>& bytes) {
    return device->Backend->ConfigDescriptor(index, bytes);
}

// The descriptors of one interface setting of a live device's configuration; found's spans point
// into config. A setting the configuration lacks is an invalid parameter.
uint32_t InterfaceOf(QusDevice* device, uint8_t configIndex, uint8_t interfaceNumber,
                     uint8_t alternateSetting, std::vector<uint8_t>& config, InterfaceDescriptors& found) {
    if (!IsLive(device)) {
        return QusStatusInvalidHandle;
    }
    if (const uint32_t status = ConfigOf(device, configIndex, config); status != QusStatusSuccess) {
        return status;
    }
    std::optional<InterfaceDescriptors> setting = FindInterface(config, interfaceNumber, alternateSetting);
    if (!setting) {
        return QusStatusInvalidParameter;
    }
    found = std::move(*setting);
    return QusStatusSuccess;
}

// The caller's buffer always gets exactly size bytes: a shorter descriptor is padded with zeros, a
// longer one is cut. A 9-byte endpoint descriptor yields its first 7 bytes.
void CopyDescriptor(std::span<const uint8_t> descriptor, void* buffer, std::size_t size) {
    std::memset(buffer, 0, size);
    std::memcpy(buffer, descriptor.data(), std::min(size, descriptor.size()));
}

// Gives back the pipe's interface claim and frees the pipe; the caller holds PipesMutex.
void ClosePipeLocked(QusPipe* pipe) {
    QusDevice* device = pipe->Device;
    // Several pipes may share one interface. With two open on interface 0, the first close lowers
    // the count to 1 and keeps the claim; the second releases it.
    if (--device->Claims[pipe->InterfaceNumber] == 0) {
        device->Claims.erase(pipe->InterfaceNumber);
        device->Backend->ReleaseInterface(pipe->InterfaceNumber);
    }
    device->Pipes.erase(pipe);
    // Must come before the delete. Once the memory is free, another thread could get the same
    // address for a new handle, and that one would be struck from the set.
    Unregister(pipe);
    delete pipe;
}

// Turns the request block into the fields of a control transfer, or nothing when direction, type
// or recipient is out of range. Standard requests cannot be expressed, since type knows only class
// and vendor.
std::optional<ControlSetup> SetupOf(const uint8_t* block) {
    const uint8_t direction = block[0];
    const uint8_t type = block[1];
    const uint8_t recipient = block[2];
    if (direction > 1 || type > 1 || recipient > 3) {
        return std::nullopt;
    }
    // Direction is bit 7, type bits 5 and 6, recipient the low bits. A vendor request to the
    // device that reads (0, 1, 0) gives 0x80 | 0x40 | 0 = 0xC0; a class request that writes to an
    // interface (1, 0, 1) gives 0x21.
    const auto requestType =
        static_cast<uint8_t>((direction == 0 ? DirectionIn : 0) | (type == 0 ? 0x20 : 0x40) | recipient);
    return ControlSetup{requestType, block[3], static_cast<uint16_t>(block[4] | (block[5] << 8)), block[6]};
}

uint32_t PipeTransfer(QusPipe* pipe, bool in, uint8_t* data, uint32_t& length) {
    if (const uint32_t status = CheckHandleAndOutput(pipe, data); status != QusStatusSuccess) {
        return status;
    }
    // The top bit of the address fixes a pipe's direction: 0x81 can only be read and 0x02 only be
    // written.
    if (((pipe->Endpoint & DirectionIn) != 0) != in) {
        return QusStatusInvalidParameter;
    }
    return pipe->Device->Backend->Transfer(pipe->Endpoint, pipe->Kind, data, length);
}

} // namespace

extern "C" {

// The caller owns the list and gives it back with USBReleaseDeviceList. It is never null here,
// even with no device on the bus.
QusDeviceList* USBGetDeviceList() {
    auto* list = new QusDeviceList{Backend().List()};
    Register(list);
    return list;
}

uint32_t USBReleaseDeviceList(QusDeviceList* list) {
    if (!IsLive(list)) {
        return QusStatusInvalidHandle;
    }
    Unregister(list);
    delete list;
    return QusStatusSuccess;
}

uint32_t USBOpenDevice(QusDeviceList* list, uint32_t index, QusDevice** device) {
    if (const uint32_t status = CheckHandleAndOutput(list, device); status != QusStatusSuccess) {
        return status;
    }
    *device = nullptr;
    if (index >= list->Devices->Count()) {
        return QusStatusNoMoreDevices;
    }
    // Held by a unique_ptr until the back-end has opened the device, so a failure frees it and
    // leaves the caller's pointer null.
    auto opened = std::make_unique<QusDevice>();
    if (const uint32_t status = list->Devices->Open(index, opened->Backend); status != QusStatusSuccess) {
        return status;
    }
    *device = opened.release();
    Register(*device);
    return QusStatusSuccess;
}

uint32_t USBCloseDevice(QusDevice** device) {
    if (device == nullptr || !IsLive(*device)) {
        return QusStatusInvalidHandle;
    }
    QusDevice* closing = *device;
    // Taken out of the live set first, so that calls which check the handle from now on are
    // refused while the pipes are closed.
    Unregister(closing);
    {
        // The inner block ends the guard before the delete, because the mutex is a member of the
        // device being freed.
        const std::lock_guard guard(closing->PipesMutex);
        // Takes the first pipe again each time, since ClosePipeLocked erases it from the set and
        // an iterator to it would be invalid.
        while (!closing->Pipes.empty()) {
            ClosePipeLocked(*closing->Pipes.begin());
        }
    }
    delete closing;
    *device = nullptr;
    return QusStatusSuccess;
}

// Writes the full 18 bytes, so the buffer needs at least QusDeviceDescriptorSize.
uint32_t USBGetDeviceDesc(QusDevice* device, void* buffer, uint32_t) {
    if (const uint32_t status = CheckHandleAndOutput(device, buffer); status != QusStatusSuccess) {
        return status;
    }
    const std::array<uint8_t, 18> descriptor = device->Backend->DeviceDescriptor();
    std::memcpy(buffer, descriptor.data(), descriptor.size());
    return QusStatusSuccess;
}

// On entry *length is the room in the buffer. A caller can ask for 9 bytes, read the total length
// from bytes 2 and 3, and call again for all of it. A short buffer is not an error.
uint32_t USBGetConfigDesc(QusDevice* device, uint8_t configIndex, void* buffer, uint32_t* length, uint32_t) {
    if (!IsLive(device)) {
        return QusStatusInvalidHandle;
    }
    if (buffer == nullptr || length == nullptr) {
        return QusStatusInvalidParameter;
    }
    std::vector<uint8_t> config;
    if (const uint32_t status = ConfigOf(device, configIndex, config); status != QusStatusSuccess) {
        return status;
    }
    *length = std::min<uint32_t>(*length, static_cast<uint32_t>(config.size()));
    std::memcpy(buffer, config.data(), *length);
    return QusStatusSuccess;
}

uint32_t USBGetInterfaceDesc(QusDevice* device, uint8_t configIndex, uint8_t interfaceNumber,
                             uint8_t alternateSetting, void* buffer, uint32_t) {
    // Has to live as long as found, whose spans refer to these bytes until the copy is made.
    std::vector<uint8_t> config;
    InterfaceDescriptors found;
    if (const uint32_t status =
            InterfaceOf(device, configIndex, interfaceNumber, alternateSetting, config, found);
        status != QusStatusSuccess) {
        return status;
    }
    if (buffer == nullptr) {
        return QusStatusInvalidParameter;
    }
    CopyDescriptor(found.Interface, buffer, QusInterfaceDescriptorSize);
    return QusStatusSuccess;
}

uint32_t USBGetEndpointDesc(QusDevice* device, uint8_t configIndex, uint8_t interfaceNumber,
                            uint8_t alternateSetting, uint8_t endpointIndex, void* buffer, uint32_t) {
    std::vector<uint8_t> config;
    InterfaceDescriptors found;
    if (const uint32_t status =
            InterfaceOf(device, configIndex, interfaceNumber, alternateSetting, config, found);
        status != QusStatusSuccess) {
        return status;
    }
    // With two endpoints the indexes 0 and 1 are valid and 2 is refused. The order is that of the
    // descriptors, not of the endpoint addresses.
    if (endpointIndex >= found.Endpoints.size() || buffer == nullptr) {
        return QusStatusInvalidParameter;
    }
    CopyDescriptor(found.Endpoints[endpointIndex], buffer, QusEndpointDescriptorSize);
    return QusStatusSuccess;
}

// Only configValue has an effect; the configuration index and the interface setting are accepted
// and ignored.
uint32_t USBSetConfiguration(QusDevice* device, uint32_t, uint32_t configValue, const QusInterfaceSetting*,
                             uint32_t) {
    if (!IsLive(device)) {
        return QusStatusInvalidHandle;
    }
    // Without this check the cast would turn 0x101 into configuration 1.
    if (configValue > 0xFF) {
        return QusStatusInvalidParameter;
    }
    return device->Backend->SetConfiguration(static_cast<uint8_t>(configValue));
}

uint32_t USBGetConfiguration(QusDevice* device, uint8_t* value, uint32_t) {
    if (const uint32_t status = CheckHandleAndOutput(device, value); status != QusStatusSuccess) {
        return status;
    }
    return device->Backend->GetConfiguration(*value);
}

// Open pipes and their claims stay recorded as they were; this call passes only the reset on.
uint32_t USBResetDevice(QusDevice* device, uint32_t) {
    if (!IsLive(device)) {
        return QusStatusInvalidHandle;
    }
    return device->Backend->Reset();
}

uint32_t USBClassOrVendorRequest(QusDevice* device, const uint8_t* requestBlock, void* data, uint32_t length,
                                 uint32_t) {
    if (!IsLive(device)) {
        return QusStatusInvalidHandle;
    }
    // A null block ends up as an empty setup, so it gets the same answer as a malformed one.
    const std::optional<ControlSetup> setup =
        requestBlock != nullptr ? SetupOf(requestBlock) : std::optional<ControlSetup>{};
    // A request without data may pass null with length 0; any other length needs a buffer.
    if (!setup || length > ControlDataLimit || (data == nullptr && length > 0)) {
        return QusStatusInvalidParameter;
    }
    return device->Backend->Control(*setup, static_cast<uint8_t*>(data), length);
}

uint32_t USBLockDevice(QusDevice* device, uint32_t mode) {
    if (!IsLive(device)) {
        return QusStatusInvalidHandle;
    }
    switch (mode) {
    case QusLockTake:
        return device->Lock.Take();
    case QusLockRelease:
        return device->Lock.Release();
    case QusLockEndOfUse:
        return device->Lock.EndUse();
    default:
        return QusStatusInvalidParameter;
    }
}

// Finds the interface behind the endpoint, claims it unless another pipe has done so, and records
// the pipe. The lookup reads the configuration at index 0 and sees only alternate setting 0.
uint32_t USBOpenPipe(QusDevice* device, uint8_t endpointAddress, QusPipe** pipe) {
    if (const uint32_t status = CheckHandleAndOutput(device, pipe); status != QusStatusSuccess) {
        return status;
    }
    *pipe = nullptr;
    std::vector<uint8_t> config;
    if (const uint32_t status = ConfigOf(device, 0, config); status != QusStatusSuccess) {
        return status;
    }
    const std::optional<EndpointOwner> owner = FindEndpoint(config, endpointAddress);
    if (!owner) {
        return QusStatusInvalidParameter;
    }
    // The low two bits hold the transfer type. The other two values, control and isochronous, have
    // no EndpointKind and are refused before anything is claimed.
    const uint8_t type = owner->Attributes & TransferTypeMask;
    if (type != TransferTypeBulk && type != TransferTypeInterrupt) {
        return QusStatusNotSupported;
    }
    const std::lock_guard guard(device->PipesMutex);
    // Tested with contains because operator[] would insert a count of 0. A claim that fails thus
    // leaves no entry, and the next open tries to claim again.
    if (!device->Claims.contains(owner->InterfaceNumber)) {
        if (const uint32_t status = device->Backend->ClaimInterface(owner->InterfaceNumber);
            status != QusStatusSuccess) {
            return status;
        }
    }
    ++device->Claims[owner->InterfaceNumber];
    const EndpointKind kind = type == TransferTypeBulk ? EndpointKind::Bulk : EndpointKind::Interrupt;
    *pipe = new QusPipe{device, endpointAddress, kind, owner->InterfaceNumber};
    device->Pipes.insert(*pipe);
    // Registered last, under the mutex, when the device already lists the pipe and counts its
    // claim.
    Register(*pipe);
    return QusStatusSuccess;
}

uint32_t USBClosePipe(QusPipe** pipe) {
    if (pipe == nullptr || !IsLive(*pipe)) {
        return QusStatusInvalidHandle;
    }
    // Read out beforehand, since the pipe is freed below while the guard still needs the device's
    // mutex.
    QusDevice* device = (*pipe)->Device;
    const std::lock_guard guard(device->PipesMutex);
    ClosePipeLocked(*pipe);
    *pipe = nullptr;
    return QusStatusSuccess;
}

uint32_t USBReadPipe(QusPipe* pipe, void* buffer, uint32_t* length, uint32_t) {
    // Checked before the handle, because PipeTransfer receives the length by reference. A null
    // length therefore answers QusStatusInvalidParameter even with a stale pipe.
    if (length == nullptr) {
        return QusStatusInvalidParameter;
    }
    return PipeTransfer(pipe, true, static_cast<uint8_t*>(buffer), *length);
}

uint32_t USBWritePipe(QusPipe* pipe, const void* buffer, uint32_t length, uint32_t) {
    // The back-end only reads the bytes of an out transfer.
    return PipeTransfer(pipe, false, static_cast<uint8_t*>(const_cast<void*>(buffer)), length);
}

const char* USBGetErrorText(uint32_t status) {
    return StatusText(status);
}

} // extern "C"
