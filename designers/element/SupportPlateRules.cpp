/*
 * Keeps the support-plate list, the device's fixture and the design base plate in step for the
 * element designer. List records which table fills the list, and Choose and EntryOfPicture use
 * that mode to interpret an index, so List has to run before them. ReadDevice leaves the fixture
 * in the shared FormState, where Choose picks it up when the plate comes from the device. Load
 * takes the other path and builds the plate and element from stored values.
 */
#include "designers/element/SupportPlateRules.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"

#include <algorithm>

namespace ElementDesigner {

namespace {

// The list entry of the first table row the picture shows; nullopt for none.
template <class Row> std::optional<int32_t> EntryShowing(std::span<const Row> rows, Picture picture) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [picture](const Row& row) { return row.Shown == picture; });
    if (found == rows.end())
        return std::nullopt;
    // The distance from the start is the zero-based list entry, because List adds one key per
    // table row in table order; a match in the third row gives 2.
    return static_cast<int32_t>(found - rows.begin());
}

} // namespace

std::vector<std::string> SupportPlateRules::List(bool byDeviceType) {
    std::vector<std::string> keys;
    if (byDeviceType) {
        for (const FullSizeType& type : FullSizeTypes(DesignerKind))
            keys.push_back(Common::DisplayNameKey(type.DeviceType));
        mode_ = Mode::FullSize;
    } else {
        for (const SupportPlate& plate : SupportPlates(DesignerKind))
            keys.push_back(plate.TextKey);
        mode_ = Mode::Segment;
    }
    return keys;
}

DeviceReading SupportPlateRules::ReadDevice() {
    // The device is initialized only after a successful selection, as CurrentPlotter.Index is not
    // to be used before it. If either step fails, the stored fixture goes back to 0, so a reading
    // from an earlier device cannot reach Choose.
    if (!NVPlotCalls::SelectPlotter(-1, -1, NVPlotCalls::FixtureDeviceMask, CurrentPlotter, false) ||
        !NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) {
        state_.deviceFixture = 0;
        NVPlotCalls::ResetPlotter();
        return {DeviceReading::FallBack, false, std::nullopt};
    }
    int32_t fixture = 0;
    // The default result is Unread, and deviceFixture keeps its earlier value.
    if (!NVPlotCalls::GetDesignFixture(fixture))
        return {};
    state_.deviceFixture = fixture;
    // Fixture 0 stands for a device without a support plate, so the list is then filled by device
    // type; any other number keeps the list of support plates.
    return {DeviceReading::Read, fixture == 0,
            EntryOfReading(fixture, CurrentPlotter.TypeCode, DesignerKind)};
}

UserElementEntry SupportPlateRules::Choose(int32_t index, const UserElementEntry& row, bool fromDevice) {
    // Starting from a copy keeps the fields that the chosen entry does not determine, such as the
    // name. An index past the end of the table changes no plate type or fixture in segment mode.
    UserElementEntry chosen = row;
    if (SegmentMode()) {
        const std::span<const SupportPlate> plates = SupportPlates(DesignerKind);
        if (index < static_cast<int32_t>(plates.size())) {
            const SupportPlate& plate = plates[static_cast<size_t>(index)];
            // Only a choice made from the device hands its fixture to StoredCode; otherwise the
            // code is worked out without a reading.
            const std::optional<int32_t> read =
                fromDevice ? std::optional<int32_t>(state_.deviceFixture) : std::nullopt;
            chosen.BasePlateType = plate.BasePlateType;
            chosen.Fixture = std::to_string(StoredCode(plate, DesignerKind, read));
            state_.groupKind = plate.GroupKind;
        }
        TagDesigning::AddDesignBasePlate(chosen.BasePlateType, 0);
        return chosen;
    }
    chosen.BasePlateType = FullSizeBasePlate;
    chosen.Fixture = "0";
    state_.groupKind = 0;
    const std::span<const FullSizeType> types = FullSizeTypes(DesignerKind);
    if (index < static_cast<int32_t>(types.size())) {
        const std::string deviceType = types[static_cast<size_t>(index)].DeviceType;
        // A device type without a known width is passed on with width 0.
        TagDesigning::AddDesignBasePlate(FullSizeBasePlate, FullSizeWidth(deviceType).value_or(0));
        chosen.DeviceType = deviceType;
    }
    return chosen;
}

std::optional<int32_t> SupportPlateRules::EntryOfPicture(Picture picture, const PlateOptions& options) const {
    if (!state_.isNewElement)
        return std::nullopt;
    const bool segment = IsSegmentPicture(picture);
    // With the device option set, both kinds of picture are allowed. The mode test that follows
    // still demands the matching list, since an index into one table would select an unrelated
    // entry in the other.
    const bool allowed = options.fromDevice || (segment ? options.segments : options.fullSize);
    if (!allowed || (segment && mode_ != Mode::Segment) || (!segment && mode_ != Mode::FullSize))
        return std::nullopt;
    return segment ? EntryShowing(SupportPlates(DesignerKind), picture)
                   : EntryShowing(FullSizeTypes(DesignerKind), picture);
}

ShownPlate SupportPlateRules::Load(const UserElementEntry& element) {
    ShownPlate shown;
    // On this path allowEngravingEnabled stays empty, and a device type without a known width
    // leaves the caption as it is.
    if (element.BasePlateType == FullSizeBasePlate) {
        if (const std::optional<int32_t> width = FullSizeWidth(element.DeviceType)) {
            TagDesigning::AddDesignBasePlate(FullSizeBasePlate, *width);
            shown.captionKey = Common::DisplayNameKey(element.DeviceType);
        }
        TagDesigning::AddDesignElement(element.Name, state_.isStripElement);
        state_.groupKind = 0;
        return shown;
    }
    TagDesigning::AddDesignBasePlate(element.BasePlateType, 0);
    TagDesigning::AddDesignElement(element.Name, state_.isStripElement);
    const SupportPlate& plate = PlateOfCode(element.Fixture);
    shown.captionKey = plate.TextKey;
    state_.groupKind = plate.GroupKind;
    shown.allowEngravingEnabled = plate.PlotterCode != SixthPlateCode;
    // A group kind of -1 means that the plate does not decide it, so the first label does: exactly
    // one tag position gives 2, while several positions or no label give 1. The labels come from
    // the design project, so this has to follow AddDesignElement.
    if (state_.groupKind == -1) {
        const auto& labels = CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels;
        const bool oneTag = !labels.empty() && labels[0].TagPositions.size() == 1;
        state_.groupKind = oneTag ? 2 : 1;
    }
    return shown;
}

bool SupportPlateRules::FixtureFits(const std::string& fixtureCode) {
    if (!FixtureCheckNeeded(fixtureCode, CurrentPlotter.Flags, CurrentPlotter.TypeCode))
        return true;
    int32_t fixture = 0;
    if (!NVPlotCalls::GetDesignFixture(fixture))
        return false;
    // The codes are compared as text: a reading of 12 matches "12" but not "012" or " 12".
    if (std::to_string(fixture) == fixtureCode)
        return true;
    Messages::ShowMessage("msg049");
    return false;
}

} // namespace ElementDesigner
