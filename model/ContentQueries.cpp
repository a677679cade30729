/*
 * Answers yes-or-no questions about the current base plate before output or display, such as
 * whether it has contours, drillings or strips and whether its texts fit. Most of them pass a test
 * to AnyPlacedElement, which skips segments without an element name. The answers are worked out
 * from the project state at each call; ConfirmPrint also asks the user and records the answer in
 * OutputFlags.
 */
#include "model/ContentQueries.h"

#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/Win32Api.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace Common {

namespace {

// The universal support plate's fixture codes, and the codes of fixtures that it cannot take.
constexpr std::array<int32_t, 2> UniversalSupportFixtures{50, 129};
constexpr std::array<int32_t, 3> NonUniversalFixtures{131, 133, 135};
// The strip along the top and left edges of the support plate that labels keep free.
constexpr int32_t SupportPlateMargin = 1000;

template <size_t N> bool IsOneOf(int32_t code, const std::array<int32_t, N>& codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Calls visit(segment) for every placed element of the current base plate.
template <class Visit> void ForPlacedElements(Visit&& visit) {
    for (const auto& segment : CurrentBasePlateRecord().Segments) {
        if (!segment.ElementName.empty())
            visit(segment);
    }
}

bool AnyPlacedElement(auto&& test) {
    bool found = false;
    // The walk visits the remaining segments after a hit, but the short-circuit keeps test from
    // being called again.
    ForPlacedElements([&](const SegmentRecord& segment) { found = found || test(segment); });
    return found;
}

bool HasMarkedTag(const LabelRecord& label, bool filledTags) {
    return std::any_of(label.TagPositions.begin(), label.TagPositions.end(), [&](const TagPosition& tag) {
        // True looks at the filled tags, false at the selected ones.
        return (filledTags ? tag.Filled : tag.Selected) != FlagFalse;
    });
}

// An element without a manufacturer name hides nothing and needs no catalogue query.
bool HiddenByManufacturer(const SegmentRecord& segment) {
    return !segment.ManufacturerName.empty() &&
           CatalogueValues::ManufacturerHidesContourTab(segment.ManufacturerName);
}

struct Limits {
    int32_t left = 0;
    int32_t top = 0;
};

// The first segment alone decides. If it is not on a universal support fixture the limits are 0
// and 0; otherwise the margin is added to the plate's offsets, so an offset of 500 gives a limit
// of 1500.
Limits SupportPlateLimits(const std::vector<SegmentRecord>& segments) {
    if (segments.empty() || !IsOneOf(segments.front().FixtureID, UniversalSupportFixtures))
        return {};
    const std::optional<CatalogueValues::PlateOffsets> offsets =
        CatalogueValues::UniversalSupportPlateOffsets(segments.front().FixtureID);
    // Without offsets in the catalogue the margin alone counts.
    if (!offsets)
        return {SupportPlateMargin, SupportPlateMargin};
    return {CheckedMath::Add(offsets->left, SupportPlateMargin),
            CheckedMath::Add(offsets->top, SupportPlateMargin)};
}

} // namespace

// Shapes or separators count only on a label that also has a marked tag, so a contour on an
// unmarked label gives false. Unless allSegments is set, unselected elements are passed over.
bool HasContours(bool allSegments, bool filledTags) {
    return AnyPlacedElement([&](const SegmentRecord& segment) {
        if (!allSegments && segment.Selected == FlagFalse)
            return false;
        return std::any_of(segment.Labels.begin(), segment.Labels.end(), [&](const LabelRecord& label) {
            return (label.HasShapes != FlagFalse || label.HasSeparators != FlagFalse) &&
                   HasMarkedTag(label, filledTags);
        });
    });
}

bool GraphicsToProduce(bool allSegments, bool allTags, bool allTexts) {
    // allTags arrives as filledTags: true asks for filled tags, false for selected ones. Without
    // allTexts the plate is not searched.
    return allTexts && HasContours(allSegments, allTags);
}

bool HasDrillings() {
    return AnyPlacedElement([](const SegmentRecord& segment) {
        return std::any_of(segment.Labels.begin(), segment.Labels.end(),
                           [](const LabelRecord& label) { return label.HasDrillings != FlagFalse; });
    });
}

bool HasStrips() {
    return AnyPlacedElement([](const SegmentRecord& segment) {
        // Only the first label is looked at, so a strip further back does not count.
        return !segment.Labels.empty() && segment.Labels.front().LabelType == "Strip";
    });
}

// Returns true without a question when no marking is flagged as not matching; otherwise the user's
// answer to the warning decides.
bool ConfirmPrint() {
    constexpr auto unfit = [](const auto& marking) { return marking.Matching == FlagFalse; };
    const bool allMatching = !AnyPlacedElement([&](const SegmentRecord& segment) {
        return std::any_of(segment.Labels.begin(), segment.Labels.end(), [&](const LabelRecord& label) {
            // The Has flags are tested first, so markings on a label whose flag is off cannot
            // cause the warning.
            return (label.HasMarkings != FlagFalse &&
                    std::any_of(label.Markings.begin(), label.Markings.end(), unfit)) ||
                   (label.HasRadialMarkings != FlagFalse &&
                    std::any_of(label.RadialMarkings.begin(), label.RadialMarkings.end(), unfit));
        });
    });
    if (allMatching)
        return true;
    // Produced anyway: the texts that do not fit go out as they are, not left blank.
    const bool anyway = Messages::ShowWarning("msg086");
    // The answer is passed on either way, so a refusal hands over false.
    OutputFlags::ProduceUnfitTexts(anyway);
    return anyway;
}

bool IsContourTabShown() {
    // The program setting outranks the elements: "1" hides the tab whatever is placed, and any
    // other value leaves the decision to the manufacturers.
    if (Win32Api::GetProgramValue("HideContourTab") == "1")
        return false;
    return !AnyPlacedElement(HiddenByManufacturer);
}

// Checks only the left and top edges, and measures every universal support segment against the
// limits taken from the first one.
bool LabelsInsideSupportPlate() {
    const auto& segments = CurrentBasePlateRecord().Segments;
    const Limits limits = SupportPlateLimits(segments);
    for (const auto& segment : segments) {
        // Tested before the element name, so such a fixture gives false even on a segment without
        // an element.
        if (IsOneOf(segment.FixtureID, NonUniversalFixtures))
            return false;
        if (!IsOneOf(segment.FixtureID, UniversalSupportFixtures) || segment.ElementName.empty())
            continue;
        const bool outside =
            std::any_of(segment.Labels.begin(), segment.Labels.end(), [&](const LabelRecord& label) {
                // A label exactly on the limit is inside: with a limit of 1000, 1000 passes and
                // 999 does not.
                return label.Left < limits.left || label.Top < limits.top;
            });
        if (outside)
            return false;
    }
    return true;
}

std::string GetCalibration(const std::string& deviceName) {
    std::string calibration = CatalogueValues::DeviceCalibration(deviceName);
    // The device's catalogue value comes first, then the program key's setting, and "0;0" when
    // neither is found.
    if (calibration.empty() && !Win32Api::GetKeyValue(Win32Api::ProgramKey(), "Calibration", calibration))
        calibration = "0;0";
    return calibration;
}

// Compares byte for byte, so upper and lower case differ.
bool EqualAnsi(std::string_view a, std::string_view b) {
    return a == b;
}

bool IsListedManufacturer(const std::string& name) {
    const auto& entries = ManufacturerList.Entries();
    return std::any_of(entries.begin(), entries.end(), [&](const auto& keyed) {
        const std::string& entry = keyed.second;
        // The first character of an entry is not part of the name: "1Name" matches "Name". The
        // empty test comes first because substr(1) throws on an empty view.
        return !entry.empty() && std::string_view(entry).substr(1) == name;
    });
}

// Looks in the current segment for a label of exactly this name with at least one filled marking.
bool FindLabel(const std::string& labelName, bool allLabels) {
    const auto& segments = CurrentBasePlateRecord().Segments;
    // CurrentSegment may lie outside the plate's segments; the sign is tested before the cast,
    // which would turn a negative value into a huge index.
    if (CurrentSegment < 0 || static_cast<size_t>(CurrentSegment) >= segments.size())
        return false;
    const auto& labels = segments[static_cast<size_t>(CurrentSegment)].Labels;
    for (size_t l = 0; l < labels.size(); ++l) {
        // Without allLabels only the current label is considered, so a CurrentLabel outside the
        // list finds nothing.
        if (!allLabels && static_cast<int32_t>(l) != CurrentLabel)
            continue;
        const auto& label = labels[l];
        if (label.LabelName == labelName && label.HasMarkings != FlagFalse &&
            std::any_of(label.Markings.begin(), label.Markings.end(),
                        [](const MarkingRecord& marking) { return marking.Filled != FlagFalse; }))
            return true;
    }
    return false;
}

} // namespace Common
