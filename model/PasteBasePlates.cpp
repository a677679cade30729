/*
 * Puts the copied base plate or element into the current project or a newly added one.
 * PasteBasePlate and PasteSegment choose the destination, check the device type and then call
 * PasteBasePlateCopy or PasteSegmentCopy, which write the records; tree nodes and views follow
 * after that. The steps are linked by the current indices: adding a project or plate moves them,
 * and the writing step and node updates work on whatever they then name.
 */
#include "model/PasteBasePlates.h"

#include "data/CheckedMath.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/PasteCompatibility.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/RecordGeometry.h"
#include "model/UndoRedo.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace project {

namespace {

void ClearSegmentSelection() {
    if (SelectedSegmentCount > 0)
        Neighbours().ClearHighlighting(true);
}

// A displacement on the base plate. The default of zero leaves everything in place, which
// PasteSegmentCopy uses when the element returns to the slot number it was copied from.
struct Offset {
    int32_t dx = 0;
    int32_t dy = 0;
    void Move(int32_t& x, int32_t& y) const {
        x = CheckedMath::Add(x, dx);
        y = CheckedMath::Add(y, dy);
    }
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide.
    template <class Rectangle> void MoveRectangle(Rectangle& r) const { project::MoveRectangle(r, dx, dy); }
};

// All components carry their own plate coordinates, so each has to be shifted along with the
// segment; a coordinate left out here would stay at the old slot. Radial markings are moved point
// by point, as they have a centre, inner and outer bounds, and start and end points.
void MoveLabel(LabelRecord& label, const Offset& offset) {
    for (auto& tag : label.TagPositions)
        offset.MoveRectangle(tag);
    for (auto& marking : label.Markings)
        offset.MoveRectangle(marking);
    project::MovePictures(label, offset.dx, offset.dy);
    for (auto& marking : label.RadialMarkings) {
        offset.Move(marking.CenterX, marking.CenterY);
        offset.Move(marking.InnerLeft, marking.InnerTop);
        offset.Move(marking.InnerRight, marking.InnerBottom);
        offset.Move(marking.OuterLeft, marking.OuterTop);
        offset.Move(marking.OuterRight, marking.OuterBottom);
        offset.Move(marking.StartX, marking.StartY);
        offset.Move(marking.EndX, marking.EndY);
    }
    for (auto& shape : label.Shapes)
        offset.MoveRectangle(shape);
    for (auto& separator : label.Separators)
        offset.MoveRectangle(separator);
    for (auto& drilling : label.Drillings)
        offset.MoveRectangle(drilling);
}

// Adds the base plate the copy names, making its first slot current; false when none was added.
bool AddBasePlateForPaste(const std::string& basePlateName) {
    if (!AddNamedBasePlate(basePlateName))
        return false;
    // PasteSegment writes the element into CurrentSegment, so this makes the first slot its
    // target.
    CurrentSegment = 0;
    return true;
}

} // namespace

void PasteBasePlate(Flag asNewProject) {
    ClearSegmentSelection();
    if (asNewProject != FlagFalse) {
        // The device type has to be set before AddProject for the new project to be of the copy's
        // type.
        Common::SetDeviceType(BasePlateCopy.DeviceType);
        AddProject(true);
    } else {
        if (!Common::CheckPlateDeviceType()) {
            Messages::ShowMessage("msg022");
            return;
        }
        // Taken only after the check, so a refused paste adds no undo step.
        UndoRedo::SaveUndoState("mnuUndoAddBasePlate");
    }
    PasteBasePlateCopy();
    Neighbours().AddBasePlateNode(true);
    const auto& segments = CurrentBasePlateRecord().Segments;
    // Slots without an element get no node.
    for (size_t s = 0; s < segments.size(); ++s) {
        if (!segments[s].ElementName.empty())
            Neighbours().AddElementNode(static_cast<int32_t>(s));
    }
    InitViews();
    Neighbours().EnableMenuItems();
    CurrentProjectRecord().Modified = FlagTrue;
}

std::string PastedBasePlateCaption(const std::string& copied, int32_t number) {
    std::string word;
    Captions.Lookup("mnuBasePlates", word);
    std::string caption = word + " " + std::to_string(number);
    // With the word "Plate" and number 5, "Front" becomes "Plate 5 (Front)" and "Plate 2" becomes
    // "Plate 5". This keeps brackets from nesting when a pasted plate is copied again.
    if (!copied.starts_with(word))
        caption += " (" + copied + ")";
    return caption;
}

void PasteBasePlateCopy() {
    Messages::Guard("Project.PasteBasePlateCopy", [] {
        auto& project = CurrentProjectRecord();
        // A copy of the record, so that mapping its pictures leaves BasePlateCopy ready for
        // further pastes.
        BasePlateRecord plate = BasePlateCopy.BasePlate;
        for (auto& segment : plate.Segments) {
            for (auto& label : segment.Labels)
                MapPictures(BasePlateCopy.Pictures, label);
        }
        // LastBasePlate is still the old zero-based index here: 2 means the new plate gets index 3
        // and number 4.
        plate.Caption = PastedBasePlateCaption(BasePlateCopy.BasePlate.Caption, project.LastBasePlate + 2);
        project.BasePlates.push_back(std::move(plate));
        project.LastBasePlate = static_cast<int32_t>(project.BasePlates.size()) - 1;
        CurrentBasePlate = project.LastBasePlate;
        // The old indices belong to the previously current plate and would point at unrelated
        // parts of the new one.
        CurrentSegment = -1;
        CurrentLabel = -1;
        CurrentTag = -1;
        CurrentMarking = -1;
    });
}

void PasteSegment(Flag asNewProject, Flag asNewBasePlate) {
    // Put back at the end, so that the next paste starts from the same base plate name.
    const std::string savedBasePlateName = SegmentCopy.BasePlateName;
    ClearSegmentSelection();
    bool pasted = true;
    if (asNewProject != FlagFalse) {
        // Read before AddProject, because DropUnfilledProject needs the number from before the
        // project was added.
        const int16_t number = ProjectNumber;
        Common::SetDeviceType(SegmentCopy.DeviceType);
        AddProject(true);
        pasted = AddBasePlateForPaste(SegmentCopy.BasePlateName);
        // Without a base plate there is nowhere to put the element, so the new project is dropped
        // again.
        if (!pasted)
            DropUnfilledProject(number);
    } else if (asNewBasePlate != FlagFalse) {
        if (!Common::CheckElementDeviceType(1)) {
            Messages::ShowMessage("msg022");
            return;
        }
        pasted = AddBasePlateForPaste(SegmentCopy.BasePlateName);
    } else {
        if (!Common::CheckElementDeviceType(0)) {
            Messages::ShowMessage("msg025");
            return;
        }
        UndoRedo::SaveUndoState("mnuUndoPasteElement");
    }
    if (pasted) {
        PasteSegmentCopy(CurrentSegment);
        Neighbours().AddElementNode(CurrentSegment);
        if (asNewBasePlate != FlagFalse)
            InitViews();
        else
            Neighbours().RefreshView();
    }
    Neighbours().EnableMenuItems();
    Neighbours().ProcessEvents();
    SegmentCopy.BasePlateName = savedBasePlateName;
    if (pasted)
        CurrentProjectRecord().Modified = FlagTrue;
}

void PasteSegmentCopy(int32_t slot) {
    Messages::Guard("Project.PasteSegmentCopy", [slot] {
        // A slot out of range, including -1, makes at() throw inside the guard instead of writing
        // outside the plate.
        auto& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(slot));
        const SegmentRecord& copy = SegmentCopy.Segment;
        Offset offset;
        // Moves the copy's corner onto the slot's: from Left 1000 to Left 4000 gives dx 3000.
        if (slot != SegmentCopy.Slot)
            offset = {CheckedMath::Sub(segment.Left, copy.Left), CheckedMath::Sub(segment.Top, copy.Top)};
        SegmentRecord pasted = copy;
        offset.MoveRectangle(pasted);
        offset.Move(pasted.VisibleLeft, pasted.VisibleTop);
        offset.Move(pasted.VisibleRight, pasted.VisibleBottom);
        for (auto& label : pasted.Labels) {
            MoveLabel(label, offset);
            MapPictures(SegmentCopy.Pictures, label);
        }
        // Assigned only when moving and picture mapping are done, so an exception before this
        // leaves the slot's content untouched.
        segment = std::move(pasted);
        // The indices referred to the replaced content; the slot itself stays current.
        if (slot == CurrentSegment) {
            CurrentLabel = -1;
            CurrentTag = -1;
            CurrentMarking = -1;
        }
    });
}

} // namespace project
