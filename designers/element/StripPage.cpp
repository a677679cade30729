/*
 * Converts between the strip page's boxes in millimetres and the strip data in micrometres.
 * LoadStripParameter fills the boxes from the stored sections and the label list, FillStripRecord
 * builds the record to store from them, and StripGeometryChanged compares them with the design
 * element in memory. Box 8 is the strip width, 9 its length, 10 the number of strips, 11 and 12
 * the position, 13 the gap and 14 to 18 the section lengths. Direction index 0 runs the strips
 * along Y, so their length is a height; otherwise it is a width. Loading and resetting hold
 * eventsEnabled false while they write, which keeps DirectionChanged from marking a change.
 */
#include "designers/element/StripPage.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/StripStore.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/NumberText.h"

#include <charconv>

using ElementDesigner::StripControls;
using ElementDesigner::StripPageForm;
using ElementDesigner::UserLabelEntry;

namespace StripPage {

namespace {

constexpr int32_t SmallestLength = 1600;
constexpr int32_t SectionBoxes = 5;

// A box times 1000, unrounded; a box without a number counts as 0.
double BoxTimes1000(const StripPageForm& form, int32_t box) {
    return DesignerNumbers::NumberOrZero(form.BoxText(box)) * 1000.0;
}

int32_t Box(const StripPageForm& form, int32_t box) {
    return DesignerNumbers::Micrometres(form.BoxText(box));
}

std::string Millimetres(double micrometres, int decimals) {
    return NumberText::FormatHalfAway(micrometres / 1000.0, decimals);
}

// A section is divided only on stored, unchanged strips: the strip layout opens the stored one.
void SetPartitionStates(StripControls& controls, const ElementDesigner::FormState& state) {
    for (int32_t i = 0; i < SectionBoxes; ++i)
        controls.partitionEnabled[i] =
            controls.sectionEnabled[i] && !state.parametersChanged && !state.newGroupPending;
}

} // namespace

// The whole text must be one number: "12" gives 12 and "-5" gives -5, while an empty text, "12a",
// a leading blank or a value beyond int32_t throws.
int32_t ListNumber(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return value;
}

void LoadStripParameter(StripPageForm& form) {
    Messages::Guard("Designer.LoadStripParameter", [&] {
        const std::string element = form.SelectedUserElement().Name;
        const std::vector<StripStore::StoredSection> rows = StripStore::ReadSections(element);
        // Without stored sections the page and its state stay as they are; this also keeps
        // sectionCount above 0 for the division below.
        if (rows.empty())
            return;
        ElementDesigner::FormState& state = form.State();
        state.eventsEnabled = false;
        state.sectionCount = static_cast<int32_t>(rows.size());
        state.stripLength = 0;
        const int32_t direction = rows[0].Orientation == 1 ? 0 : 1;
        form.SetDirectionIndex(direction);
        // Sections found below fill only their own box, so the others are set to zero first and
        // show nothing of an element loaded earlier.
        for (int32_t box = 14; box < 14 + SectionBoxes; ++box)
            form.SetBoxText(box, NumberText::FormatHalfAway(0, 2));
        form.SetBoxText(8, Millimetres(direction == 0 ? rows[0].Width : rows[0].Height, 2));

        const std::vector<UserLabelEntry> labels = form.UserLabels();
        // The list holds the first strip's sections before those of the next strip, so only its
        // first sectionCount entries are matched. The smaller size keeps the index inside a
        // shorter list.
        const size_t sections = std::min(labels.size(), static_cast<size_t>(state.sectionCount));
        for (const StripStore::StoredSection& row : rows) {
            const int32_t length = row.Orientation == 1 ? row.Height : row.Width;
            state.stripLength = CheckedMath::Add(state.stripLength, length);
            for (size_t i = 0; i < sections; ++i)
                if (labels[i].Text == row.Part) {
                    // The box follows the label's place in the list, not the order in which the
                    // rows were read.
                    form.SetBoxText(14 + static_cast<int32_t>(i), Millimetres(length, 2));
                    break;
                }
        }

        // Every strip places each section once: 6 placements of 3 sections make 2 strips.
        const int32_t placements = StripStore::PlacementCount(element);
        form.SetBoxText(10,
                        NumberText::FormatHalfAway(static_cast<double>(placements) / state.sectionCount, 0));
        StripControls controls = form.StripControlStates();
        if (DesignerNumbers::Count(form.BoxText(10)) == 1) {
            form.SetBoxText(13, NumberText::FormatHalfAway(0, 3));
            controls.distanceEnabled = false;
        } else {
            // The entry at sectionCount is the first section of the second strip, so the
            // difference of the two positions is the pitch, and the pitch less the strip length is
            // the gap. With tops 10000 and 62000 and a length of 50000 the box shows 2 mm.
            const UserLabelEntry& first = labels.at(0);
            const UserLabelEntry& next = labels.at(static_cast<size_t>(state.sectionCount));
            const int32_t gap = direction == 0 ? ListNumber(next.Top) - ListNumber(first.Top)
                                               : ListNumber(next.Left) - ListNumber(first.Left);
            form.SetBoxText(13, Millimetres(static_cast<double>(gap) - state.stripLength, 3));
            controls.distanceEnabled = true;
        }
        form.SetStripControls(controls);
        form.SetBoxText(9, Millimetres(state.stripLength, 2));
        const UserLabelEntry& first = labels.at(0);
        // List positions include the design area's offsets, while the boxes are relative to that
        // area.
        form.SetBoxText(11, Millimetres(ListNumber(first.Left) - CurrentDesignRect.LeftOffset, 2));
        form.SetBoxText(12, Millimetres(ListNumber(first.Top) - CurrentDesignRect.TopOffset, 2));
        state.eventsEnabled = true;
    });
}

// Puts the boxes back to one strip without size, gap or position. sectionCount and stripLength in
// the form state are not touched.
void ResetStripParameters(StripPageForm& form) {
    form.State().eventsEnabled = false;
    form.SetBoxText(10, "1");
    form.SetBoxText(13, NumberText::FormatHalfAway(0, 3));
    for (int32_t box = 14; box < 14 + SectionBoxes; ++box)
        form.SetBoxText(box, NumberText::FormatHalfAway(0, 2));
    for (int32_t box : {8, 9, 11, 12})
        form.SetBoxText(box, NumberText::FormatHalfAway(0, 2));
    form.SetDirectionIndex(form.SelectedUserElement().BasePlateType == "DIN A3 1fach" ? 0 : 1);
    form.State().eventsEnabled = true;
    StripControls controls = form.StripControlStates();
    // A single strip has no neighbour to keep a distance from, as in LoadStripParameter.
    controls.distanceEnabled = false;
    form.SetStripControls(controls);
}

void UpdateStripControls(StripPageForm& form) {
    StripControls controls = form.StripControlStates();
    controls.engravingMaterialVisible = false;
    // The length must exceed the limit: 1.6 mm leaves the layout disabled, 1.61 mm enables it.
    controls.layoutEnabled = BoxTimes1000(form, 9) > SmallestLength;
    for (int32_t i = 0; i < SectionBoxes; ++i)
        controls.sectionEnabled[i] = controls.layoutEnabled && BoxTimes1000(form, 14 + i) > 0;
    // Reads the sectionEnabled values set just above, so it has to come after the loop.
    SetPartitionStates(controls, form.State());
    form.SetStripControls(controls);
}

// Takes the section states as the controls hold them and renews only the partition buttons, for
// when a pending flag changed but no length did.
void UpdatePartitionButtons(StripPageForm& form) {
    StripControls controls = form.StripControlStates();
    SetPartitionStates(controls, form.State());
    form.SetStripControls(controls);
}

// Compares width, length and section lengths only; the number of strips, the gap and the position
// do not count as geometry here.
bool StripGeometryChanged(StripPageForm& form) {
    const ElementDesigner::FormState& state = form.State();
    if (!state.parametersChanged)
        return false;
    const SegmentRecord& segment = CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
    const int32_t n = StripStore::StoredSectionCount(segment.ElementName);
    // A different number of sections counts as changed without comparing sizes. The other two
    // conditions keep the label indexes 0 to n - 1 valid below.
    if (n != state.sectionCount || n < 1 || segment.Labels.size() < static_cast<size_t>(n))
        return true;
    const auto rect = [&](int32_t label) -> const TagPosition& {
        return segment.Labels.at(static_cast<size_t>(label)).TagPositions.at(0);
    };
    const bool alongY = form.DirectionIndex() == 0;
    // The box value is not rounded, so 50.0004 gives 50000.4 and differs from a stored 50000.
    const auto differs = [&](int32_t box, int32_t size) { return BoxTimes1000(form, box) != size; };
    if (alongY ? differs(8, rect(0).Right - rect(0).Left) : differs(8, rect(0).Bottom - rect(0).Top))
        return true;
    // The strip length runs from the start of the first section to the end of the last one.
    if (alongY ? differs(9, rect(n - 1).Bottom - rect(0).Top) : differs(9, rect(n - 1).Right - rect(0).Left))
        return true;
    for (int32_t i = 0; i < n; ++i)
        if (alongY ? differs(14 + i, rect(i).Bottom - rect(i).Top)
                   : differs(14 + i, rect(i).Right - rect(i).Left))
            return true;
    return false;
}

void DirectionChanged(StripPageForm& form) {
    ElementDesigner::FormState& state = form.State();
    if (!state.eventsEnabled)
        return;
    // A group still pending as new is not marked as changed too. The flag is set before the
    // controls are updated because the partition buttons depend on it.
    state.parametersChanged = !state.newGroupPending;
    UpdateStripControls(form);
}

// Left and Top must already be set, since Right and Bottom are counted from them.
void FillStripRecord(StripPageForm& form, LabelGroupParameter& strip) {
    const int32_t width = Box(form, 8);
    const int32_t length = Box(form, 9);
    const int16_t count = DesignerNumbers::Count(form.BoxText(10));
    const int32_t pitch = CheckedMath::Add(length, Box(form, 13));
    // The last strip has no gap after it. Length 50000, gap 2000 and 3 strips give a pitch of
    // 52000 and an extent of 2 * 52000 + 50000 = 154000.
    const int32_t extent = CheckedMath::Add(CheckedMath::Mul(pitch, count - 1), length);
    if (form.DirectionIndex() == 0) {
        strip.Width = width;
        strip.Height = length;
        strip.HCount = 1;
        strip.VCount = count;
        strip.HDistance = 0;
        strip.VDistance = pitch;
        // LoadStripParameter recognises direction 0 by this 1 and takes any other orientation as
        // direction 1.
        strip.Orientation = 1;
        strip.Rotation = 0;
        strip.Right = CheckedMath::Add(strip.Left, width);
        strip.Bottom = CheckedMath::Add(strip.Top, extent);
    } else {
        strip.Width = length;
        strip.Height = width;
        strip.HCount = count;
        strip.VCount = 1;
        strip.HDistance = pitch;
        strip.VDistance = 0;
        strip.Orientation = 6;
        strip.Rotation = 90;
        strip.Right = CheckedMath::Add(strip.Left, extent);
        strip.Bottom = CheckedMath::Add(strip.Top, width);
    }
    strip.Radius = 0;
    strip.FrameType = 0;
    // Emptied first so that a record filled twice does not hold its sections twice.
    strip.Sections.clear();
    for (int32_t i = 0; i < form.State().sectionCount; ++i)
        strip.Sections.push_back(Box(form, 14 + i));
}

} // namespace StripPage
