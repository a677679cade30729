/*
 * Finds a device's file-transfer interface from its USB descriptors, opens its three pipes and
 * moves buffers over the bulk ones block by block. FindUftpInterface hands out a pipe set that the
 * caller gives back through CloseUftpPipes. Reads and writes share one loop, MoveBulk, which
 * reports progress and leaves its final status in a per-thread error. All USB work goes through
 * Usb(), so the library must be bound before a search or a transfer.
 */
#include "plotlib/device/UftpPipes.h"

#include "plotlib/device/UsbLibraryBinding.h"

#include <chrono>

namespace {

constexpr uint8_t DirectionIn = 0x80;
constexpr uint8_t TransferTypeMask = 0x03;
constexpr uint8_t TransferTypeBulk = 0x02;
constexpr uint8_t TransferTypeInterrupt = 0x03;
constexpr uint8_t UftpEndpointCount = 3;

// Interface descriptor fields.
constexpr std::size_t NumEndpointsAt = 4;
constexpr std::size_t ClassAt = 5;
constexpr std::size_t SubClassAt = 6;
constexpr std::size_t ProtocolAt = 7;
// Endpoint descriptor fields.
constexpr std::size_t AddressAt = 2;
constexpr std::size_t AttributesAt = 3;
// Configuration descriptor field.
constexpr std::size_t NumInterfacesAt = 4;

// Null selects the steady clock. This is one plain global for all threads, unlike the last error,
// which is kept per thread.
UftpClock chosenClock = nullptr;

uint32_t SteadyMilliseconds() {
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; users may subtract
    // two readings but not compare them.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

bool IsUftpCandidate(const uint8_t (&interface)[QusInterfaceDescriptorSize]) {
    return (interface[ClassAt] == 7 || interface[ClassAt] == 8) && interface[ProtocolAt] == 0 &&
           interface[NumEndpointsAt] == UftpEndpointCount;
}

struct EndpointAddresses {
    std::optional<uint8_t> BulkIn;
    std::optional<uint8_t> BulkOut;
    std::optional<uint8_t> Interrupt;
};

// One bulk in, one bulk out and one interrupt endpoint; nullopt for anything else.
std::optional<EndpointAddresses> EndpointsOf(QusDevice* device, uint8_t number) {
    EndpointAddresses found;
    for (uint8_t e = 0; e < UftpEndpointCount; ++e) {
        uint8_t endpoint[QusEndpointDescriptorSize] = {};
        // Endpoints are read by index within alternate setting 0, not by address; the address
        // comes out of the descriptor.
        if (Usb().GetEndpointDesc(device, 0, number, 0, e, endpoint, 0) != QusStatusSuccess) {
            return std::nullopt;
        }
        const uint8_t address = endpoint[AddressAt];
        const uint8_t type = endpoint[AttributesAt] & TransferTypeMask;
        std::optional<uint8_t>* slot = nullptr;
        if (type == TransferTypeBulk) {
            slot = (address & DirectionIn) != 0 ? &found.BulkIn : &found.BulkOut;
        } else if (type == TransferTypeInterrupt) {
            slot = &found.Interrupt;
        }
        // Three endpoints must fill three different slots, so a loop that runs to its end has
        // filled all of them, and OpenPipes can dereference them without a test.
        if (slot == nullptr || slot->has_value()) {
            return std::nullopt;
        }
        *slot = address;
    }
    return found;
}

std::optional<UftpPipeSet> OpenPipes(QusDevice* device, const EndpointAddresses& addresses) {
    UftpPipeSet pipes;
    pipes.Device = device;
    // The chain stops at the first pipe that fails to open; CloseUftpPipes then closes those
    // opened before it, so a failure leaves the caller nothing to close.
    if (Usb().OpenPipe(device, *addresses.BulkIn, &pipes.BulkIn) != QusStatusSuccess ||
        Usb().OpenPipe(device, *addresses.BulkOut, &pipes.BulkOut) != QusStatusSuccess ||
        Usb().OpenPipe(device, *addresses.Interrupt, &pipes.Interrupt) != QusStatusSuccess) {
        CloseUftpPipes(pipes);
        return std::nullopt;
    }
    return pipes;
}

enum class Direction : uint8_t { Out, In };

bool MoveBulk(Direction direction, QusPipe* pipe, uint8_t* buffer, uint32_t total, uint32_t blockSize,
              UftpProgressCallback callback, uint32_t context) {
    // A zero block size would make every length 0 and the loop below endless.
    if (buffer == nullptr || blockSize == 0) {
        return false;
    }
    UftpProgress progress{UftpPhaseStart, context, 0, 0, total};
    if (callback != nullptr) {
        callback(&progress);
    }
    progress.Phase = UftpPhaseRunning;
    const uint32_t start = UftpNow();
    uint32_t status = QusStatusSuccess;
    for (uint32_t done = 0; done < total && status == QusStatusSuccess;) {
        // The last block is whatever remains: a total of 10 with blocks of 4 moves 4, 4 and 2
        // bytes. A total of 0 moves nothing and succeeds, with just the start and end reports.
        uint32_t length = std::min(blockSize, total - done);
        const uint32_t asked = length;
        status = direction == Direction::Out ? Usb().WritePipe(pipe, buffer + done, length, 0)
                                             : Usb().ReadPipe(pipe, buffer + done, &length, 0);
        // A read puts the number of bytes received into length; a short block counts as an I/O
        // error even though the library reported success.
        if (status == QusStatusSuccess && length != asked) {
            status = QusStatusIoError;
        }
        done += length;
        if (callback != nullptr && status == QusStatusSuccess) {
            progress.Done = done;
            // Unsigned subtraction stays right across a wrap of the clock: from 0xFFFFFFF0 to 0x10
            // is 32 ms.
            progress.Elapsed = UftpNow() - start;
            if (progress.Elapsed != 0) {
                callback(&progress);
            }
        }
    }
    // The end report is also sent after a failure, with Done still at the last block that moved
    // whole.
    progress.Phase = UftpPhaseEnd;
    if (callback != nullptr) {
        callback(&progress);
    }
    // Stored after the last callback, so nothing a callback does to the thread's error survives; a
    // success resets it to 0.
    UftpThreadError() = status;
    return status == QusStatusSuccess;
}

} // namespace

uint32_t& UftpThreadError() {
    thread_local uint32_t lastError = 0;
    return lastError;
}

uint32_t UftpNow() {
    return (chosenClock != nullptr ? chosenClock : &SteadyMilliseconds)();
}

void SetUftpClock(UftpClock clock) {
    chosenClock = clock;
}

std::optional<UftpPipeSet> FindUftpInterface(QusDevice* device, uint8_t& interfaceSubClass) {
    uint8_t config[QusConfigDescriptorSize] = {};
    uint32_t length = sizeof config;
    if (Usb().GetConfigDesc(device, 0, config, &length, 0) != QusStatusSuccess || length < sizeof config) {
        return std::nullopt;
    }
    // The first candidate decides: if its endpoints do not fit or its pipes do not open, later
    // interfaces are not tried.
    for (uint8_t number = 0; number < config[NumInterfacesAt]; ++number) {
        uint8_t interface[QusInterfaceDescriptorSize] = {};
        if (Usb().GetInterfaceDesc(device, 0, number, 0, interface, 0) != QusStatusSuccess) {
            return std::nullopt;
        }
        if (!IsUftpCandidate(interface)) {
            continue;
        }
        const std::optional<EndpointAddresses> addresses = EndpointsOf(device, number);
        if (!addresses) {
            return std::nullopt;
        }
        // Written before the pipes are opened, so the caller's variable changes even when opening
        // them then fails.
        interfaceSubClass = interface[SubClassAt];
        return OpenPipes(device, *addresses);
    }
    return std::nullopt;
}

void CloseUftpPipes(UftpPipeSet& pipes) {
    // Clearing each pointer makes a second call on the same set do nothing. The device itself
    // stays open; it belongs to the caller.
    for (QusPipe** pipe : {&pipes.BulkIn, &pipes.BulkOut, &pipes.Interrupt}) {
        if (*pipe != nullptr) {
            Usb().ClosePipe(pipe);
            *pipe = nullptr;
        }
    }
}

bool WriteUftpBulk(QusPipe* pipe, const uint8_t* buffer, uint32_t total, uint32_t blockSize,
                   UftpProgressCallback callback, uint32_t context) {
    // An out transfer only reads the buffer.
    return MoveBulk(Direction::Out, pipe, const_cast<uint8_t*>(buffer), total, blockSize, callback, context);
}

bool ReadUftpBulk(QusPipe* pipe, uint8_t* buffer, uint32_t total, uint32_t blockSize,
                  UftpProgressCallback callback, uint32_t context) {
    return MoveBulk(Direction::In, pipe, buffer, total, blockSize, callback, context);
}
