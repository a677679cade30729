/*
 * Questions a USB printer step by step and writes what it learns into its list entry. The online
 * query comes first and is the one step that can report the printer as busy; a failure in the tool
 * or firmware steps drops the printer, while a missing serial number does not. For a busy printer
 * the second entry point copies the earlier findings from the previous list instead.
 */
#include "plotlib/device/UsbPrinterProbe.h"

#include "plotlib/device/DeviceCommands.h"
#include "plotlib/device/DeviceListing.h"
#include "plotlib/device/TextFields.h"
#include "plotlib/device/UsbPrinterCommands.h"

#include <cstring>
#include <optional>
#include <string>

namespace DeviceListing {
namespace {

constexpr uint16_t BrandWithEngraverVariant = 0x8;

// Answers still waiting are drained first, so that a late reply to an earlier command is not taken
// for this one.
bool Ask(const PlotterListEntry& entry, uint32_t command, std::string& answer) {
    DrainDeviceAnswers(entry);
    return ExecuteDeviceCommand(entry, command, answer);
}

// "P" gives 1, "G3" gives 3, "G4" gives 4, and any other answer starting with G gives 2.
uint16_t ToolKindOfAnswer(std::string_view answer) {
    if (answer.starts_with('P')) {
        return 1;
    }
    if (!answer.starts_with('G')) {
        return 0;
    }
    if (answer.size() > 1 && answer[1] == '3') {
        return 3;
    }
    return answer.size() > 1 && answer[1] == '4' ? 4 : 2;
}

std::optional<uint16_t> ListTypeOfFirmware(std::string_view firmware) {
    // This test must come before the plain "A4" one, which "RM A4" would also satisfy.
    if (firmware.find("RM A4") != std::string_view::npos ||
        firmware.find("BASIC") != std::string_view::npos) {
        return 4;
    }
    if (firmware.find("A4") != std::string_view::npos) {
        return 2;
    }
    if (firmware.find("A3") != std::string_view::npos) {
        return 1;
    }
    return std::nullopt;
}

} // namespace

// On No the entry may already be partly filled, for instance with a new tool kind.
Answered AskUsbPrinter(PlotterListEntry& entry, const DeviceProfile& profile) {
    std::string answer;
    const UsbPrint::UsbResult online = RunDeviceCommand(entry, CommandQueryOnline, answer);
    if (online == UsbPrint::UsbResult::Busy) {
        return Answered::Busy;
    }
    if (online != UsbPrint::UsbResult::Ok || !Ask(entry, CommandToolInfo, answer)) {
        return Answered::No;
    }
    if (profile.ToolKind == 0) {
        entry.ToolKind = ToolKindOfAnswer(answer);
    }
    if (profile.ListType == 0) {
        if (!Ask(entry, CommandFirmware, answer)) {
            return Answered::No;
        }
        const std::optional<uint16_t> listType = ListTypeOfFirmware(answer);
        if (!listType) {
            return Answered::No;
        }
        entry.ListType = *listType;
    }
    if (entry.BrandFlags == BrandWithEngraverVariant && (entry.ListType == 1 || entry.ListType == 2)) {
        // Asked here again because the answer still holds the tool information when the profile
        // fixed the list type.
        if (!Ask(entry, CommandFirmware, answer)) {
            return Answered::No;
        }
        if (answer.find("KEC300") != std::string::npos) {
            // List type 2 becomes 5 and 1 becomes 6.
            entry.ListType = entry.ListType == 2 ? 5 : 6;
        }
    }
    std::string serial;
    if (Ask(entry, CommandGetSerialNumber, serial)) {
        CopyToField(entry.SerialNumber, SerialNumberOfAnswer(serial));
    }
    return Answered::Yes;
}

bool KeepBusyPrinter(PlotterListEntry& entry, const DeviceProfile& profile, const DeviceListTable& before) {
    for (int16_t i = 0; i < before.DeviceCount; ++i) {
        const PlotterListEntry& known = before.Entries[static_cast<std::size_t>(i)];
        if (SameDevice(known, entry)) {
            entry.ListType = known.ListType;
            entry.ToolKind = known.ToolKind;
            std::memcpy(entry.SerialNumber, known.SerialNumber, DeviceTextSize);
            return true;
        }
    }
    return profile.ListType != 0;
}

} // namespace DeviceListing
