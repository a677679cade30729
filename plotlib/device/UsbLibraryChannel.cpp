/*
 * Drives one plotter at a time over the USB library: it picks a device, collects a job's output in
 * a temporary file and sends that file as a whole. One process-wide state holds the selection, the
 * open device with its connection, and the pending job. Functions that need the device open it on
 * demand, while writing output needs no device at all. Closing, or selecting another device, first
 * tries to send the pending job, whereas an abort throws it away. The port class at the end of the
 * helpers offers the same functions through an interface.
 */
#include "plotlib/device/UsbLibraryChannel.h"

#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/FileOutput.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/TempFiles.h"
#include "plotlib/device/UsbLibraryBinding.h"
#include "plotlib/device/UsbLibraryPort.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace UsbLibraryChannel {
namespace {

constexpr int32_t DeviceFailure = Code(PlotResult::DeviceFailure);
constexpr int16_t FileFailure = static_cast<int16_t>(Code(PlotResult::FontOrFileError));
constexpr int16_t NoRoom = static_cast<int16_t>(Code(PlotResult::TempFileError));
// A job's statements are written to its file in pieces of about this size, not one by one.
constexpr std::size_t WritePieceBytes = std::size_t{1} << 16;
// Offsets in the USB device descriptor; both fields are two bytes, low byte first.
constexpr std::size_t VendorIdAt = 8;
constexpr std::size_t ProductIdAt = 10;

// Device and connection are set and cleared as a pair: once OpenUsbLibraryDevice returns, either
// both are there or neither is. UnwrittenBytes is the tail of UsbTempFile and has no meaning
// without it.
struct ChannelState {
    QusDevice* UsbLibraryDevice = nullptr;
    UftpConnection* UsbLibraryConnection = nullptr;
    UsbLibrarySelection SelectedUsbLibraryDevice;
    std::optional<TempFiles::TempFile> UsbTempFile; // the job's output while it is pending
    std::string UnwrittenBytes;                     // its newest bytes, not yet in the file

    // A job still pending when the program ends leaves no file behind.
    ~ChannelState() {
        // At program end the job is deleted, not sent; sending it takes an earlier transfer or
        // close.
        if (UsbTempFile) {
            ::close(UsbTempFile->Descriptor);
            ::unlink(UsbTempFile->Path.c_str());
        }
    }
};

ChannelState& State() {
    static ChannelState state;
    return state;
}

// Creating and cleaning up must use the same prefix and suffix, or files left behind would not be
// found by RemoveStaleUsbTempFiles.
constexpr std::string_view TempFilePrefix = "~ukp";
constexpr std::string_view TempFileSuffix = ".tmp";

// Closes the pending output's file, when still open, and deletes it.
void DropTempFile() {
    std::optional<TempFiles::TempFile>& file = State().UsbTempFile;
    if (!file) {
        return;
    }
    // The descriptor is -1 once TransferUsbTempFile has closed the file for sending; closing the
    // old number again could hit an unrelated file that has since received it.
    if (file->Descriptor >= 0) {
        ::close(file->Descriptor);
    }
    ::unlink(file->Path.c_str());
    file.reset();
    // Bytes left here would otherwise become the start of the next job.
    State().UnwrittenBytes.clear();
}

// Writes the bytes held back into the job's file when the file system has room for them: 0, NoRoom
// or FileFailure.
int16_t WriteUnwrittenBytes() {
    ChannelState& state = State();
    std::string& bytes = state.UnwrittenBytes;
    if (bytes.empty()) {
        return 0;
    }
    // Bytes are held back only while a job's file exists and is open, so a non-empty buffer
    // implies a valid descriptor.
    const int descriptor = state.UsbTempFile->Descriptor;
    // Without room the bytes stay in the buffer, and the next write or transfer tries again.
    if (!TempFiles::HasRoomFor(descriptor, bytes.size())) {
        return NoRoom;
    }
    const bool written = WriteAll(descriptor, bytes);
    bytes.clear();
    return written ? 0 : FileFailure;
}

bool Matches(QusDevice* device) {
    uint8_t descriptor[QusDeviceDescriptorSize] = {};
    // A device whose descriptor cannot be read counts as no match, so the walk goes on to the next
    // one.
    if (Usb().GetDeviceDesc(device, descriptor, 0) != QusStatusSuccess) {
        return false;
    }
    // The bytes 34 12 give 0x1234.
    const auto vendor = static_cast<uint16_t>(descriptor[VendorIdAt] | descriptor[VendorIdAt + 1] << 8);
    const auto product = static_cast<uint16_t>(descriptor[ProductIdAt] | descriptor[ProductIdAt + 1] << 8);
    return vendor == UsbLibraryVendorId && product == UsbLibraryProductId;
}

// The library's device list when its device 0 opens; null (the list released) when it does not.
QusDeviceList* ProbedList() {
    QusDeviceList* list = Usb().GetDeviceList();
    if (list == nullptr) {
        return nullptr;
    }
    QusDevice* probe = nullptr;
    if (Usb().OpenDevice(list, 0, &probe) != QusStatusSuccess) {
        Usb().ReleaseDeviceList(list);
        return nullptr;
    }
    // The probe is closed again at once; the caller gets just the list and must release it.
    Usb().CloseDevice(&probe);
    return list;
}

// Walks the devices from position 0 until one does not open; visit gets each open device and
// returns true to keep it open and end the walk.
template <typename Visit> void WalkDevices(QusDeviceList* list, Visit visit) {
    // The limit ends the walk even if the library keeps opening devices. A device for which visit
    // returns true is left open and belongs to the visitor from then on.
    for (uint32_t index = 0; index < UsbLibraryDeviceLimit; ++index) {
        QusDevice* device = nullptr;
        if (Usb().OpenDevice(list, index, &device) != QusStatusSuccess) {
            return;
        }
        if (visit(device)) {
            return;
        }
        Usb().CloseDevice(&device);
    }
}

int32_t EnsureOpen() {
    return State().UsbLibraryDevice != nullptr ? 0 : OpenUsbLibraryDevice();
}

bool SameSelection(const UsbLibrarySelection& a, const UsbLibrarySelection& b) {
    // Presence is compared first, so both entries exist when they are dereferenced. A bare
    // position and a listed entry at that position count as different, which forces a reopening
    // and with it the entry's check.
    return a.Position == b.Position && a.Listed.has_value() == b.Listed.has_value() &&
           (!a.Listed || SameDevice(*a.Listed, *b.Listed));
}

// Closes the device and its transfer connection.
void CloseOpenDevice() {
    ChannelState& state = State();
    // The connection was opened on the device, so it is closed first. Callers make sure that a
    // device is open.
    CloseUftpConnection(state.UsbLibraryConnection);
    state.UsbLibraryConnection = nullptr;
    Usb().CloseDevice(&state.UsbLibraryDevice);
    state.UsbLibraryDevice = nullptr;
}

// Whether the device open at a listed entry's position is the entry's; none until the listing
// installs its check, and then no listed device is opened.
ListedDeviceCheck listedDeviceCheck = nullptr;

// Holds no state of its own; its calls all act on the one channel state, so a second instance
// would drive the same device.
class UsbLibraryChannelPort final : public UsbLibraryPort {
public:
    int32_t Open(const PlotterListEntry& entry, uint32_t& handle) override {
        SelectListedUsbLibraryDevice(entry);
        const int32_t opened = EnsureOpen();
        // Adding 1 keeps 0 free to mean no handle: port 0 gives 1. The widening comes before the
        // addition, so the highest port number of a narrower type does not wrap to 0.
        handle = opened == 0 ? uint32_t{entry.PortNumber} + 1 : 0;
        return opened;
    }
    int32_t WriteTempFile(std::string_view bytes) override { return WriteUsbTempFile(bytes); }
    int32_t TransferTempFile() override { return TransferUsbTempFile(); }
    void Close() override { CloseUsbLibraryDevice(); }
    void AbortOutput() override { AbortUsbLibraryOutput(); }
    // The query exports count the stored text, which ends at the answer's CR, not what the device
    // sent after it.
    int32_t Query(std::string_view query, char* answer, uint16_t size) override {
        const int32_t sent = QueryDeviceUsbLibrary(query, answer, size);
        return sent < 0 ? sent : static_cast<int32_t>(strnlen(answer, size));
    }
};

} // namespace

int32_t CountUsbLibraryDevices() {
    // A library that cannot be loaded and a bus without a matching device both give 0.
    if (UsbLibraryBinding::LoadUsbLibrary() != 0) {
        return 0;
    }
    QusDeviceList* list = ProbedList();
    if (list == nullptr) {
        return 0;
    }
    int32_t count = 0;
    WalkDevices(list, [&](QusDevice* device) {
        count += Matches(device) ? 1 : 0;
        // Returning false has the walk close the device and go on to the next.
        return false;
    });
    Usb().ReleaseDeviceList(list);
    return count;
}

void SelectUsbLibraryDevice(const UsbLibrarySelection& selection) {
    ChannelState& state = State();
    if (!SameSelection(selection, state.SelectedUsbLibraryDevice)) {
        // Closing comes before the new selection is stored: it may open a device to send the
        // pending job, and that must still be the old one. An unchanged selection leaves device
        // and job alone.
        CloseUsbLibraryDevice();
        state.SelectedUsbLibraryDevice = selection;
    }
}

void SelectUsbLibraryDevice(uint32_t position) {
    SelectUsbLibraryDevice(UsbLibrarySelection{position, std::nullopt});
}

void SelectListedUsbLibraryDevice(const PlotterListEntry& entry) {
    // The port number serves as the position among matching devices; the entry goes along so that
    // opening can check which device is there.
    SelectUsbLibraryDevice(UsbLibrarySelection{entry.PortNumber, entry});
}

const UsbLibrarySelection& SelectedUsbLibraryDevice() {
    return State().SelectedUsbLibraryDevice;
}

int32_t OpenUsbLibraryDevice() {
    ChannelState& state = State();
    if (state.UsbLibraryDevice != nullptr) {
        return 0;
    }
    if (UsbLibraryBinding::LoadUsbLibrary() != 0) {
        return DeviceFailure;
    }
    QusDeviceList* list = ProbedList();
    if (list == nullptr) {
        return DeviceFailure;
    }
    uint32_t matching = 0;
    WalkDevices(list, [&](QusDevice* device) {
        // The counter advances for matching devices only. With position 1 and the devices other,
        // match, match, the first match is passed over at count 0 and the second is kept at count
        // 1.
        if (!Matches(device) || matching++ != state.SelectedUsbLibraryDevice.Position) {
            return false;
        }
        state.UsbLibraryDevice = device;
        return true;
    });
    Usb().ReleaseDeviceList(list);
    if (state.UsbLibraryDevice == nullptr) {
        return DeviceFailure;
    }
    state.UsbLibraryConnection = OpenUftpConnection(state.UsbLibraryDevice);
    // There is no connection to close yet, so the device is closed directly here.
    if (state.UsbLibraryConnection == nullptr) {
        Usb().CloseDevice(&state.UsbLibraryDevice);
        state.UsbLibraryDevice = nullptr;
        return DeviceFailure;
    }
    // Another device at the entry's position (the entry's own left the bus) is closed unused.
    const std::optional<PlotterListEntry>& listed = state.SelectedUsbLibraryDevice.Listed;
    // Device and connection are already stored at this point, so channel functions called from
    // within the check find the device open instead of opening it again.
    if (listed && (listedDeviceCheck == nullptr || !listedDeviceCheck(*listed))) {
        CloseOpenDevice();
        return DeviceFailure;
    }
    return 0;
}

void CloseUsbLibraryDevice() {
    ChannelState& state = State();
    if (state.UsbTempFile) {
        // The result is dropped. When the device cannot be opened the transfer returns with the
        // file still pending, and DropTempFile then deletes it.
        TransferUsbTempFile();
        DropTempFile();
    }
    // Tested after the transfer, which may itself have opened the device.
    if (state.UsbLibraryDevice != nullptr) {
        CloseOpenDevice();
    }
}

bool IsUsbLibraryDeviceOpen() {
    return State().UsbLibraryDevice != nullptr;
}

int16_t WriteUsbTempFile(std::string_view bytes) {
    ChannelState& state = State();
    // The first write starts a job, even with no bytes. The device is not touched, so an absent
    // one shows up only at the transfer.
    if (!state.UsbTempFile) {
        state.UsbTempFile = TempFiles::CreateTempFile(TempFilePrefix, TempFileSuffix);
        if (!state.UsbTempFile) {
            return FileFailure;
        }
    }
    state.UnwrittenBytes.append(bytes);
    // With 65,000 bytes held back, 600 more pass 65,536 and all 65,600 are written at once. After
    // NoRoom this call's bytes are still held, so passing them again would put them into the job
    // twice.
    return state.UnwrittenBytes.size() < WritePieceBytes ? 0 : WriteUnwrittenBytes();
}

int RemoveStaleUsbTempFiles() {
    return TempFiles::RemoveStaleTempFiles(TempFilePrefix, TempFileSuffix);
}

int32_t TransferUsbTempFile() {
    // The device is opened even when no job is pending, so a result of 0 also means there is a
    // connection; SendFileToUsbLibraryDevice relies on that. If opening fails, the job stays
    // pending for a later try.
    if (const int32_t opened = EnsureOpen(); opened != 0) {
        return opened;
    }
    ChannelState& state = State();
    if (!state.UsbTempFile) {
        return 0;
    }
    if (const int16_t written = WriteUnwrittenBytes(); written != 0) {
        DropTempFile();
        return written;
    }
    ::close(std::exchange(state.UsbTempFile->Descriptor, -1));
    CurrentDeviceClock().Sleep(TransferWaitMs);
    const bool sent = SendUftpFile(state.UsbLibraryConnection, state.UsbTempFile->Path, 0);
    // The file goes whether or not it was sent; a failed transfer is not repeated.
    DropTempFile();
    return sent ? 0 : DeviceFailure;
}

int32_t SendUsbLibraryString(std::string_view text) {
    if (const int32_t opened = EnsureOpen(); opened != 0) {
        return opened;
    }
    // A pending job is not sent first, so this text reaches the device ahead of it.
    return SendUftpString(State().UsbLibraryConnection, text) ? 0 : DeviceFailure;
}

int32_t SendFileToUsbLibraryDevice(const std::filesystem::path& path) {
    // The pending job goes out first, which keeps the order of output; if that fails, the file is
    // not sent.
    if (const int32_t transferred = TransferUsbTempFile(); transferred != 0) {
        return transferred;
    }
    return SendUftpFile(State().UsbLibraryConnection, path, 0) ? 0 : DeviceFailure;
}

int32_t SendFirmwareToUsbLibraryDevice(const std::filesystem::path& path) {
    if (const int32_t opened = EnsureOpen(); opened != 0) {
        return opened;
    }
    // The final argument is 1 here and 0 for ordinary files. A pending job is neither sent nor
    // dropped by this call.
    return SendUftpFile(State().UsbLibraryConnection, path, 1) ? 0 : DeviceFailure;
}

int32_t AbortUsbLibraryOutput() {
    // Dropped before anything else: CloseUsbLibraryDevice below would otherwise send the very job
    // being aborted. The job is gone even when the device cannot be opened.
    DropTempFile();
    if (const int32_t opened = EnsureOpen(); opened != 0) {
        return opened;
    }
    SendUftpAbort(State().UsbLibraryConnection, AbortText);
    CloseUsbLibraryDevice();
    return 0;
}

int32_t QueryDeviceUsbLibrary(std::string_view command, char* answer, uint32_t size) {
    if (answer == nullptr || size == 0) {
        return Code(PlotResult::BadArgument);
    }
    // From here on, each failure leaves the caller an empty string.
    answer[0] = '\0';
    if (const int32_t opened = EnsureOpen(); opened != 0) {
        return opened;
    }
    UftpAnswer received;
    if (!QueryUftp(State().UsbLibraryConnection, command, received)) {
        return DeviceFailure;
    }
    // One byte is kept for the terminating zero: an answer of 100 bytes in a buffer of 64 is cut
    // to 63.
    const uint32_t length = std::min(received.Length, size - 1);
    std::memcpy(answer, received.Buffer.data(), length);
    answer[length] = '\0';
    if (char* end = std::strchr(answer, '\r')) {
        *end = '\0';
    }
    // Counts the bytes copied, not the text left after the cut at the CR: for "OK", a CR and three
    // more bytes it returns 6, while the buffer reads "OK".
    return static_cast<int32_t>(length);
}

UftpConnection* CurrentUsbLibraryConnection() {
    // Null while no device is open, since this does not open one. The channel keeps ownership, and
    // the pointer is stale once the device is closed or another one selected.
    return State().UsbLibraryConnection;
}

void SetListedDeviceCheck(ListedDeviceCheck check) {
    // Takes effect at the next opening; a device already open is not checked again.
    listedDeviceCheck = check;
}

void InstallUsbLibraryChannel() {
    // Static because the port is handed over by address and has to outlive this call.
    static UsbLibraryChannelPort port;
    SetUsbLibraryPort(&port);
}

} // namespace UsbLibraryChannel
