#pragma once
// What a channel of port kind 2 needs of the USB-library channel: select and open a device, collect
// the job in its temporary file, send the file when the job ends, close, abort. The USB-library code
// installs its implementation; until then opening fails with -4.

#include <cstdint>
#include <string_view>

struct PlotterListEntry;

class UsbLibraryPort {
public:
    virtual ~UsbLibraryPort() = default;
    // Selects the device of the device-list entry at the entry's position and opens it: 0 and the
    // device handle (non-zero), or a negative code (-4 also when the device there is another).
    virtual int32_t Open(const PlotterListEntry& entry, uint32_t& handle) = 0;
    // Appends job bytes to the temporary file: 0 or a negative code.
    virtual int32_t WriteTempFile(std::string_view bytes) = 0;
    // Sends the temporary file to the device: 0 or a negative code.
    virtual int32_t TransferTempFile() = 0;
    virtual void Close() = 0;
    virtual void AbortOutput() = 0;
    // Sends a device query and stores the answer, cut at its CR, zero-terminated in answer (at most
    // size - 1 characters): the stored length or a negative code (-4 when the device fails). The
    // built-in port answers -4.
    virtual int32_t Query(std::string_view query, char* answer, uint16_t size);
};

UsbLibraryPort& CurrentUsbLibraryPort();
// Null restores the built-in port that opens nothing.
void SetUsbLibraryPort(UsbLibraryPort* port);
