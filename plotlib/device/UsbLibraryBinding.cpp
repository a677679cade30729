/*
 * Loads the USB access library and keeps its entry points in one process-wide table that the
 * device code calls through. LoadUsbLibrary works out the file from the machine settings, opens it
 * and fills the table; a table can also be provided directly. Both ways set the same two
 * variables, the table and a non-null mark that says it is bound. One of them must have succeeded
 * before a call is made through UsbLibrary.
 */
#include "plotlib/device/UsbLibraryBinding.h"

#include "platform/registry/MachineSettingsFile.h"
#include "plotlib/device/LibraryState.h"
#include "plotlib/device/ResultCodes.h"

#include <dlfcn.h>

namespace UsbLibraryBinding {
namespace {

constexpr const char* SettingsKey = "SOFTWARE\\norvane";

// All pointers are null until a binding succeeds. The table is replaced as a whole, so it does not
// hold part of a library's names.
UsbLibraryCalls calls{};
void* boundLibrary = nullptr;

// The pointer type is deduced from the table's field, so the name passed in must be the function
// that field was declared from; nothing checks this at run time.
template <typename Call> bool Take(void* library, const char* name, Call& call) {
    void* symbol = dlsym(library, name);
    call = reinterpret_cast<Call>(symbol);
    return symbol != nullptr;
}

// Stops at the first missing name and leaves the remaining fields as they were, so the result is
// usable only when this returns true.
bool TakeAll(void* library, UsbLibraryCalls& taken) {
    return Take(library, "USBGetDeviceList", taken.GetDeviceList) &&
           Take(library, "USBReleaseDeviceList", taken.ReleaseDeviceList) &&
           Take(library, "USBOpenDevice", taken.OpenDevice) &&
           Take(library, "USBCloseDevice", taken.CloseDevice) &&
           Take(library, "USBGetDeviceDesc", taken.GetDeviceDesc) &&
           Take(library, "USBGetConfigDesc", taken.GetConfigDesc) &&
           Take(library, "USBGetInterfaceDesc", taken.GetInterfaceDesc) &&
           Take(library, "USBGetEndpointDesc", taken.GetEndpointDesc) &&
           Take(library, "USBGetStringDesc", taken.GetStringDesc) &&
           Take(library, "USBSetConfiguration", taken.SetConfiguration) &&
           Take(library, "USBGetConfiguration", taken.GetConfiguration) &&
           Take(library, "USBUnconfigureDevice", taken.UnconfigureDevice) &&
           Take(library, "USBSetInterface", taken.SetInterface) &&
           Take(library, "USBGetInterface", taken.GetInterface) &&
           Take(library, "USBResetDevice", taken.ResetDevice) &&
           Take(library, "USBSetFeature", taken.SetFeature) &&
           Take(library, "USBClearFeature", taken.ClearFeature) &&
           Take(library, "USBGetStatus", taken.GetStatus) &&
           Take(library, "USBClassOrVendorRequest", taken.ClassOrVendorRequest) &&
           Take(library, "USBCyclePort", taken.CyclePort) &&
           Take(library, "USBLockDevice", taken.LockDevice) && Take(library, "USBOpenPipe", taken.OpenPipe) &&
           Take(library, "USBClosePipe", taken.ClosePipe) &&
           Take(library, "USBPipeGetDescriptor", taken.PipeGetDescriptor) &&
           Take(library, "USBResetPipe", taken.ResetPipe) && Take(library, "USBReadPipe", taken.ReadPipe) &&
           Take(library, "USBWritePipe", taken.WritePipe) &&
           Take(library, "USBBuildIsoXfer", taken.BuildIsoXfer) &&
           Take(library, "USBRegisterDevNotify", taken.RegisterDevNotify) &&
           Take(library, "USBUnregisterDevNotify", taken.UnregisterDevNotify) &&
           Take(library, "USBIoCtrl", taken.IoCtrl) && Take(library, "USBWaitIO", taken.WaitIO) &&
           Take(library, "USBCancelIO", taken.CancelIO) &&
           Take(library, "USBGetErrorText", taken.GetErrorText);
}

std::filesystem::path LibraryFolder() {
    if (Library().LibraryDirectory[0] == '\0') {
        UpdateLibraryDirectory();
    }
    return Library().LibraryDirectory;
}

std::string ConfiguredFile(const std::filesystem::path& folder) {
    try {
        const Registry::MachineSettingsFile settings(Registry::LocateMachineConfig(folder));
        // A missing value and settings that raise ReadError both end as an empty string, which
        // UsbLibraryFile replaces with the default name.
        return settings.Read(SettingsKey, UsbLibrarySetting).value_or("");
    } catch (const Registry::ReadError&) {
        return {};
    }
}

} // namespace

std::filesystem::path UsbLibraryFile() {
    const std::filesystem::path folder = LibraryFolder();
    const std::string configured = ConfiguredFile(folder);
    // The path operator drops the folder when the right side is absolute: /opt/a with sim/x.so
    // gives /opt/a/sim/x.so, with /usr/x.so just /usr/x.so.
    return folder / (configured.empty() ? DefaultUsbLibraryFile : configured);
}

int16_t LoadUsbLibrary() {
    if (boundLibrary != nullptr) {
        return 0;
    }
    // RTLD_NOW makes unresolved functions fail here rather than at their first call. After a
    // failure nothing is bound, so the next call works out the file and tries again.
    void* library = dlopen(UsbLibraryFile().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return static_cast<int16_t>(Code(PlotResult::DeviceFailure));
    }
    // Filled apart from the shared table, which stays unchanged when a name is missing and the
    // file is closed.
    UsbLibraryCalls taken{};
    if (!TakeAll(library, taken)) {
        dlclose(library);
        return static_cast<int16_t>(Code(PlotResult::DeviceFailure));
    }
    calls = taken;
    boundLibrary = library;
    return 0;
}

void BindUsbLibraryCalls(const UsbLibraryCalls& provided) {
    calls = provided;
    // The address of this byte merely serves as a non-null mark; it is no dlopen handle and must
    // not be passed to dlclose.
    static char providedLibrary = 0;
    boundLibrary = &providedLibrary;
}

int16_t UnloadUsbLibrary() {
    return 0;
}

const UsbLibraryCalls& UsbLibrary() {
    return calls;
}

} // namespace UsbLibraryBinding
