#pragma once
// The USB file-transfer protocol over the USB access library (UsbLibraryBinding.h). A request is a
// message (UftpMessages.h) sent as a class request on the control pipe; the device answers a 2-byte
// status (little-endian) on its interrupt pipe, then comes the request type's data phase on the
// bulk pipes: a file's bytes out in blocks of the connection's block size, or a query's u32 answer
// length (at most UftpAnswerLimit) and answer in.
//
// Every operation returns false on failure and keeps the reason in the connection's last error or
// the calling thread's last error (GetUftpError, UftpErrors.h). Each request runs under the
// device lock (USBLockDevice modes 1 and 2); a file transfer holds it around its block-size and
// file requests, so the library's lock must nest. Each connection's own mutex guards its list of
// requests in flight. Waits are the library's transfer time-outs.

#include "platform/quslink/QusLink.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <list>
#include <mutex>
#include <string_view>

inline constexpr uint32_t UftpConnectionMark = 108;
inline constexpr uint32_t UftpDefaultBlockSize = 0x20000;
inline constexpr uint32_t UftpAnswerLimit = 300;
inline constexpr uint32_t UftpWholeTransfer = 0x7FFFFFF; // block size of answer reads: one piece

enum UftpPhase : uint8_t { UftpPhaseStart = 1, UftpPhaseEnd = 2, UftpPhaseRunning = 3 };

#pragma pack(push, 1)
struct UftpProgress {
    uint8_t Phase;
    uint32_t Context;
    uint32_t Elapsed; // milliseconds since the start of the transfer
    uint32_t Done;    // bytes
    uint32_t Total;   // bytes
};
#pragma pack(pop)
static_assert(sizeof(UftpProgress) == 17);

using UftpProgressCallback = void (*)(const UftpProgress* progress);

struct UftpPipeSet {
    QusPipe* BulkIn = nullptr;
    QusPipe* BulkOut = nullptr;
    QusPipe* Interrupt = nullptr;
    QusDevice* Device = nullptr;
};

struct UftpRequest;

struct UftpConnection {
    uint32_t Mark = UftpConnectionMark;
    UftpPipeSet Pipes;
    std::list<UftpRequest*> Requests; // in flight, guarded by Lock
    std::mutex Lock;
    UftpProgressCallback ProgressCallback = nullptr;
    uint32_t CallbackContext = 0;
    uint32_t LastError = 0;
    uint32_t BlockSize = UftpDefaultBlockSize;
};

struct UftpAnswer {
    uint32_t Length = 0;
    std::array<char, UftpAnswerLimit + 1> Buffer{}; // zero-terminated
};

// A connection on the device's file-transfer interface (UftpPipes.h); null when the device has none
// or it cannot be configured.
UftpConnection* OpenUftpConnection(QusDevice* device);
// Ends the device's use, closes the pipes and frees the connection.
void CloseUftpConnection(UftpConnection* connection);
bool IsUftpConnection(const UftpConnection* connection);

// A block size of 0 is refused.
bool SetUftpBlockSize(UftpConnection* connection, uint32_t blockSize);
bool SetUftpProgressCallback(UftpConnection* connection, UftpProgressCallback callback, uint32_t context);

// Sends the file as type 2, or as type 8 when isFirmware is not 0, after a block-size request. The
// file is mapped read-only, never copied; an empty file has no data phase.
bool SendUftpFile(UftpConnection* connection, const std::filesystem::path& path, uint32_t isFirmware);
// On failure the answer is empty with length 0; an answer longer than UftpAnswerLimit fails.
bool QueryUftp(UftpConnection* connection, std::string_view text, UftpAnswer& answer);
bool SendUftpString(UftpConnection* connection, std::string_view text);
bool SendUftpAbort(UftpConnection* connection, std::string_view text);
bool SendUftpBlockSize(UftpConnection* connection, uint32_t blockSize);

// UftpInvalidHandle for an invalid connection; else its last error when not 0, else the calling
// thread's last error.
uint32_t GetUftpError(const UftpConnection* connection);

// The milliseconds clock of the progress records; null restores the steady clock.
using UftpClock = uint32_t (*)();
void SetUftpClock(UftpClock clock);
