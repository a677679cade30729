/*
 * Turns the answers of a USB-library device into a device-list entry, and uses the same conversion
 * to recognise a listed device later. The model answer comes first and can settle brand and list
 * type; what it leaves at 0 is settled by the firmware answer, and tool, serial number and display
 * name follow. Listing selects and opens one position after another on the shared channel, so it
 * has to put the channel's own selection back at the end. The recognition check questions whatever
 * device the channel has open.
 */
#include "plotlib/device/UsbLibraryDevices.h"

#include "plotlib/device/DeviceList.h"
#include "plotlib/device/DeviceListing.h"
#include "plotlib/device/PlotChannel.h"
#include "plotlib/device/TextFields.h"
#include "plotlib/device/UsbLibraryBinding.h"
#include "plotlib/device/UsbLibraryChannel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>

using namespace UsbLibraryDevices;

namespace {

constexpr std::size_t AnswerSize = 2048;
constexpr uint16_t UpdateModeListType = 99;
constexpr uint16_t MakerBrand = 0x1;
constexpr uint16_t Brand2 = 0x2;
constexpr uint16_t Brand4 = 0x4;
constexpr uint16_t Brand8 = 0x8;
constexpr std::array<std::string_view, 2> MakerModels = {"KP500", "KP250"};
constexpr std::array<std::string_view, 3> UpdateModeModels = {"KP5BS", "KP1BS", "KE3BS"};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsOneOf(std::string_view text, std::span<const std::string_view> texts) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The answer to a query, cut at its CR; nullopt when the query fails.
std::optional<std::string> Ask(std::string_view query) {
    std::array<char, AnswerSize> answer{};
    // Only a negative result is a failure. An answer of length 0 comes back as an empty string, so
    // a caller that needs text has to test for both.
    if (UsbLibraryChannel::QueryDeviceUsbLibrary(query, answer.data(), AnswerSize) < 0) {
        return std::nullopt;
    }
    return std::string(answer.data());
}

// Decides brand and list type from the model answer; false for a device that is not listed.
bool TakeModel(std::string_view model, PlotterListEntry& entry) {
    // These models leave brand and list type untouched, so TakeFirmware decides whatever is still
    // 0.
    if (IsOneOf(model, MakerModels)) {
        return true;
    }
    if (IsOneOf(model, UpdateModeModels)) {
        entry.BrandFlags = MakerBrand;
        entry.ListType = UpdateModeListType;
        return true;
    }
    if (model.starts_with(Brand8ModelPrefix)) {
        entry.BrandFlags = Brand8;
        // Types 2 and 3 need the whole text to match; any other text with the prefix, such as
        // "LM-TAGR A3", gets 1.
        entry.ListType = model == Brand8FirstVariant ? 2 : model == Brand8SecondVariant ? 3 : 1;
        return true;
    }
    return false;
}

// List type and brand from the firmware answer; false for a device that is not listed.
bool TakeFirmware(std::string_view firmware, PlotterListEntry& entry) {
    // The text after the leading digits and dots: "1.0.7 A3" gives " A3". For an answer of nothing
    // else the search gives npos, which is clamped to the size because substr throws beyond it.
    const std::string_view version =
        firmware.substr(std::min(firmware.find_first_not_of("0123456789."), firmware.size()));
    if (entry.ListType == 0) {
        // Tested before the plain "A4", which this text contains as well; the other way round type
        // 4 could not be reached.
        if (Contains(version, "RM A4")) {
            entry.ListType = 4;
        } else if (Contains(version, "A4") || firmware.starts_with("2.0.")) {
            entry.ListType = 2;
        } else if (Contains(version, "A3") || firmware.starts_with("1.0.")) {
            entry.ListType = 1;
        } else if (Contains(version, "KEC300")) {
            entry.ListType = 5;
        } else {
            return false;
        }
    }
    // A brand set by the model stays. The p or P must directly follow the number: "2.0.1P" gives
    // Brand2, "2.0.1 P" does not.
    if (entry.BrandFlags == 0) {
        if (version.starts_with('p') || version.starts_with('P') || Contains(version, Brand2Marker)) {
            entry.BrandFlags = Brand2;
        } else if (Contains(version, Brand4Marker)) {
            entry.BrandFlags = Brand4;
        } else {
            entry.BrandFlags = MakerBrand;
        }
    }
    return true;
}

// Types 4 and 5 have a fixed name whatever the brand. Otherwise the size is added to the brand's
// name or the model: "KP500" of type 1 becomes "KP500 A3".
std::string DisplayName(std::string name, const PlotterListEntry& entry) {
    if (entry.BrandFlags == Brand2) {
        name = Brand2Name;
    } else if (entry.BrandFlags == Brand4) {
        name = Brand4Name;
    }
    switch (entry.ListType) {
    case 4:
        return std::string(BasicA4Name);
    case 5:
        return std::string(EngraverA4Name);
    case 2:
        return name + " A4";
    case 1:
        return name + " A3";
    default:
        return name;
    }
}

// The entry of the open device at that position; nullopt when it is not listed.
std::optional<PlotterListEntry> EntryOfDevice(uint16_t position) {
    PlotterListEntry entry;
    entry.PortNumber = position;
    entry.PortKind = PortKindUsbLibrary;
    entry.ProfileIndex = NoDeviceProfile;
    // A failed query becomes an empty text, which TakeModel rejects because it equals no model and
    // lacks the prefix.
    const std::string model = Ask("5").value_or("");
    if (!TakeModel(model, entry)) {
        return std::nullopt;
    }
    const bool updateMode = entry.ListType == UpdateModeListType;
    std::string name = model.substr(0, DeviceTextSize - 1);
    // In update mode TakeModel has already set brand and type, so the firmware is not asked and
    // the name stays the model code, as in "KP5BS update mode".
    if (updateMode) {
        name += " " + std::string(UpdateModeSuffix);
    } else {
        const std::optional<std::string> firmware = Ask("6");
        if (!firmware || firmware->empty() || !TakeFirmware(*firmware, entry)) {
            return std::nullopt;
        }
    }
    const std::optional<std::string> tool = Ask("A");
    // No answer counts as tool kind 1; it does not keep the device off the list.
    entry.ToolKind = tool && tool->starts_with('G') ? 2 : 1;
    if (const std::optional<std::string> serial = Ask("S:")) {
        CopyToField(entry.SerialNumber, DeviceListing::SerialNumberOfAnswer(*serial));
    }
    CopyToField(entry.PrinterName, updateMode ? name : DisplayName(name, entry));
    return entry;
}

// Entries from DeviceCount on are not in use and are left out. Serial numbers are not compared, so
// a second unit of the same kind counts as alike.
bool AlikeListed(const PlotterListEntry& entry) {
    const DeviceListTable& list = DeviceList();
    return std::any_of(list.Entries.begin(), list.Entries.begin() + list.DeviceCount,
                       [&](const PlotterListEntry& e) {
                           return e.PortKind == PortKindUsbLibrary && e.ListType == entry.ListType &&
                                  e.ToolKind == entry.ToolKind && e.BrandFlags == entry.BrandFlags;
                       });
}

} // namespace

// The new entry takes its position from the given one, so only the device's answers can make the
// two differ. A device that yields no entry is no match.
bool UsbLibraryDevices::AnswersAs(const PlotterListEntry& entry) {
    const std::optional<PlotterListEntry> answered = EntryOfDevice(entry.PortNumber);
    return answered && SameDevice(*answered, entry);
}

void ListUsbLibraryDevices() {
    if (UsbLibraryBinding::LoadUsbLibrary() != 0) {
        return;
    }
    DeviceListTable& list = DeviceList();
    // A copy, not a reference: the selections in the loop replace what the channel holds, and this
    // value is needed to restore it.
    const UsbLibraryChannel::UsbLibrarySelection channelDevice =
        UsbLibraryChannel::SelectedUsbLibraryDevice();
    const int32_t count = UsbLibraryChannel::CountUsbLibraryDevices();
    for (int32_t position = 0; position < count; ++position) {
        // Leaves only the loop, so that the closing, restoring and unloading below still run when
        // the list is full.
        if (static_cast<std::size_t>(list.DeviceCount) >= DeviceListSize) {
            break;
        }
        UsbLibraryChannel::SelectUsbLibraryDevice(static_cast<uint32_t>(position));
        if (UsbLibraryChannel::OpenUsbLibraryDevice() != 0) {
            continue;
        }
        const std::optional<PlotterListEntry> entry = EntryOfDevice(static_cast<uint16_t>(position));
        if (entry && !AlikeListed(*entry)) {
            list.Entries[static_cast<std::size_t>(list.DeviceCount++)] = *entry;
        }
    }
    // The last device asked is closed while its position is still selected and the library still
    // loaded. The unload pairs with the successful load at the top.
    UsbLibraryChannel::CloseUsbLibraryDevice();
    UsbLibraryChannel::SelectUsbLibraryDevice(channelDevice);
    UsbLibraryBinding::UnloadUsbLibrary();
}

void UsbLibraryDevices::InstallUsbLibraryDevices() {
    UsbLibraryChannel::InstallUsbLibraryChannel();
    UsbLibraryChannel::SetListedDeviceCheck(&AnswersAs);
    DeviceListing::SetUsbLibraryLister(&ListUsbLibraryDevices);
}
