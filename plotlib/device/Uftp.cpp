/*
 * Runs file transfers, queries and short commands to a USB device, one request at a time under the
 * device lock. The public functions build a message, wrap it in a RequestInFlight that links it to
 * the connection and owns its file resources, and pass it to ExecuteUftpRequest. That sends the
 * message, reads the device's status and then runs the data phase the request type calls for.
 * Errors travel by two routes, the connection's LastError and the thread's error, and GetUftpError
 * looks at the connection first.
 */
#include "plotlib/device/Uftp.h"

#include "plotlib/device/UftpErrors.h"
#include "plotlib/device/UftpMessages.h"
#include "plotlib/device/UftpPipes.h"
#include "plotlib/device/UsbLibraryBinding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// State of one request while it runs. Which fields matter depends on Type: a file send uses File,
// View and Size, a query uses Answer.
struct UftpRequest {
    UftpRequestType Type = UftpSendFile;
    UftpMessage Message;
    // Send a file: the open file and its read-only view.
    int File = -1;
    // Stays null for an empty file, since nothing is mapped then.
    const uint8_t* View = nullptr;
    uint32_t Size = 0;
    // Query: where the answer goes.
    UftpAnswer* Answer = nullptr;
    UftpConnection* Connection = nullptr;
};

namespace {

constexpr uint8_t VendorSpecificSubClass = 0xFF;
constexpr uint32_t AnswerLengthBytes = 4;

// Links a request of that type into the connection's list; it leaves the list when it goes.
class RequestInFlight {
public:
    // The list stores the address of request_, so the object must stay where it is until the
    // destructor unlinks it.
    RequestInFlight(UftpConnection& connection, UftpRequestType type) {
        request_.Type = type;
        request_.Connection = &connection;
        const std::lock_guard guard(connection.Lock);
        connection.Requests.push_back(&request_);
    }
    // Unlinks the request first, so the list never holds one whose view is already unmapped. This
    // also cleans up after a MapFile that failed halfway, as the view and the descriptor are
    // tested separately.
    ~RequestInFlight() {
        {
            const std::lock_guard guard(request_.Connection->Lock);
            request_.Connection->Requests.remove(&request_);
        }
        if (request_.View != nullptr) {
            munmap(const_cast<uint8_t*>(request_.View), request_.Size);
        }
        if (request_.File >= 0) {
            close(request_.File);
        }
    }
    RequestInFlight(const RequestInFlight&) = delete;
    RequestInFlight& operator=(const RequestInFlight&) = delete;

    UftpRequest& operator*() { return request_; }
    UftpRequest* operator->() { return &request_; }

private:
    UftpRequest request_;
};

// A stalled request gets one device reset and one more try; a second stall is final. LastError
// takes the status of the last step, so a failed reset is reported in place of the stall.
bool SendUftpMessage(UftpConnection& connection, UftpRequest& request) {
    QusDevice* device = connection.Pipes.Device;
    uint8_t block[UftpRequestBlock.size()];
    std::memcpy(block, UftpRequestBlock.data(), sizeof block);
    const auto length = static_cast<uint32_t>(request.Message.size());
    uint32_t status = Usb().ClassOrVendorRequest(device, block, request.Message.data(), length, 0);
    if (status == QusStatusRequestStalled) {
        status = Usb().ResetDevice(device, 0);
        if (status == QusStatusSuccess) {
            status = Usb().ClassOrVendorRequest(device, block, request.Message.data(), length, 0);
        }
    }
    connection.LastError = status;
    return status == QusStatusSuccess;
}

bool ReadUftpStatus(UftpConnection& connection) {
    uint8_t bytes[2] = {};
    uint32_t length = sizeof bytes;
    const uint32_t status = Usb().ReadPipe(connection.Pipes.Interrupt, bytes, &length, 0);
    if (status != QusStatusSuccess || length != sizeof bytes) {
        // A read that succeeds but brings fewer than two bytes has no error code of its own, so it
        // is reported as an I/O error.
        connection.LastError = status != QusStatusSuccess ? status : QusStatusIoError;
        return false;
    }
    // Low byte first: the bytes 01 02 make 0x0201. A status other than zero is combined with
    // UftpDeviceStatusBits before it is stored, and the request ends without a data phase.
    const uint32_t deviceStatus = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8;
    connection.LastError = deviceStatus != 0 ? deviceStatus | UftpDeviceStatusBits : 0;
    return deviceStatus == 0;
}

// A failure here does not set LastError; ExecuteUftpRequest copies the reason over from the
// thread's error.
bool SendUftpFileData(UftpConnection& connection, const UftpRequest& request) {
    if (request.Size == 0) {
        return true;
    }
    return WriteUftpBulk(connection.Pipes.BulkOut, request.View, request.Size, connection.BlockSize,
                         connection.ProgressCallback, connection.CallbackContext);
}

bool ReceiveUftpAnswer(UftpConnection& connection, UftpAnswer& answer) {
    uint8_t lengthBytes[AnswerLengthBytes] = {};
    if (!ReadUftpBulk(connection.Pipes.BulkIn, lengthBytes, AnswerLengthBytes, UftpWholeTransfer, nullptr,
                      0)) {
        return false;
    }
    const uint32_t length =
        static_cast<uint32_t>(lengthBytes[0]) | static_cast<uint32_t>(lengthBytes[1]) << 8 |
        static_cast<uint32_t>(lengthBytes[2]) << 16 | static_cast<uint32_t>(lengthBytes[3]) << 24;
    // The length comes from the device and must be checked before the read. Buffer has 301 bytes,
    // so an answer of 300 still leaves index 300 for the zero.
    if (length > UftpAnswerLimit) {
        UftpThreadError() = QusStatusOverflow;
        return false;
    }
    if (length > 0 && !ReadUftpBulk(connection.Pipes.BulkIn, reinterpret_cast<uint8_t*>(answer.Buffer.data()),
                                    length, UftpWholeTransfer, nullptr, 0)) {
        return false;
    }
    // Set only after the whole answer has arrived.
    answer.Length = length;
    answer.Buffer[length] = '\0';
    return true;
}

bool RunDataPhase(UftpConnection& connection, UftpRequest& request) {
    switch (request.Type) {
    case UftpSendFile:
        return SendUftpFileData(connection, request);
    case UftpQuery:
        return ReceiveUftpAnswer(connection, *request.Answer);
    // These types are complete once the device has returned its status.
    case UftpBlockSize:
    case UftpAbort:
    case UftpDeviceString:
        return true;
    default:
        return false;
    }
}

bool ExecuteUftpRequest(UftpRequest& request) {
    UftpConnection& connection = *request.Connection;
    QusDevice* device = connection.Pipes.Device;
    // Cleared first, so that an error left by an earlier request is not taken for this one's.
    connection.LastError = 0;
    if (const uint32_t locked = Usb().LockDevice(device, QusLockTake); locked != QusStatusSuccess) {
        connection.LastError = locked;
        Usb().LockDevice(device, QusLockRelease);
        return false;
    }
    // The status is read only if the message went out. Both steps record their own failure in
    // LastError.
    bool done = SendUftpMessage(connection, request) && ReadUftpStatus(connection);
    if (done && !RunDataPhase(connection, request)) {
        // The data phase leaves its reason in the thread's error, so it is carried over to the
        // connection, where GetUftpError looks first.
        connection.LastError = UftpThreadError();
        done = false;
    }
    Usb().LockDevice(device, QusLockRelease);
    return done;
}

// Shared path of the text commands that have no data phase. The message is built before the
// request is linked, so text that cannot be made into a message never enters the list.
bool SendTextRequest(UftpConnection* connection, UftpRequestType type, std::string_view text) {
    if (!IsUftpConnection(connection)) {
        return false;
    }
    std::optional<UftpMessage> message = BuildUftpTextMessage(type, text);
    if (!message) {
        return false;
    }
    RequestInFlight request(*connection, type);
    request->Message = std::move(*message);
    return ExecuteUftpRequest(*request);
}

// Opens and maps the file into the request; false (errno in the thread's last error) when it
// cannot be opened, sized or mapped, or is too large for the message's u32 size.
bool MapFile(UftpRequest& request, const std::filesystem::path& path) {
    // Stored in the request at once, so its destructor closes the descriptor whichever later step
    // fails.
    request.File = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (request.File < 0 || fstat(request.File, &status) != 0) {
        UftpThreadError() = static_cast<uint32_t>(errno);
        return false;
    }
    // The size must fit 32 bits: a file of 4294967295 bytes is accepted, one byte more gives
    // EINVAL. Directories and devices are refused in the same way.
    if (!S_ISREG(status.st_mode) || static_cast<uint64_t>(status.st_size) > UINT32_MAX) {
        UftpThreadError() = static_cast<uint32_t>(EINVAL);
        return false;
    }
    request.Size = static_cast<uint32_t>(status.st_size);
    // mmap rejects a length of zero, so an empty file succeeds without a view and SendUftpFileData
    // sends nothing for it.
    if (request.Size == 0) {
        return true;
    }
    void* view = mmap(nullptr, request.Size, PROT_READ, MAP_PRIVATE, request.File, 0);
    if (view == MAP_FAILED) {
        UftpThreadError() = static_cast<uint32_t>(errno);
        return false;
    }
    request.View = static_cast<const uint8_t*>(view);
    return true;
}

} // namespace

bool IsUftpConnection(const UftpConnection* connection) {
    return connection != nullptr && connection->Mark == UftpConnectionMark;
}

UftpConnection* OpenUftpConnection(QusDevice* device) {
    uint8_t configuration = 0;
    if (Usb().GetConfiguration(device, &configuration, 0) != QusStatusSuccess) {
        return nullptr;
    }
    // Configuration 0 means the device is not configured yet. One that already has a configuration
    // keeps it.
    if (configuration == 0) {
        const QusInterfaceSetting setting{0, 0, 1048576};
        if (Usb().SetConfiguration(device, 0, 1, &setting, 0) != QusStatusSuccess) {
            return nullptr;
        }
    }
    uint8_t subClass = 0;
    std::optional<UftpPipeSet> pipes = FindUftpInterface(device, subClass);
    if (!pipes) {
        return nullptr;
    }
    if (subClass != VendorSpecificSubClass) {
        // The pipes are already open here and no connection owns them yet, so they must be closed
        // by hand.
        CloseUftpPipes(*pipes);
        return nullptr;
    }
    auto* connection = new UftpConnection;
    connection->Pipes = *pipes;
    return connection;
}

// Does not wait for requests in flight; the caller must have finished them, as they point to this
// connection and its lock. The pointer is invalid afterwards.
void CloseUftpConnection(UftpConnection* connection) {
    if (!IsUftpConnection(connection)) {
        return;
    }
    Usb().LockDevice(connection->Pipes.Device, QusLockEndOfUse);
    CloseUftpPipes(connection->Pipes);
    connection->Mark = 0;
    delete connection;
}

bool SetUftpBlockSize(UftpConnection* connection, uint32_t blockSize) {
    if (!IsUftpConnection(connection) || blockSize == 0) {
        return false;
    }
    // Only stored here; the device learns of it when the next SendUftpFile sends its block-size
    // request.
    connection->BlockSize = blockSize;
    return true;
}

bool SetUftpProgressCallback(UftpConnection* connection, UftpProgressCallback callback, uint32_t context) {
    if (!IsUftpConnection(connection)) {
        return false;
    }
    // Used for the data of a file send only; the reads of a query's answer pass no callback.
    connection->ProgressCallback = callback;
    connection->CallbackContext = context;
    return true;
}

bool SendUftpFile(UftpConnection* connection, const std::filesystem::path& path, uint32_t isFirmware) {
    if (!IsUftpConnection(connection)) {
        return false;
    }
    // MapFile reports through the thread's error, which GetUftpError shows only while LastError is
    // 0. An old error left here would hide the new one.
    connection->LastError = 0;
    RequestInFlight request(*connection, UftpSendFile);
    if (!MapFile(*request, path)) {
        return false;
    }
    // Has to follow MapFile, which fills in the size that the message carries.
    std::optional<UftpMessage> message = BuildUftpFileMessage(UftpSendFile, request->Size, path);
    if (!message) {
        return false;
    }
    // Only the first byte of the message changes. The request keeps the type UftpSendFile, so
    // RunDataPhase still sends the file's bytes.
    if (isFirmware != 0) {
        (*message)[0] = UftpSendFirmware;
    }
    request->Message = std::move(*message);
    QusDevice* device = connection->Pipes.Device;
    // This outer lock keeps the block-size request and the file request together.
    // ExecuteUftpRequest takes the lock again inside it for each of the two.
    if (const uint32_t locked = Usb().LockDevice(device, QusLockTake); locked != QusStatusSuccess) {
        connection->LastError = locked;
        return false;
    }
    // If the block-size request fails, the file is not sent and its error stays in LastError.
    const bool sent = SendUftpBlockSize(connection, connection->BlockSize) && ExecuteUftpRequest(*request);
    Usb().LockDevice(device, QusLockRelease);
    return sent;
}

bool QueryUftp(UftpConnection* connection, std::string_view text, UftpAnswer& answer) {
    // Cleared before any check, so each failure path leaves the caller an empty answer.
    answer = UftpAnswer{};
    if (!IsUftpConnection(connection)) {
        return false;
    }
    std::optional<UftpMessage> message = BuildUftpTextMessage(UftpQuery, text);
    if (!message) {
        return false;
    }
    RequestInFlight request(*connection, UftpQuery);
    request->Message = std::move(*message);
    // Received into a local first: if the read breaks off, the partial bytes do not reach the
    // caller.
    UftpAnswer received;
    request->Answer = &received;
    if (!ExecuteUftpRequest(*request)) {
        return false;
    }
    answer = received;
    return true;
}

bool SendUftpString(UftpConnection* connection, std::string_view text) {
    return SendTextRequest(connection, UftpDeviceString, text);
}

bool SendUftpAbort(UftpConnection* connection, std::string_view text) {
    return SendTextRequest(connection, UftpAbort, text);
}

// Sends the value without storing it in BlockSize, the field by which SendUftpFile cuts its data.
bool SendUftpBlockSize(UftpConnection* connection, uint32_t blockSize) {
    if (!IsUftpConnection(connection)) {
        return false;
    }
    RequestInFlight request(*connection, UftpBlockSize);
    request->Message = BuildUftpBlockSizeMessage(blockSize);
    return ExecuteUftpRequest(*request);
}

uint32_t GetUftpError(const UftpConnection* connection) {
    if (!IsUftpConnection(connection)) {
        return UftpInvalidHandle;
    }
    // The fallback covers failures that never reach the connection, such as a file that cannot be
    // opened.
    return connection->LastError != 0 ? connection->LastError : UftpThreadError();
}
