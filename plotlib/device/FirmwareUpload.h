#pragma once
// Firmware upload to the device of the current channel (Channels.h). The image is checked and its
// transfer form written to a temporary file (FirmwareImage.h, TempFiles.h), which then goes out by
// the channel's port kind:
// - parallel port: the channel's printer is purged and closed, and the file written straight to the
//   port's device file (PortFile.h) in pieces of PortPieceSize bytes, each within PortWriteTimeout;
// - device of the USB access library: output still pending in the channel's job file is sent first,
//   then the file goes as a firmware file transfer (UsbLibraryChannel.h);
// - USB printer-class device: the firmware-update command (ESC ".DL"), a wait of
//   FirmwareCommandWaitMs on the device clock, then the file as raw documents of at most 1 MiB
//   (UsbPrinterDocuments.h);
// - serial port: nothing is sent.
// The temporary file is deleted when the upload ends, whatever its outcome.
//
// Results: 0; -2 the image cannot be opened or fails its check, or the temporary file cannot be
// made (spooled paths) or read again (parallel port); -3 the temporary file cannot be made
// (parallel port), or a document was not taken (USB printer); -4 the port cannot be opened or a
// write failed or timed out, the file transfer or the firmware-update command failed, pending
// USB-library output was not sent, or the current channel was never opened; -1 a read error while
// sending documents.

#include <cstddef>
#include <cstdint>

namespace FirmwareUpload {

inline constexpr std::size_t PortPieceSize = 4096;
inline constexpr uint32_t FirmwareCommandWaitMs = 2000;

// The body of the UploadFirmware export: the current channel's port kind and number.
int32_t UploadFirmware(const char* imagePath);
int32_t SendFirmware(const char* imagePath, int16_t portKind, int16_t portNumber);
// The paths other than the parallel port's.
int32_t SendFirmwareSpooled(const char* imagePath, int16_t portKind);

} // namespace FirmwareUpload
