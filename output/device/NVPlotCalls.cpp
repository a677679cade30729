#include "output/device/NVPlotCalls.h"

#include "data/DeviceClasses.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/DeviceChooser.h"
#include "output/device/DeviceList.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace NVPlotCalls {

namespace {

struct DeviceListText {
    int32_t count = 0;
    std::array<char, DeviceListBufferSize> buffer{};
    std::string_view Text() const { return {buffer.data(), strnlen(buffer.data(), buffer.size())}; }
};

DeviceListText AskDeviceList(int32_t typeFilter, int32_t kindFilter, int32_t flagMask) {
    DeviceListText list;
    const auto type = static_cast<int16_t>(typeFilter);
    const auto kind = static_cast<int16_t>(kindFilter);
    const auto mask = static_cast<int16_t>(flagMask);
    const int32_t size = DeviceListBufferSize;
    list.count = NVPlotLibrary::PlotterListe_anzeigen(&type, &kind, &mask, list.buffer.data(), &size);
    return list;
}

bool Usable(const PlotterInfo& device) {
    return (device.TypeCode == 3 || device.TypeCode == 6) && (device.Flags & FixtureDeviceMask) != 0;
}

// The kind a pen device reports; engraving devices report 2, 3 or 4.
constexpr int32_t PenKind = 1;

// The device proposed among several: the first of the kind the current project's device type
// works with (a pen device for a plotter, an engraving device for an engraver), else the first.
std::size_t ProposedDevice(const std::vector<PlotterInfo>& devices) {
    const std::string& type = DeviceState.CurrentDeviceType;
    const bool plotter = Common::IsDeviceClass(type, Common::DeviceClass::Plotter);
    if (!plotter && !Common::IsDeviceClass(type, Common::DeviceClass::Engraver))
        return 0;
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (devices[i].Kind != 0 && (devices[i].Kind == PenKind) == plotter)
            return i;
    return 0;
}

// The most text the device list may take (50 devices of two 127-character names and four numbers
// need less than 14 KiB).
constexpr int32_t DeviceListTextLimit = 64 * 1024;

// The position at which the device list, read again, holds the device (SameDevice); nothing when
// the device is gone or the list cannot be read.
std::optional<int32_t> FindAgain(const PlotterInfo& device) {
    if (NVPlotLibrary::Plotterliste_aktualisieren() <= 0)
        return std::nullopt;
    const int16_t all = -1;
    int32_t size = DeviceListBufferSize;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    int32_t count = NVPlotLibrary::PlotterListe_anzeigen(&all, &all, &all, buffer.data(), &size);
    if (count < 0 && -count < DeviceListTextLimit) {
        // A list longer than the buffer: asked again with room for all of it.
        size = -count + 1;
        buffer.assign(static_cast<std::size_t>(size), '\0');
        count = NVPlotLibrary::PlotterListe_anzeigen(&all, &all, &all, buffer.data(), &size);
    }
    if (count <= 0)
        return std::nullopt;
    const auto devices = ParseDeviceList({buffer.data(), strnlen(buffer.data(), buffer.size())},
                                         static_cast<std::size_t>(count));
    if (!devices)
        return std::nullopt;
    for (const PlotterInfo& listed : *devices)
        if (SameDevice(listed, device))
            return listed.Index;
    return std::nullopt;
}

void NoDevice(bool askFirst) {
    if (!askFirst)
        Messages::ShowMessage("msg117");
}

bool Choose(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, PlotterInfo& plotter, bool askFirst) {
    if (NVPlotLibrary::Plotterliste_aktualisieren() == 0) {
        NoDevice(askFirst);
        return false;
    }
    const DeviceListText first = AskDeviceList(typeFilter, kindFilter, flagMask);
    std::optional<DeviceListText> second;
    if (typeFilter == TypeFilterA4Class)
        second = AskDeviceList(TypeFilterA3Class, kindFilter, flagMask);
    const int64_t secondCount = second ? second->count : 0;
    if (int64_t{first.count} + secondCount == 0) {
        NoDevice(askFirst);
        return false;
    }
    if (askFirst && !Messages::ShowQuestion("msg011"))
        return false;
    if (first.count < 0 || secondCount < 0)
        return false;
    auto devices = ParseDeviceList(first.Text(), static_cast<std::size_t>(first.count));
    if (!devices)
        return false;
    if (second) {
        const auto more = ParseDeviceList(second->Text(), static_cast<std::size_t>(second->count));
        if (!more)
            return false;
        devices->insert(devices->end(), more->begin(), more->end());
    }
    std::size_t usable = devices->size();
    std::size_t taken = 0;
    if (flagMask == FixtureDeviceMask) {
        usable = 0;
        for (std::size_t i = devices->size(); i-- > 0;) {
            PlotterInfo& device = (*devices)[i];
            if (Usable(device)) {
                ++usable;
                taken = i;
            } else {
                device.Index = -1;
            }
        }
    }
    if (usable == 0) {
        NoDevice(askFirst);
        return false;
    }
    if (usable == 1) {
        plotter = (*devices)[taken];
        return true;
    }
    std::vector<std::string> names;
    names.reserve(devices->size());
    for (const PlotterInfo& device : *devices)
        names.push_back(device.PrinterName);
    DeviceChooser* chooser = InstalledDeviceChooser();
    const int32_t listPtr = chooser != nullptr ? chooser->Choose(names, ProposedDevice(*devices)) : 0;
    if (listPtr <= 0 || static_cast<std::size_t>(listPtr) > devices->size())
        return false;
    plotter = (*devices)[static_cast<std::size_t>(listPtr) - 1];
    return true;
}

} // namespace

bool SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, PlotterInfo& plotter,
                   bool askFirst) {
    try {
        return Choose(typeFilter, kindFilter, flagMask, plotter, askFirst);
    } catch (...) {
        return false;
    }
}

bool OpenPlotter(int32_t listIndex) {
    bool opened = false;
    Messages::Guard("NVPlotCalls.InitializePlotter", [&] {
        const bool chosen =
            listIndex >= 0 && CurrentPlotter.Index == listIndex && !CurrentPlotter.PrinterName.empty();
        // The plotter errors from here on name the device.
        Messages::SetDeviceInUse(chosen ? CurrentPlotter.PrinterName : std::string());
        // The chosen device is opened where the list, read again, holds it now, never whatever device
        // has moved to its old position; a device that is gone is not reached.
        const std::optional<int32_t> position = chosen ? FindAgain(CurrentPlotter) : listIndex;
        if (position) {
            if (chosen)
                CurrentPlotter.Index = *position;
            int32_t deviceType = -1;
            int32_t portKind = 0;
            int32_t portNumber = *position;
            LastPlotterResult = NVPlotLibrary::Result16(
                NVPlotLibrary::Plotter_initialisieren(&deviceType, &portKind, &portNumber));
        } else {
            LastPlotterResult = NVPlotLibrary::DeviceFailure;
        }
        opened = LastPlotterResult == 0;
        NVPlotLibrary::Plot_Job_beenden();
    });
    return opened;
}

bool InitializePlotter(int32_t listIndex) {
    const bool opened = OpenPlotter(listIndex);
    if (!opened)
        Messages::Guard("NVPlotCalls.InitializePlotter", [] { Messages::ShowErrPlotter(); });
    return opened;
}

void ResetPlotter() {
    Messages::SetDeviceInUse({});
    CurrentPlotter = PlotterInfo{};
    CurrentPlotter.Index = -1;
}

} // namespace NVPlotCalls
