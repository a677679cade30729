/*
 * Writes bytes to a printer in pieces under a single claim, and sends a file as a series of such
 * documents. Each document finds and claims the device anew, so a failure midway leaves the
 * earlier ones sent.
 */
#include "plotlib/device/UsbPrinterDocuments.h"

#include "plotlib/device/FileOutput.h"
#include "plotlib/device/UsbPrinterCommands.h"

#include <cstdio>
#include <optional>
#include <string>

bool SendRawDocument(const PlotterListEntry& entry, std::string_view bytes) {
    const std::optional<UsbPrint::DeviceInfo> device = FindUsbPrinterDevice(entry);
    if (!device) {
        return false;
    }
    const UsbPrint::OpenedSession opened =
        UsbPrint::CurrentBus().Open(*device, UsbPrint::Timeout(DeviceCommandTimeoutMs));
    if (opened.Device == nullptr) {
        return false;
    }
    while (!bytes.empty()) {
        // The last piece is whatever remains: 150000 bytes go out as 65536, 65536 and 18928.
        const std::string_view piece = bytes.substr(0, DocumentPieceSize);
        if (opened.Device->BulkWrite(piece, DocumentWriteTimeout) != UsbPrint::UsbResult::Ok) {
            return false;
        }
        bytes.remove_prefix(piece.size());
    }
    return true;
}

int32_t SendFileAsRawDocuments(const std::filesystem::path& path, const PlotterListEntry& entry) {
    const FilePointer file(std::fopen(path.c_str(), "rbe"));
    if (file == nullptr) {
        return DocumentFileMissing;
    }
    std::string document(RawDocumentLimit, '\0');
    while (true) {
        const std::size_t read = std::fread(document.data(), 1, document.size(), file.get());
        // Tested before the count, so that a read cut short by an error is not sent as the end of
        // the file.
        if (std::ferror(file.get()) != 0) {
            return DocumentReadError;
        }
        // Reached by an empty file, for which no device is looked up, and after a file of an exact
        // multiple of the limit.
        if (read == 0) {
            return 0;
        }
        if (!SendRawDocument(entry, std::string_view(document.data(), read))) {
            return DocumentRefused;
        }
        if (read < document.size()) {
            return 0;
        }
    }
}
