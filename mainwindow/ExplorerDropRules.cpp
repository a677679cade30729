/*
 * Decides what a mouse move in the tree drags and which node may take it, and moves an element's
 * geometry to its new place. DragOf and JudgeDrop work from node keys, decoded into indices, and
 * from the current project, base plate and segment; they change no records. The dragged thing is
 * not passed in: JudgeDrop takes it from those current indices, so they must still name the source
 * when it is called. OffsetElement is independent of this state and alters just the segment it is
 * given.
 */
#include "mainwindow/ExplorerDropRules.h"

#include "data/DataState.h"
#include "mainwindow/ExplorerKeys.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"

#include <algorithm>

namespace Explorer {

namespace {

// Device types of one class share their first seven characters ("Plotter", "Engrave", "Printer").
bool SameDeviceClass(std::string_view a, std::string_view b) {
    return Common::ClassText(a).substr(0, 7) == Common::ClassText(b).substr(0, 7);
}

// Matches rows by their first entry, and by the second as well if one is given; without it, a row
// starting with the name is enough. The order matters: a row from A to B does not answer for B to
// A.
bool HasRow(const std::vector<AlternativePair>& table, std::string_view first,
            std::optional<std::string_view> second) {
    return std::any_of(table.begin(), table.end(), [&](const AlternativePair& row) {
        return row[0] == first && (!second || row[1] == *second);
    });
}

bool HoldsPicture(const SegmentRecord& segment) {
    return std::any_of(segment.Labels.begin(), segment.Labels.end(), [](const LabelRecord& label) {
        return std::any_of(label.Markings.begin(), label.Markings.end(),
                           [](const MarkingRecord& marking) { return marking.HasPicture != FlagFalse; });
    });
}

bool HoldsPicture(const BasePlateRecord& plate) {
    return std::any_of(plate.Segments.begin(), plate.Segments.end(),
                       [](const SegmentRecord& segment) { return HoldsPicture(segment); });
}

// Returns null for an index outside the plates, including the -1 that stands for no plate, so
// callers can pass current or decoded indices unchecked.
const BasePlateRecord* PlateAt(const ProjectRecord& project, int32_t basePlate) {
    if (basePlate < 0 || static_cast<size_t>(basePlate) >= project.BasePlates.size())
        return nullptr;
    return &project.BasePlates[static_cast<size_t>(basePlate)];
}

const SegmentRecord* SegmentAt(const BasePlateRecord& plate, int32_t segment) {
    if (segment < 0 || static_cast<size_t>(segment) >= plate.Segments.size())
        return nullptr;
    return &plate.Segments[static_cast<size_t>(segment)];
}

// The index of the deepest level below the project: "Key002005" gives 5 and "Key002005011" gives
// 11. A project key and an unreadable key both give -1.
int32_t LastThreeDigits(std::string_view key) {
    const std::optional<NodeIndices> indices = DecodeKey(key);
    if (!indices)
        return -1;
    return indices->segment >= 0 ? indices->segment : indices->basePlate;
}

template <class Record> void Shift(Record& record, int32_t dx, int32_t dy) {
    record.Left += dx;
    record.Top += dy;
    record.Right += dx;
    record.Bottom += dy;
}

template <class Records> void ShiftAll(Records& records, int32_t dx, int32_t dy) {
    for (auto& record : records)
        Shift(record, dx, dy);
}

} // namespace

std::optional<DragKind> DragOf(std::string_view selectedKey, int32_t buttons) {
    if (buttons != kLeftButton || !HasCurrentProject())
        return std::nullopt;
    // The key's length tells the level: "Key" and two groups of three digits make 9 characters for
    // a base plate, three groups make 12 for a segment.
    if (selectedKey.size() == 9 && LastThreeDigits(selectedKey) == CurrentBasePlate)
        return DragKind::BasePlate;
    // CurrentSegment is tested for being set because LastThreeDigits returns -1 for an unreadable
    // key, which would otherwise equal an unset segment.
    if (selectedKey.size() == 12 && CurrentSegment >= 0 && LastThreeDigits(selectedKey) == CurrentSegment) {
        const BasePlateRecord* plate = PlateAt(CurrentProjectRecord(), CurrentBasePlate);
        const SegmentRecord* segment = plate != nullptr ? SegmentAt(*plate, CurrentSegment) : nullptr;
        // An empty ElementName marks a free segment, which has nothing to drag.
        if (segment != nullptr && !segment->ElementName.empty())
            return DragKind::Element;
    }
    return std::nullopt;
}

// Checks from the general to the particular: the key and project, then the device types, then the
// rules for the dragged kind. An empty verdict means neither accept nor expand.
DropVerdict JudgeDrop(DragKind dragged, std::string_view targetKey) {
    const std::optional<NodeIndices> target = DecodeKey(targetKey);
    if (!target || !HasCurrentProject() || static_cast<size_t>(target->project) >= Projects.size())
        return {};
    const ProjectRecord& source = CurrentProjectRecord();
    const ProjectRecord& goal = Projects[static_cast<size_t>(target->project)];
    const BasePlateRecord* current = PlateAt(source, CurrentBasePlate);
    if (current == nullptr)
        return {};
    const bool onElement = target->segment >= 0;
    const bool sameType = goal.DeviceType == source.DeviceType;
    // This is a first barrier: different types of one class get past it but must still be found in
    // the alternative tables further down.
    if (!sameType && (!SameDeviceClass(goal.DeviceType, source.DeviceType) ||
                      Common::IsDeviceClass(source.DeviceType, Common::DeviceClass::Printer)))
        return {};
    bool accept = false;
    if (dragged == DragKind::BasePlate) {
        if (onElement)
            return {};
        // The plate keeps its name in the other project, so it is enough that the table lists it
        // as a source; which plate it maps to is not asked.
        accept = sameType || (HasRow(AlternativeDeviceTypeList, source.DeviceType, goal.DeviceType) &&
                              HasRow(AlternativeBasePlateList, current->BasePlateName, std::nullopt));
        if (accept && target->project != CurrentProject && HoldsPicture(*current))
            accept = false;
        return {accept, false};
    }
    // Reached after the device check, so a project whose type rules out the drop is not opened
    // under the cursor.
    if (!onElement)
        return {false, true};
    const BasePlateRecord* goalPlate = PlateAt(goal, target->basePlate);
    const SegmentRecord* goalSegment =
        goalPlate != nullptr ? SegmentAt(*goalPlate, target->segment) : nullptr;
    if (goalSegment == nullptr || !goalSegment->ElementName.empty())
        return {};
    const bool sameKind = goalPlate->BasePlateName == current->BasePlateName;
    // Between projects of the same type the plate names must agree. The table of alternatives
    // counts only when the types differ, and then it must hold the exact pair of source and target
    // plate.
    accept = sameKind || (!sameType &&
                          HasRow(AlternativeBasePlateList, current->BasePlateName, goalPlate->BasePlateName));
    if (accept && target->project != CurrentProject) {
        const SegmentRecord* element = SegmentAt(*current, CurrentSegment);
        accept = element != nullptr && !HoldsPicture(*element);
    }
    return {accept, false};
}

// Adds the same offset to all positions, so distances within the element are unchanged. The caller
// works out dx and dy from the two segments' corners, as DropDraggedElement does.
void OffsetElement(SegmentRecord& segment, int32_t dx, int32_t dy) {
    Shift(segment, dx, dy);
    segment.VisibleLeft += dx;
    segment.VisibleTop += dy;
    segment.VisibleRight += dx;
    segment.VisibleBottom += dy;
    for (LabelRecord& label : segment.Labels) {
        ShiftAll(label.TagPositions, dx, dy);
        if (label.HasMarkings != FlagFalse)
            ShiftAll(label.Markings, dx, dy);
        if (label.HasRadialMarkings != FlagFalse) {
            // A radial marking is moved field by field because its centre, its inner and outer
            // squares and its end points lie outside the four edges that Shift handles.
            for (RadialMarkingRecord& radial : label.RadialMarkings) {
                radial.CenterX += dx;
                radial.CenterY += dy;
                radial.InnerLeft += dx;
                radial.InnerTop += dy;
                radial.InnerRight += dx;
                radial.InnerBottom += dy;
                radial.OuterLeft += dx;
                radial.OuterTop += dy;
                radial.OuterRight += dx;
                radial.OuterBottom += dy;
                radial.StartX += dx;
                radial.StartY += dy;
                radial.EndX += dx;
                radial.EndY += dy;
            }
        }
        if (label.HasShapes != FlagFalse)
            ShiftAll(label.Shapes, dx, dy);
        if (label.HasSeparators != FlagFalse)
            ShiftAll(label.Separators, dx, dy);
        if (label.HasDrillings != FlagFalse)
            ShiftAll(label.Drillings, dx, dy);
    }
}

} // namespace Explorer
