/*
 * Answers the element designer's questions about plates, device types, names and control states
 * from constant tables and small rules. A list entry is a table index, so a device reading or the
 * user's standard type is turned into such an index. Stored plate codes come in as text through
 * PlateOfCode, which hands back a reference into the table, and StoredCode turns that reference
 * into a number again. No changing state is kept here; RefuseName is the one function that shows
 * messages.
 */
#include "designers/element/ElementDesignerTables.h"

#include "data/DesignerState.h"
#include "model/DeviceTypes.h"
#include "shell/Messages.h"

#include <algorithm>
#include <array>

namespace ElementDesigner {

namespace {

// Row order is the list order and must hold: SupportPlates cuts the last row off for engraver
// designers, and SixthPlate addresses it by position.
constexpr std::array<SupportPlate, 6> Plates = {{
    {"cmbSupportPlates128", "DIN A3 1fach", 128, 129, Picture::Segment1, 0},
    {"cmbSupportPlates48", "DIN A3 2fach", 48, 50, Picture::Segments2, 0},
    {"cmbSupportPlates130", "DIN A3 4fach", 130, 131, Picture::Segments4x9, -1},
    {"cmbSupportPlates132", "DIN A3 4fach", 132, 133, Picture::Segments4x4, -1},
    {"cmbSupportPlates134", "DIN A3 4fach", 134, 135, Picture::Segments4x3, -1},
    {"cmbSupportPlates65536", "DIN A3 4fach", SixthPlateCode, 0, Picture::Segments4x1, 0},
}};
constexpr size_t SixthPlate = 5;

constexpr std::array<FullSizeType, 3> PlotterTypes = {{
    {"Plotter Basic", Picture::Kp100},
    {"Plotter A3", Picture::Kp500},
    {"Plotter A4", Picture::Kp250},
}};
// The first three rows run parallel to PlotterTypes, because EntryOfStandardType compares both
// tables at the same index and returns one entry for either name.
constexpr std::array<FullSizeType, 5> EngraverTypes = {{
    {"Engraver Basic", Picture::Kp100},
    {"Engraver A3", Picture::Kp500},
    {"Engraver A4", Picture::Kp250},
    {"Rizavura D3", Picture::Ke300},
    {"Engraver E4", Picture::Ke150},
}};

// The plotter designer has no entries 3 and 4 (the two engraver models): their A3 and A4 entries stand in.
int32_t ModelEntry(int32_t engraverEntry, int32_t designerKind) {
    if (engraverEntry < 3 || IsEngraverDesigner(designerKind))
        return engraverEntry;
    return engraverEntry == 3 ? 1 : 2;
}

} // namespace

bool IsSegmentPicture(Picture picture) {
    switch (picture) {
    case Picture::Segment1:
    case Picture::Segments2:
    case Picture::Segments4x1:
    case Picture::Segments4x3:
    case Picture::Segments4x4:
    case Picture::Segments4x9:
        return true;
    default:
        return false;
    }
}

std::span<const SupportPlate> SupportPlates(int32_t designerKind) {
    return std::span<const SupportPlate>(Plates).first(IsEngraverDesigner(designerKind) ? 5 : 6);
}

std::span<const FullSizeType> FullSizeTypes(int32_t designerKind) {
    if (IsEngraverDesigner(designerKind))
        return EngraverTypes;
    return PlotterTypes;
}

std::optional<int32_t> FullSizeWidth(std::string_view deviceType) {
    const std::optional<Common::WorkArea> area = Common::WorkAreaOf(deviceType);
    if (!area)
        return std::nullopt;
    return area->Width;
}

const SupportPlate& PlateOfCode(std::string_view fixtureCode) {
    // The sixth row is left out of the search since it is the answer for whatever matches nothing,
    // so "0" or text that is no number ends there too.
    for (size_t index = 0; index < SixthPlate; ++index) {
        const SupportPlate& plate = Plates[index];
        if (fixtureCode == std::to_string(plate.PlotterCode) ||
            fixtureCode == std::to_string(plate.EngraverCode))
            return plate;
    }
    return Plates[SixthPlate];
}

int32_t StoredCode(const SupportPlate& plate, int32_t designerKind, std::optional<int32_t> readCode) {
    // The sixth plate is recognised by address, not by content, so plate must refer into Plates,
    // as PlateOfCode and SupportPlates give it; a copy would fall through to the codes below.
    if (&plate == &Plates[SixthPlate])
        return readCode.value_or(SixthPlateCode);
    return IsEngraverDesigner(designerKind) ? plate.EngraverCode : plate.PlotterCode;
}

std::optional<int32_t> EntryOfReading(int32_t fixtureCode, int32_t typeCode, int32_t designerKind) {
    if (fixtureCode != 0) {
        const SupportPlate& plate = PlateOfCode(std::to_string(fixtureCode));
        // plate refers into Plates, so the pointer difference is its index: code 50 finds the
        // second row and gives 1.
        return static_cast<int32_t>(&plate - Plates.data());
    }
    switch (typeCode) {
    case 7:
        return 0;
    case 3:
        return 1;
    case 6:
        return 2;
    case 9:
        return ModelEntry(3, designerKind);
    case 8:
        return ModelEntry(4, designerKind);
    default:
        return std::nullopt;
    }
}

int32_t EntryOfStandardType(std::string_view deviceType, int32_t designerKind) {
    for (size_t entry = 0; entry < EngraverTypes.size(); ++entry) {
        // The size test guards PlotterTypes, which ends at index 2 while the loop runs to 4.
        // "Rizavura D3" matches at 3, which ModelEntry keeps for an engraver designer and turns
        // into 1 for a plotter designer.
        const bool plotterType = entry < PlotterTypes.size() && deviceType == PlotterTypes[entry].DeviceType;
        if (plotterType || deviceType == EngraverTypes[entry].DeviceType)
            return ModelEntry(static_cast<int32_t>(entry), designerKind);
    }
    return 2;
}

Picture PictureOfDeviceType(std::string_view deviceType, int32_t designerKind) {
    for (const FullSizeType& type : FullSizeTypes(designerKind))
        if (deviceType == type.DeviceType)
            return type.Shown;
    return Picture::None;
}

bool FixtureCheckNeeded(std::string_view fixtureCode, int32_t deviceFlags, int32_t deviceTypeCode) {
    if (fixtureCode == "0" || fixtureCode == std::to_string(SixthPlateCode))
        return false;
    // One of the bits 1 and 4 is enough to go on; with both clear the answer is no.
    if ((deviceFlags & 5) == 0)
        return false;
    return deviceTypeCode < 7 || deviceTypeCode > 10;
}

std::string NameRefusal(std::string_view name, bool taken) {
    if (name.empty())
        return "-";
    if (name.find_first_of("'\"\\") != std::string_view::npos)
        return "msg026";
    // Counts UTF-8 characters, not bytes, by leaving out continuation bytes (10xxxxxx): a two-byte
    // umlaut counts once. 100 characters pass, 101 do not.
    const auto characters = std::count_if(name.begin(), name.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    if (characters > MaxNameLength || taken)
        return "msg027";
    return "";
}

bool RefuseName(std::string_view name, bool taken) {
    const std::string refusal = NameRefusal(name, taken);
    if (refusal == "msg026")
        Messages::ShowMessage("msg026");
    else if (refusal == "msg027")
        Messages::ShowMessageWith("msg027", std::to_string(MaxNameLength));
    return !refusal.empty();
}

ElementPageControls ElementPageStates(const ElementPageInput& input) {
    ElementPageControls controls;
    controls.clearOptions = !input.isNewElement;
    controls.materialFrameVisible = IsEngraverDesigner(input.designerKind);
    if (input.listEmpty) {
        controls.cmdNew = controls.cmdImport = true;
    } else {
        // A new element not yet stored blocks New, Import, Export and Transfer together, while
        // Delete stays usable to discard it.
        const bool stored = !input.isNewElement;
        controls.cmdNew = controls.cmdImport = controls.cmdExport = controls.cmdTransfer = stored;
        controls.cmdDelete = true;
        controls.cmdEdit = input.selectedHasName;
        controls.material = true;
    }
    controls.choice = input.isNewElement;
    controls.comboVisible = input.isNewElement;
    controls.selectedPlateVisible = !input.isNewElement && !input.listEmpty;
    controls.optStrips = input.isNewElement && input.groupKind == 0;
    return controls;
}

} // namespace ElementDesigner
