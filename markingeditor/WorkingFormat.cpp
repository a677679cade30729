/*
 * Works out the format and the room that editing starts from. GetMarkingSettings measures the
 * current marking, then takes the defaults, the single marking's format or, for a multiple
 * selection, the common settings. For these, CompareSelected copies the first filled entry into
 * the global working format and flags what differs in the others, and Substitute replaces the
 * flagged values. The sizes must be measured before the common settings run, because a substitute
 * height is calculated from them.
 */
#include "markingeditor/WorkingFormat.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DatabaseSettings.h"
#include "data/DeviceClasses.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "shell/Messages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

namespace MarkingEditorRules {

namespace {

bool IsClass(Common::DeviceClass deviceClass) {
    return Common::IsDeviceClass(DeviceState.CurrentDeviceType, deviceClass);
}

// The working format of the kind the entries carry.
template <class Entry> auto& WorkingFormatOf() {
    // The discarded branch is not instantiated, so the deduced return type can differ between the
    // two kinds of entry.
    if constexpr (std::is_same_v<Entry, RadialMarkingRecord>)
        return WorkingRadialMarkingFormat;
    else
        return WorkingMarkingFormat;
}

// The gap between lines, micrometres.
template <class Format> int64_t LineGap(const Format& format) {
    // The pitch is in micrometres and the height in tenths of a millimetre: pitch 3000 with height
    // 25 leaves 3000 - 2500 = 500. The 64-bit arithmetic keeps the product from overflowing.
    return int64_t{format.LinePitch} - int64_t{format.FontHeight} * 100;
}

// Compares the selected filled entries with the first one, which the working format takes. False
// after msg082 when one has another line count or rotation (radial: direction).
template <class Entry> bool CompareSelected(MixedValueFlags& mixed) {
    constexpr bool radial = std::is_same_v<Entry, RadialMarkingRecord>;
    auto& working = WorkingFormatOf<Entry>();
    const bool plotter = IsClass(Common::DeviceClass::Plotter);
    const bool engraver = IsClass(Common::DeviceClass::Engraver);
    const bool sheetPrinter = IsClass(Common::DeviceClass::PrinterA);
    int32_t counted = 0;
    bool comparable = true;
    // The callback's answer tells the scan whether to go on. It ends at the first entry that
    // cannot be compared, or once SelectedTagCount filled entries have been counted; unfilled ones
    // do not count.
    project::ScanSelection<Entry>([&](int32_t, const Entry& entry) {
        if (entry.Filled == FlagFalse)
            return true;
        const auto& f = entry.Format;
        if (++counted == 1) {
            working = f;
            return counted < SelectedTagCount;
        }
        bool sameDirection = true;
        if constexpr (radial)
            sameDirection = f.Direction == working.Direction;
        else
            sameDirection = f.Rotation == working.Rotation;
        // Substitute has no replacement for a line count or a direction, so a difference here ends
        // the comparison instead of setting a flag.
        if (f.LineCount != working.LineCount || !sameDirection) {
            comparable = false;
            return false;
        }
        // The flags are only ever switched on here, so a later matching entry cannot hide an
        // earlier difference. They must come in clear to describe this selection alone.
        mixed.fontNameMixed |= f.FontName != working.FontName;
        mixed.fontHeightMixed |= f.FontHeight != working.FontHeight;
        mixed.fontWidthMixed |= f.FontWidth != working.FontWidth;
        if constexpr (!radial) {
            mixed.boldMixed |= f.Bold != working.Bold;
            mixed.italicMixed |= f.Italic != working.Italic;
            mixed.underlineMixed |= f.Underline != working.Underline;
        }
        // A margin depends on its alignment, so differing alignments make the margin mixed even
        // where the numbers agree.
        if (f.Alignment != working.Alignment)
            mixed.alignmentMixed = mixed.marginMixed = true;
        mixed.marginMixed |= f.Margin != working.Margin;
        // Gaps are compared, not pitches: heights 20 and 30 with pitches 2500 and 3500 both have a
        // gap of 500, so only the height is mixed.
        mixed.linePitchMixed |= LineGap(f) != LineGap(working);
        if (plotter) {
            mixed.penMixed |= f.PlotterPen != working.PlotterPen;
            mixed.plotterSpeedMixed |= f.PlotterSpeed != working.PlotterSpeed;
        } else if (engraver) {
            mixed.engravingToolMixed |= f.EngravingTool != working.EngravingTool;
            mixed.engravingSpeedMixed |= f.EngravingSpeed != working.EngravingSpeed;
            mixed.rotationSpeedMixed |= f.RotationSpeed != working.RotationSpeed;
            mixed.immersionSpeedMixed |= f.ImmersionSpeed != working.ImmersionSpeed;
        } else if (sheetPrinter) {
            mixed.penMixed |= f.PlotterPen != working.PlotterPen;
        }
        return counted < SelectedTagCount;
    });
    if (!comparable)
        Messages::ShowMessage("msg082");
    return comparable;
}

// The substitutes of the mixed values, in their order; extent is the room across the lines.
template <class Format> bool Substitute(Format& f, const MixedValueFlags& mixed, int32_t extent) {
    constexpr bool radial = std::is_same_v<Format, RadialMarkingFormat>;
    // The font is settled before anything else and its properties are read even when the name is
    // not mixed. If that fails, the remaining substitutes are not made.
    if (mixed.fontNameMixed) {
        f.FontName = Fonts::StandardFontSetting("", false);
        f.CharSet = 1;
    }
    if (!Database::GetFontProperties(f.FontName))
        return false;
    if (mixed.fontHeightMixed) {
        // Divides the room among the lines: 10000 micrometres, two lines and a factor of 1.25 give
        // 10000 / 250 = 40 tenths of a millimetre, which GetValidFontHeight then adjusts. A line
        // count below 1 counts as 1 and a factor not above 0 as 1.0, so the divisor cannot be
        // zero.
        const double room =
            (AscDescFactor > 0 ? AscDescFactor : 1.0) * std::max<int16_t>(f.LineCount, 1) * 100;
        f.FontHeight = TagMarking::GetValidFontHeight(static_cast<int32_t>(std::floor(extent / room)));
    }
    if (mixed.fontWidthMixed)
        f.FontWidth = 100;
    // Cell height and character width are derived values, so they are worked out again after any
    // value they come from was replaced.
    if (mixed.fontNameMixed || mixed.fontHeightMixed)
        f.CellHeight = TagMarking::CellHeightOf(f.FontHeight);
    if (mixed.fontNameMixed || mixed.fontHeightMixed || mixed.fontWidthMixed)
        f.CharWidth = TagMarking::CharWidthOf(f.FontHeight, f.FontWidth);
    if constexpr (!radial) {
        if (mixed.boldMixed)
            f.Bold = 0;
        if (mixed.italicMixed)
            f.Italic = 0;
        if (mixed.underlineMixed)
            f.Underline = 0;
    }
    if (mixed.alignmentMixed)
        f.Alignment = TagMarking::StandardAlignment;
    if (mixed.marginMixed)
        f.Margin = 0;
    // A replaced height also resets the pitch, since the old one was chosen for another height.
    // Height times 100 means no gap: 25 gives 2500.
    if (mixed.linePitchMixed || mixed.fontHeightMixed)
        f.LinePitch = CheckedMath::Mul(f.FontHeight, 100);
    if (IsClass(Common::DeviceClass::Plotter)) {
        if (mixed.penMixed)
            TagMarking::GetStandardPlotSettings(mixed.plotterSpeedMixed);
        else if (mixed.plotterSpeedMixed)
            f.PlotterSpeed = TagMarking::StandardPlotterSpeed;
    }
    if (IsClass(Common::DeviceClass::Engraver)) {
        // The tool's settings come before the speeds, so a mixed speed ends at the database
        // default whatever this call sets.
        if (mixed.engravingToolMixed)
            TagMarking::GetStandardEngraveSettings("", false);
        if (mixed.engravingSpeedMixed)
            f.EngravingSpeed = Database::DefaultEngravingSpeed;
        if (mixed.rotationSpeedMixed)
            f.RotationSpeed = Database::DefaultRotationSpeed;
        if (mixed.immersionSpeedMixed)
            f.ImmersionSpeed = Database::DefaultImmersionSpeed;
    }
    if (IsClass(Common::DeviceClass::PrinterA) && mixed.penMixed)
        f.PlotterPen = 0;
    return true;
}

} // namespace

bool MixedValueFlags::Any() const {
    // Comparing with a fresh set of flags takes in a newly added flag without a change here.
    return *this != MixedValueFlags();
}

int16_t LineCount() {
    return std::clamp<int16_t>(ActiveMarkingFormat().LineCount, 0, TagMarking::MaxLines);
}

const std::string& WorkingFontName() {
    return ActiveMarkingFormat().FontName;
}

bool HasAscDesc(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // The step through unsigned char keeps bytes above 127 from turning negative. The answer
        // holds for the font FontProperties describes at the time of the call.
        const int32_t code = static_cast<unsigned char>(c);
        return code >= 32 && AscDescFlag(FontProperties.FontIndex, code);
    });
}

bool WorkingFormat::GetMarkingSettings(bool editOption, LabelPreview* preview) {
    // The checked access throws for an index without an entry instead of reading outside the list.
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
    const LabelRecord& label = segment.Labels.at(static_cast<size_t>(CurrentLabel));
    const bool userElement = segment.UserDefined != FlagFalse;
    const auto current = static_cast<size_t>(CurrentMarking);
    // Emptied before the modes part, so a radial marking does not keep the areas of an earlier
    // straight selection.
    ownAreas.clear();
    if (RadialMarkingMode != FlagFalse) {
        const RadialMarkingRecord& marking = label.RadialMarkings.at(current);
        // With the centre at 0, an inner right edge of 5000 and an outer one of 8000, the ring is
        // 3000 wide and the radius 8000.
        ringWidth = CheckedMath::Sub(marking.OuterRight, marking.InnerRight);
        outerRadius = CheckedMath::Sub(marking.OuterRight, marking.CenterX);
        if (!editOption)
            return TagMarking::GetDefaultSettingsRadial(segment.ElementName, label.LabelName, userElement,
                                                        ringWidth);
        if (SelectedTagCount != 1)
            return GetCommonSettingsRadial();
        WorkingRadialMarkingFormat = marking.Format;
        return Database::GetFontProperties(WorkingRadialMarkingFormat.FontName);
    }
    const MarkingRecord& marking = label.Markings.at(current);
    ownAreas = TagMarking::SelectedAreas();
    // Looks for two neighbouring areas that differ. Areas A, A, B keep the whole list; A, A, A, a
    // single area or none clear it, and the common width and height then apply.
    if (std::adjacent_find(ownAreas.begin(), ownAreas.end(), std::not_equal_to<>()) == ownAreas.end())
        ownAreas.clear();
    if (label.LabelType == "Strip") {
        TagMarking::GetUsableArea(markingWidth, markingHeight);
        if (preview) {
            preview->SetMarkingWidth(markingWidth);
            preview->SetMarkingHeight(markingHeight);
        }
    } else {
        markingWidth = CheckedMath::Sub(marking.Right, marking.Left);
        markingHeight = CheckedMath::Sub(marking.Bottom, marking.Top);
    }
    if (!editOption)
        return TagMarking::GetDefaultSettings(segment.ElementName, label.LabelName, userElement, markingWidth,
                                              markingHeight);
    if (SelectedTagCount != 1)
        return GetCommonSettings();
    WorkingMarkingFormat = marking.Format;
    return Database::GetFontProperties(WorkingMarkingFormat.FontName);
}

bool WorkingFormat::GetCommonSettings() {
    if (!CompareSelected<MarkingRecord>(mixedValueFlags))
        return false;
    MarkingFormat& f = WorkingMarkingFormat;
    if (!mixedValueFlags.Any())
        return Database::GetFontProperties(f.FontName);
    // The room across the lines: for a marking 40000 wide and 10000 high, rotation 0 gives 10000
    // and rotation 900 gives 40000.
    const int32_t extent = f.Rotation == 0 || f.Rotation == 1800 ? markingHeight : markingWidth;
    if (!Substitute(f, mixedValueFlags, extent))
        return false;
    // Set last, when the substitutes have settled the height, pitch and margin.
    TagMarking::SetTextOrigin(markingWidth, markingHeight);
    return true;
}

bool WorkingFormat::GetCommonSettingsRadial() {
    if (!CompareSelected<RadialMarkingRecord>(mixedValueFlags))
        return false;
    RadialMarkingFormat& f = WorkingRadialMarkingFormat;
    if (!mixedValueFlags.Any())
        return Database::GetFontProperties(f.FontName);
    // The lines of a radial marking stack across the ring, so its width is the room whatever the
    // direction.
    return Substitute(f, mixedValueFlags, ringWidth);
}

} // namespace MarkingEditorRules
