#pragma once
// The pipes of the file-transfer interface and the bulk transfers over them.

#include "plotlib/device/Uftp.h"

#include <optional>

// The calling thread's last error: the USB access library's status of the layer's last call.
uint32_t& UftpThreadError();

// The first interface (from number 0 up) of class 7 or 8, protocol 0 and exactly three endpoints:
// one bulk in, one bulk out, one interrupt. Another endpoint type, a second endpoint of a kind, or
// a descriptor that cannot be read ends the search without result. The three pipes are opened;
// interfaceSubClass gets the interface's subclass.
std::optional<UftpPipeSet> FindUftpInterface(QusDevice* device, uint8_t& interfaceSubClass);
void CloseUftpPipes(UftpPipeSet& pipes);

// Moves total bytes in blocks of blockSize (the rest last) and reports progress to the callback
// when one is given: phase 1, phase 3 after each block once time has passed, phase 2. The library
// status ends up in UftpThreadError; true when it is 0 and every block moved whole.
bool WriteUftpBulk(QusPipe* pipe, const uint8_t* buffer, uint32_t total, uint32_t blockSize,
                   UftpProgressCallback callback, uint32_t context);
bool ReadUftpBulk(QusPipe* pipe, uint8_t* buffer, uint32_t total, uint32_t blockSize,
                  UftpProgressCallback callback, uint32_t context);

// Milliseconds of the clock SetUftpClock chose.
uint32_t UftpNow();
