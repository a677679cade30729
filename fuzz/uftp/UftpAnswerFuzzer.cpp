// What a device of the USB access library answers the file-transfer layer: the control request's
// status, the 2-byte device status on the interrupt pipe, a query's u32 answer length (300 bytes at
// most) and its bytes, each read answering any status and any length. The input is the device: its
// first byte picks the request, the rest is consumed read by read.

#include "platform/quslink/QusLink.h"
#include "plotlib/device/Uftp.h"
#include "plotlib/device/UsbLibraryBinding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const uint8_t* input = nullptr;
std::size_t left = 0;

uint8_t Next() {
    if (left == 0) {
        return 0;
    }
    --left;
    return *input++;
}

// Mostly success, sometimes the status the byte names.
uint32_t Status() {
    const uint8_t pick = Next();
    return pick < 200 ? QusStatusSuccess : static_cast<uint32_t>(pick);
}

uint32_t ClassOrVendorRequest(QusDevice*, const uint8_t*, void*, uint32_t, uint32_t) {
    return Status();
}

uint32_t ResetDevice(QusDevice*, uint32_t) {
    return Status();
}

uint32_t LockDevice(QusDevice*, uint32_t) {
    return QusStatusSuccess;
}

// Fills at most the asked length, and reports a length of the device's choosing.
uint32_t ReadPipe(QusPipe*, void* buffer, uint32_t* length, uint32_t) {
    const uint32_t status = Status();
    const uint32_t asked = *length;
    const uint8_t shape = Next();
    uint32_t reported = asked;
    if (shape >= 250) {
        reported = asked + shape;
    } else if (shape >= 230) {
        reported = asked > 0 ? asked - 1 : 0;
    }
    const uint32_t filled = std::min<uint32_t>(asked, static_cast<uint32_t>(left));
    std::memcpy(buffer, input, filled);
    input += filled;
    left -= filled;
    *length = reported;
    return status;
}

uint32_t WritePipe(QusPipe*, const void*, uint32_t, uint32_t) {
    return Status();
}

UsbLibraryCalls Calls() {
    UsbLibraryCalls calls{};
    calls.ClassOrVendorRequest = &ClassOrVendorRequest;
    calls.ResetDevice = &ResetDevice;
    calls.LockDevice = &LockDevice;
    calls.ReadPipe = &ReadPipe;
    calls.WritePipe = &WritePipe;
    return calls;
}

char pipeStandIns[4];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool bound = (UsbLibraryBinding::BindUsbLibraryCalls(Calls()), true);
    (void)bound;
    input = data;
    left = size;
    UftpConnection connection;
    connection.Pipes.Device = reinterpret_cast<QusDevice*>(&pipeStandIns[0]);
    connection.Pipes.BulkIn = reinterpret_cast<QusPipe*>(&pipeStandIns[1]);
    connection.Pipes.BulkOut = reinterpret_cast<QusPipe*>(&pipeStandIns[2]);
    connection.Pipes.Interrupt = reinterpret_cast<QusPipe*>(&pipeStandIns[3]);
    const uint8_t request = Next();
    switch (request % 4) {
    case 0: {
        UftpAnswer answer;
        if (QueryUftp(&connection, "6", answer) &&
            (answer.Length > UftpAnswerLimit || answer.Buffer[answer.Length] != '\0')) {
            __builtin_trap();
        }
        break;
    }
    case 1:
        SendUftpString(&connection, std::string(request / 4, 'x'));
        break;
    case 2:
        SendUftpBlockSize(&connection, static_cast<uint32_t>(request) << 10);
        break;
    default:
        SendUftpAbort(&connection, " ");
        break;
    }
    GetUftpError(&connection);
    return 0;
}
