#pragma once
// Raw documents straight to the USB printer-class device of a device-list entry: each document is
// one claim of the device's printer interface (platform/usbprint/UsbPrint.h) and its bytes on the
// bulk out endpoint, written in pieces that each must go out within DocumentWriteTimeout.

#include "plotlib/device/DeviceList.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

inline constexpr std::size_t RawDocumentLimit = 1048576; // bytes of a file per document
// One bulk transfer each. A whole number of the largest bulk packet (1024 bytes), so that only the
// last piece of a document ends in a short packet.
inline constexpr std::size_t DocumentPieceSize = 65536;
static_assert(DocumentPieceSize % 1024 == 0);
inline constexpr std::chrono::milliseconds DocumentWriteTimeout{10000};

// True when every byte was written.
bool SendRawDocument(const PlotterListEntry& entry, std::string_view bytes);
inline constexpr int32_t DocumentReadError = -1;
inline constexpr int32_t DocumentFileMissing = -2;
inline constexpr int32_t DocumentRefused = -3;
// The file as documents of at most RawDocumentLimit bytes: 0 or one of the three codes above.
int32_t SendFileAsRawDocuments(const std::filesystem::path& path, const PlotterListEntry& entry);
