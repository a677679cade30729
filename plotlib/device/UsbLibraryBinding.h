#pragma once
// The USB access library (platform/quslink/QusLink.h), bound at run time by file name. The file is
// the value "UsbLibrary" of machine.ini's [SOFTWARE\norvane] section: a path, taken relative to the
// folder of libnvplot.so when it is not absolute; without the value, libquslink.so in that folder.
// Tests choose libquslink-sim.so there.
//
// The library is bound once: after a successful load it stays loaded for the life of the process.
// It binds on every processor (a Linux library of the machine's own architecture is the only kind
// dlopen accepts).

#include "platform/quslink/QusLink.h"

#include <cstdint>
#include <filesystem>

struct UsbLibraryCalls {
    decltype(&::USBGetDeviceList) GetDeviceList;
    decltype(&::USBReleaseDeviceList) ReleaseDeviceList;
    decltype(&::USBOpenDevice) OpenDevice;
    decltype(&::USBCloseDevice) CloseDevice;
    decltype(&::USBGetDeviceDesc) GetDeviceDesc;
    decltype(&::USBGetConfigDesc) GetConfigDesc;
    decltype(&::USBGetInterfaceDesc) GetInterfaceDesc;
    decltype(&::USBGetEndpointDesc) GetEndpointDesc;
    decltype(&::USBGetStringDesc) GetStringDesc;
    decltype(&::USBSetConfiguration) SetConfiguration;
    decltype(&::USBGetConfiguration) GetConfiguration;
    decltype(&::USBUnconfigureDevice) UnconfigureDevice;
    decltype(&::USBSetInterface) SetInterface;
    decltype(&::USBGetInterface) GetInterface;
    decltype(&::USBResetDevice) ResetDevice;
    decltype(&::USBSetFeature) SetFeature;
    decltype(&::USBClearFeature) ClearFeature;
    decltype(&::USBGetStatus) GetStatus;
    decltype(&::USBClassOrVendorRequest) ClassOrVendorRequest;
    decltype(&::USBCyclePort) CyclePort;
    decltype(&::USBLockDevice) LockDevice;
    decltype(&::USBOpenPipe) OpenPipe;
    decltype(&::USBClosePipe) ClosePipe;
    decltype(&::USBPipeGetDescriptor) PipeGetDescriptor;
    decltype(&::USBResetPipe) ResetPipe;
    decltype(&::USBReadPipe) ReadPipe;
    decltype(&::USBWritePipe) WritePipe;
    decltype(&::USBBuildIsoXfer) BuildIsoXfer;
    decltype(&::USBRegisterDevNotify) RegisterDevNotify;
    decltype(&::USBUnregisterDevNotify) UnregisterDevNotify;
    decltype(&::USBIoCtrl) IoCtrl;
    decltype(&::USBWaitIO) WaitIO;
    decltype(&::USBCancelIO) CancelIO;
    decltype(&::USBGetErrorText) GetErrorText;
};

namespace UsbLibraryBinding {

inline constexpr const char* UsbLibrarySetting = "UsbLibrary";
inline constexpr const char* DefaultUsbLibraryFile = "libquslink.so";

// The file the setting names.
std::filesystem::path UsbLibraryFile();

// 0 when bound (at once when bound already); -4 when the file cannot be loaded or lacks one of the
// 34 names (the file is then closed again).
int16_t LoadUsbLibrary();
// Binds calls the caller provides in place of a file (fuzz targets of the transfer layer); a later
// LoadUsbLibrary answers 0 at once.
void BindUsbLibraryCalls(const UsbLibraryCalls& provided);
// Does nothing: the library stays loaded. 0.
int16_t UnloadUsbLibrary();

// The bound calls; only valid after LoadUsbLibrary returned 0.
const UsbLibraryCalls& UsbLibrary();

} // namespace UsbLibraryBinding

// The calls of the bound USB library, as the device code that uses them names them.
inline const UsbLibraryCalls& Usb() {
    return UsbLibraryBinding::UsbLibrary();
}
