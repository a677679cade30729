#pragma once
// What the exported calls of the USB access library (QusLink.h) need of a back-end: the devices on
// the bus and, per device, descriptors, configuration, interfaces, control and pipe transfers and a
// reset. Handle checks, the device lock, the request block and the descriptor walks are written once
// above the back-ends (QusLinkExports.cpp). Each library links exactly one back-end, which defines
// Backend() (QusBackendLibusb.cpp, QusBackendSim.cpp).
//
// Every call returns a status of QusStatus.h. Transfers give up after QusTransferTimeoutMs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace QusLink {

struct ControlSetup {
    uint8_t RequestType; // bmRequestType
    uint8_t Request;
    uint16_t Value;
    uint16_t Index;
};

enum class EndpointKind : uint8_t { Bulk, Interrupt };

class BackendDevice {
public:
    virtual ~BackendDevice() = default;
    virtual std::array<uint8_t, 18> DeviceDescriptor() const = 0;
    // The whole configuration descriptor at that index, interfaces and endpoints included.
    virtual uint32_t ConfigDescriptor(uint8_t index, std::vector<uint8_t>& bytes) const = 0;
    virtual uint32_t GetConfiguration(uint8_t& value) = 0;
    virtual uint32_t SetConfiguration(uint8_t value) = 0;
    virtual uint32_t ClaimInterface(uint8_t number) = 0;
    virtual void ReleaseInterface(uint8_t number) = 0;
    // length: the data's size in, the bytes moved out.
    virtual uint32_t Control(const ControlSetup& setup, uint8_t* data, uint32_t& length) = 0;
    // In or out by the endpoint address's bit 0x80; length as for Control.
    virtual uint32_t Transfer(uint8_t endpoint, EndpointKind kind, uint8_t* data, uint32_t& length) = 0;
    virtual uint32_t Reset() = 0;
};

class BackendList {
public:
    virtual ~BackendList() = default;
    virtual std::size_t Count() const = 0;
    virtual uint32_t Open(std::size_t index, std::unique_ptr<BackendDevice>& device) = 0;
};

class QusBackend {
public:
    virtual ~QusBackend() = default;
    // The devices on the bus now; an empty list when the bus cannot be read.
    virtual std::unique_ptr<BackendList> List() = 0;
};

QusBackend& Backend();

} // namespace QusLink
