/*
 * Converts a firmware image into its transfer form in a temporary file and passes that file to the
 * transport of the given port kind. PrepareTransferForm does the conversion for all port kinds.
 * The parallel port then gets the bytes in pieces, the USB printer gets an update command followed
 * by raw documents, and the USB library gets the file's path. The temporary file belongs to a
 * TransferFile object, which has to outlive the sending because two of the transports open the
 * file by path.
 */
#include "plotlib/device/FirmwareUpload.h"

#include "platform/files/RegularFile.h"
#include "plotlib/device/Channels.h"
#include "plotlib/device/DeviceClock.h"
#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/FileOutput.h"
#include "plotlib/device/FirmwareImage.h"
#include "plotlib/device/PortFile.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/device/TempFiles.h"
#include "plotlib/device/UsbLibraryChannel.h"
#include "plotlib/device/UsbPrinterCommands.h"
#include "plotlib/device/UsbPrinterDocuments.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace FirmwareUpload {
namespace {

constexpr int32_t DeviceFailure = Code(PlotResult::DeviceFailure);
constexpr int32_t ImageFailure = Code(PlotResult::FontOrFileError);
constexpr int32_t NoTempFile = Code(PlotResult::TempFileError);
// The name form of the USB-library channel's job files, which the device expects of a file transfer.
constexpr std::string_view TempFilePrefix = "~ukp";
constexpr std::string_view TempFileSuffix = ".tmp";
// Far beyond the largest image (FirmwareImage.h): the reader stops past that anyway.
constexpr off_t MaxImageFileBytes = off_t{16} << 20;

// A slot that no initialisation ever filled reads as a serial port; it has no printer name.
bool NeverOpened(const PlotChannel& channel) {
    return channel.Handle == 0 && channel.PrinterName[0] == '\0';
}

// The temporary file of one upload, closed and deleted when the upload ends.
class TransferFile {
public:
    static std::optional<TransferFile> Create() {
        std::optional<TempFiles::TempFile> file = TempFiles::CreateTempFile(TempFilePrefix, TempFileSuffix);
        return file ? std::optional<TransferFile>(TransferFile(std::move(*file))) : std::nullopt;
    }
    // Setting the source's descriptor to -1 hands over the duty to delete: the emptied object's
    // destructor then leaves the file alone. Create relies on this when it returns the file inside
    // an optional.
    TransferFile(TransferFile&& other) noexcept : file_(std::move(other.file_)) {
        other.file_.Descriptor = -1;
    }
    // Assignment would first have to dispose of the file already held, so a TransferFile can only
    // be moved into a new object.
    TransferFile& operator=(TransferFile&&) = delete;
    ~TransferFile() {
        if (file_.Descriptor >= 0) {
            close(file_.Descriptor);
            std::error_code ignored;
            std::filesystem::remove(file_.Path, ignored);
        }
    }

    int Descriptor() const { return file_.Descriptor; }
    const std::filesystem::path& Path() const { return file_.Path; }

private:
    explicit TransferFile(TempFiles::TempFile file) : file_(std::move(file)) {}

    TempFiles::TempFile file_;
};

struct Prepared {
    int32_t Result = 0;
    std::optional<TransferFile> Transfer;
};

// The transfer form of the image in a new temporary file; the result 0, ImageFailure, or
// tempFileFailure when no temporary file can be made.
Prepared PrepareTransferForm(const char* imagePath, int32_t tempFileFailure) {
    if (imagePath == nullptr) {
        return {ImageFailure, std::nullopt};
    }
    OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(imagePath, MaxImageFileBytes);
    const FilePointer image(opened.outcome.Ok() ? ::fdopen(opened.file.Get(), "rb") : nullptr);
    if (image == nullptr) {
        return {ImageFailure, std::nullopt};
    }
    // The FILE now owns the descriptor and closes it; without the release it would be closed a
    // second time.
    opened.file.Release();
    std::optional<TransferFile> transfer = TransferFile::Create();
    if (!transfer) {
        return {tempFileFailure, std::nullopt};
    }
    // On refusal the local transfer object goes out of scope, which deletes the temporary file
    // along with anything written to it.
    if (ReadFirmwareFile(image.get(), transfer->Descriptor()) != 0) {
        return {ImageFailure, std::nullopt};
    }
    return {0, std::move(transfer)};
}

// Fills the piece as far as the file allows, repeating short and interrupted reads. A result below
// the piece size therefore means the end of the file, which SendToParallelPort uses to stop; -1 is
// a read error, even when some bytes had already arrived.
ssize_t ReadPiece(int file, std::array<uint8_t, PortPieceSize>& piece) {
    std::size_t got = 0;
    while (got < piece.size()) {
        const ssize_t read = ::read(file, piece.data() + got, piece.size() - got);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return -1;
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    return static_cast<ssize_t>(got);
}

int32_t SendToParallelPort(const TransferFile& transfer, int16_t portNumber) {
    Channels::PurgePrinterChannel();
    PortFile port(portNumber, true);
    if (!port.IsOpen()) {
        return DeviceFailure;
    }
    // Writing the transfer form left the file offset at its end, so reading has to start over from
    // 0.
    if (lseek(transfer.Descriptor(), 0, SEEK_SET) != 0) {
        return ImageFailure;
    }
    std::array<uint8_t, PortPieceSize> piece{};
    while (true) {
        const ssize_t got = ReadPiece(transfer.Descriptor(), piece);
        if (got < 0) {
            return ImageFailure;
        }
        if (port.WritePort(std::span<const uint8_t>(piece.data(), static_cast<std::size_t>(got))) != 0) {
            return DeviceFailure;
        }
        // A short piece is the last one. When the file length is an exact multiple of the piece
        // size, one more round reads nothing, passes an empty piece to WritePort and ends here.
        if (static_cast<std::size_t>(got) < piece.size()) {
            return 0;
        }
    }
}

int32_t SendToUsbPrinter(const TransferFile& transfer) {
    const DeviceListTable& list = DeviceList();
    const uint16_t index = Channels::CurrentChannel().DeviceListIndex;
    // The index stored in the channel may lie beyond the current device list, so it is checked
    // before the entry is used.
    if (index >= list.DeviceCount) {
        return DeviceFailure;
    }
    const PlotterListEntry& entry = list.Entries[index];
    std::string none;
    // The update command has to succeed before any data go out, and the device gets
    // FirmwareCommandWaitMs after it before the first document arrives.
    if (!ExecuteDeviceCommand(entry, CommandFirmwareUpdate, none)) {
        return DeviceFailure;
    }
    CurrentDeviceClock().Sleep(FirmwareCommandWaitMs);
    return SendFileAsRawDocuments(transfer.Path(), entry);
}

} // namespace

int32_t UploadFirmware(const char* imagePath) {
    const PlotChannel& channel = Channels::CurrentChannel();
    if (NeverOpened(channel)) {
        return DeviceFailure;
    }
    return SendFirmware(imagePath, channel.PortKind, channel.PortNumber);
}

int32_t SendFirmware(const char* imagePath, int16_t portKind, int16_t portNumber) {
    if (portKind != PortKindLpt) {
        return SendFirmwareSpooled(imagePath, portKind);
    }
    // prepared lives until the function returns, so the temporary file is deleted after sending,
    // whether that succeeds or fails. Transfer holds a value whenever Result is 0, which makes the
    // dereference valid.
    const Prepared prepared = PrepareTransferForm(imagePath, NoTempFile);
    return prepared.Result != 0 ? prepared.Result : SendToParallelPort(*prepared.Transfer, portNumber);
}

int32_t SendFirmwareSpooled(const char* imagePath, int16_t portKind) {
    if (portKind == PortKindUsbLibrary) {
        // Job data still pending on the USB-library channel go out ahead of the firmware. If that
        // fails, its code is returned and the image is not even opened.
        const int32_t pending = UsbLibraryChannel::TransferUsbTempFile();
        if (pending != 0) {
            return pending;
        }
    }
    const Prepared prepared = PrepareTransferForm(imagePath, ImageFailure);
    if (prepared.Result != 0) {
        return prepared.Result;
    }
    switch (portKind) {
    case PortKindUsbLibrary:
        // Any non-zero result of the USB library becomes DeviceFailure, so its own codes do not
        // reach the caller.
        return UsbLibraryChannel::SendFirmwareToUsbLibraryDevice(prepared.Transfer->Path()) == 0
                   ? 0
                   : DeviceFailure;
    case PortKindUsbPrinter:
        return SendToUsbPrinter(*prepared.Transfer);
    default:
        return 0;
    }
}

} // namespace FirmwareUpload
