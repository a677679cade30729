/*
 * Pastes the copied strip into a label, after creating the project, base plate or element that is
 * asked for. PrepareTarget does the creating and refusing and leaves CurrentSegment and
 * CurrentLabel on the receiving label; PasteStripCopy then replaces the contents of that label.
 * PasteStrip joins the two and refreshes the element node and the view afterwards. The undo state
 * and the modified mark are set along the way, at the point where each path starts to change the
 * project.
 */
#include "model/PasteStrips.h"

#include "data/CheckedMath.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/PasteCompatibility.h"
#include "model/PasteOutcome.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/RecordGeometry.h"
#include "model/UndoRedo.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <optional>

namespace project {

namespace {

const TagPosition& FirstTag(const LabelRecord& label) {
    if (label.TagPositions.empty())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: strip without tags");
    return label.TagPositions.front();
}

// Checked for the current label before the undo step, and again in PasteStripCopy, which also
// serves labels of newly placed elements.
bool SameTagCount(const LabelRecord& label) {
    if (label.TagPositions.size() == StripCopy.Label.TagPositions.size())
        return true;
    Messages::ShowMessage("msg059");
    return false;
}

// The strip onto the current label: same tag size and count, and OK on the separator warning.
bool CurrentLabelTakesStrip() {
    const LabelRecord& label = LabelAt(CurrentSegment, CurrentLabel);
    if (!Common::CheckSameTagSize(FirstTag(label)) || !SameTagCount(label))
        return false;
    // The question comes after the size and count checks, so nobody is asked to confirm a paste
    // that would be refused anyway.
    return label.HasSeparators == FlagFalse || Messages::ShowWarning("msg060", Messages::MbDefaultButton2);
}

// The steps up to the label that receives the strip; false when the paste is refused or stops.
bool PrepareTarget(Flag asNewProject, Flag asNewBasePlate, Flag asNewElement,
                   std::optional<MarkModifiedOnExit>& modified) {
    if (asNewProject != FlagFalse) {
        // The copied device type must be in force before AddProject runs. A project made this way
        // skips the device class check below.
        Common::SetDeviceType(StripCopy.DeviceType);
        AddProject(true);
    } else if (!Common::CheckSameDeviceClass(StripCopy.DeviceType, CurrentProjectRecord().DeviceType)) {
        return false;
    }
    if (asNewBasePlate != FlagFalse) {
        if (!AddNamedBasePlate(StripCopy.BasePlateName))
            return false;
        modified.emplace();
        // AddBasePlate leaves no segment current (-1), so the first one is chosen for the strip.
        CurrentSegment = 0;
    } else if (!Common::CheckSameBasePlate(StripCopy.BasePlateName, CurrentBasePlateRecord().BasePlateName)) {
        return false;
    }
    if (asNewElement == FlagFalse) {
        if (!CurrentLabelTakesStrip())
            return false;
        UndoRedo::SaveUndoState("mnuUndoPasteStripe");
        modified.emplace();
        return true;
    }
    // With a new base plate AddBasePlate has already dealt with the undo state; saving again would
    // split one paste into two steps.
    if (asNewBasePlate == FlagFalse) {
        UndoRedo::SaveUndoState("mnuUndoPasteStripe");
        modified.emplace();
    }
    if (!AddElement(StripCopy.ElementName, StripCopy.FixtureID, StripCopy.UserDefined,
                    StripCopy.ManufacturerName, FlagFalse, FlagTrue))
        return false;
    // Emplacing over an existing guard destroys it, which marks its project right away, and starts
    // a new one for the project that is current now.
    modified.emplace();
    CurrentLabel = 0;
    return true;
}

} // namespace

void PasteStrip(Flag asNewProject, Flag asNewBasePlate, Flag asNewElement) {
    Neighbours().ClearHighlighting(true);
    // Declared outside the guarded body, so it outlives that body and marks the project when
    // PasteStrip returns.
    std::optional<MarkModifiedOnExit> modified;
    Messages::Guard("Project.PasteStrip", [&] {
        if (!PrepareTarget(asNewProject, asNewBasePlate, asNewElement, modified) ||
            !PasteStripCopy(CurrentSegment, CurrentLabel))
            return;
        Neighbours().UpdateElementNodes(CurrentProject, CurrentBasePlate, CurrentSegment,
                                        IsStripCopyMatching());
        if (asNewBasePlate != FlagFalse)
            InitViews();
        else
            Neighbours().RefreshView();
        Neighbours().EnableMenuItems();
        Neighbours().ProcessEvents();
    });
}

bool PasteStripCopy(int32_t segmentIndex, int32_t labelIndex) {
    LabelRecord& label = LabelAt(segmentIndex, labelIndex);
    const LabelRecord& copy = StripCopy.Label;
    // Nothing has been written yet, so a refused label keeps its contents.
    if (!SameTagCount(label))
        return false;
    int32_t dx = 0;
    int32_t dy = 0;
    // In the same segment and label position the copy keeps its coordinates. Elsewhere it moves by
    // the distance between the first tags: from Left 3000 to Left 5000 gives dx 2000.
    if (segmentIndex != StripCopy.Slot || labelIndex != StripCopy.LabelIndex) {
        dx = CheckedMath::Sub(FirstTag(label).Left, FirstTag(copy).Left);
        dy = CheckedMath::Sub(FirstTag(label).Top, FirstTag(copy).Top);
    }
    label.HasLayout = copy.HasLayout;
    label.HasMarkings = copy.HasMarkings;
    label.HasSeparators = copy.HasSeparators;
    label.HasShapes = FlagFalse;
    // Cleared even when the copy has no markings or separators, so that the lists agree with the
    // flags just set.
    label.Markings.clear();
    label.Shapes.clear();
    label.Separators.clear();
    if (label.HasMarkings != FlagFalse) {
        label.Markings = copy.Markings;
        for (auto& marking : label.Markings)
            MoveRectangle(marking, dx, dy);
        // Pictures are moved while the markings still carry them; MapPictures may take some off.
        MovePictures(label, dx, dy);
        MapPictures(StripCopy.Pictures, label);
    }
    if (label.HasSeparators != FlagFalse) {
        label.Separators = copy.Separators;
        for (auto& separator : label.Separators)
            MoveRectangle(separator, dx, dy);
    }
    return true;
}

} // namespace project
