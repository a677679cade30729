#pragma once
// Raw documents straight to the USB printer-class device of a device-list entry: each document is
// one claim of the device's printer interface (platform/usbprint/UsbPrint.h) and its bytes on the
// bulk out endpoint, written in pieces that each must go out within DocumentWriteTimeout.

#include "platform/usbprint/UsbPrint.h"
#include "plotlib/device/DeviceList.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

inline constexpr std::size_t RawDocumentLimit = 1048576; // bytes of a file per document
inline constexpr std::size_t DocumentPieceSize = 65536;
inline constexpr std::chrono::milliseconds DocumentWriteTimeout{10000};

// The attached device of the entry: its profile's vendor and product id and its USB instance key
// (letter case ignored); nullopt when none is attached or the entry has no profile.
std::optional<UsbPrint::DeviceInfo> FindUsbPrinterDevice(const PlotterListEntry& entry);

// True when every byte was written.
bool SendRawDocument(const PlotterListEntry& entry, std::string_view bytes);
inline constexpr int32_t DocumentReadError = -1;
inline constexpr int32_t DocumentFileMissing = -2;
inline constexpr int32_t DocumentRefused = -3;
// The file as documents of at most RawDocumentLimit bytes: 0 or one of the three codes above.
int32_t SendFileAsRawDocuments(const std::filesystem::path& path, const PlotterListEntry& entry);
