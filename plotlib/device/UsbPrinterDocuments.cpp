#include "plotlib/device/UsbPrinterDocuments.h"

#include "plotlib/device/DeviceProfiles.h"
#include "plotlib/device/UsbPrinterCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::optional<UsbPrint::DeviceInfo> FindUsbPrinterDevice(const PlotterListEntry& entry) {
    if (entry.ProfileIndex >= DeviceProfileCount) {
        return std::nullopt;
    }
    const DeviceProfile& profile = DeviceProfiles[entry.ProfileIndex];
    const std::string_view key(entry.UsbInstanceKey, strnlen(entry.UsbInstanceKey, DeviceTextSize));
    for (UsbPrint::DeviceInfo& device : UsbPrint::CurrentBus().PrinterDevices()) {
        if (device.VendorId == profile.VendorId && device.ProductId == profile.ProductId &&
            EqualsFolded(UsbPrint::InstanceKeyOf(device), key)) {
            return std::move(device);
        }
    }
    return std::nullopt;
}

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
        const std::string_view piece = bytes.substr(0, DocumentPieceSize);
        if (opened.Device->BulkWrite(piece, DocumentWriteTimeout) != UsbPrint::UsbResult::Ok) {
            return false;
        }
        bytes.remove_prefix(piece.size());
    }
    return true;
}

int32_t SendFileAsRawDocuments(const std::filesystem::path& path, const PlotterListEntry& entry) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rbe"));
    if (file == nullptr) {
        return DocumentFileMissing;
    }
    std::string document(RawDocumentLimit, '\0');
    while (true) {
        const std::size_t read = std::fread(document.data(), 1, document.size(), file.get());
        if (std::ferror(file.get()) != 0) {
            return DocumentReadError;
        }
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
