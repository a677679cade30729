// Reading the menu state's inputs from the program's state.

#include "mainwindow/MenuState.h"

#include "data/DataState.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/clipboard/Clipboard.h"
#include "shell/ProgramGlobals.h"

namespace MainWindow {

namespace {

// The sign is tested before the cast, since -1 as a size_t would be a huge number. The pointer
// aims into the vector and holds only until that vector changes.
template <class T> const T* At(const std::vector<T>& items, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[static_cast<size_t>(index)]
                                                                   : nullptr;
}

} // namespace

// Collects one snapshot for ComputeMenuState. The walk down from project to label stops at the
// first index that leads to no record, so the flags and details below it keep the defaults of
// MenuInputs, and rules that test those flags leave their items as they were.
MenuInputs GatherMenuInputs() {
    MenuInputs in;
    in.designerOpen = DesignerOpen;
    in.lastProject = LastProject;
    if (const ProjectRecord* project = At(Projects, CurrentProject)) {
        in.hasProject = true;
        in.projectHasPictures = project->LastPicture != -1;
        if (const BasePlateRecord* plate = At(project->BasePlates, CurrentBasePlate)) {
            if (const SegmentRecord* segment = At(plate->Segments, CurrentSegment)) {
                in.hasSegment = true;
                // The empty name is the only sign of a free segment; ElementCommands offers New on
                // it and Copy on an occupied one.
                in.segmentFree = segment->ElementName.empty();
                if (const LabelRecord* label = At(segment->Labels, CurrentLabel)) {
                    in.hasLabel = true;
                    in.labelHasLayout = label->HasLayout != FlagFalse;
                    in.labelHasSeparators = label->HasSeparators != FlagFalse;
                }
            }
        }
    }
    in.deviceType = DeviceState.CurrentDeviceType;
    in.radialMarkingMode = RadialMarkingMode != FlagFalse;
    in.undoAvailable = UndoRedo::undoAvailable != FlagFalse;
    in.outputRunning = OutputRunning;
    in.redoAvailable = UndoRedo::redoAvailable != FlagFalse;
    // No separate flag is read for these copies: a non-empty name means that something was copied.
    in.basePlateCopied = !BasePlateCopy.BasePlate.BasePlateName.empty();
    in.elementCopied = !SegmentCopy.Segment.ElementName.empty();
    in.stripCopied = !StripCopy.Label.LabelName.empty();
    in.markingsCopied = MarkingsCopy.Count;
    in.radialMarkingsCopied = RadialMarkingsCopy.Count;
    in.allMarkingUpper = AllMarkingsCopy.MarkingUpper;
    in.allRadialUpper = AllMarkingsCopy.RadialUpper;
    // Current().view must be set before this runs, as it is dereferenced at once.
    ViewCalls& view = *Current().view;
    in.pictureCopied = view.PictureCopied();
    in.selection = view.CurrentSelectionKinds();
    in.selectedTagCount = SelectedTagCount;
    in.selectedSegmentCount = SelectedSegmentCount;
    in.highlightAllPlates = HighlightAllPlates != FlagFalse;
    in.deviceTypeCount = DeviceTypeList.size();
    in.updateServerReachable = UpdateServerReachable;
    in.clipboardHasText = Clipboard::Current().HasText();
    return in;
}

} // namespace MainWindow
