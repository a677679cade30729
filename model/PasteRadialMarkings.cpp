/*
 * Writes the copied radial markings into the selected ones as one undoable step.
 * PasteRadialMarking checks the clipboard, device class and selection, records the undo state and
 * picks the worker by comparing sizes. Both workers share the selection scan, which refreshes each
 * finished segment's element node with the fit flag the worker has gathered.
 */
#include "model/PasteRadialMarkings.h"

#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingFit.h"
#include "model/PasteOutcome.h"
#include "model/PasteScan.h"
#include "model/ProjectClear.h"
#include "model/ProjectState.h"
#include "model/RecordGeometry.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"

#include <algorithm>

namespace project {

void PasteRadialMarking(Flag repeatCopy) {
    if (RadialMarkingsCopy.Count < 1 ||
        !Common::CheckSameDeviceClass(RadialMarkingsCopy.DeviceType, CurrentProjectRecord().DeviceType))
        return;
    // Tested before the undo state is saved, so a refusal leaves no empty undo step. Five copies
    // need at least five selected tags, with or without repetition.
    if (SelectedTagCount < RadialMarkingsCopy.Count) {
        Messages::ShowMessage("msg077");
        return;
    }
    UndoRedo::SaveUndoState("mnuUndoPaste");
    const MarkModifiedOnExit modified;
    const auto& current = CurrentBasePlateRecord()
                              .Segments.at(static_cast<size_t>(CurrentSegment))
                              .Labels.at(static_cast<size_t>(CurrentLabel))
                              .RadialMarkings.at(static_cast<size_t>(CurrentMarking));
    // The current marking speaks for the whole selection; the other targets are not measured here.
    if (SizeOf(current) == MarkingSize{RadialMarkingsCopy.Width, RadialMarkingsCopy.Height})
        PasteRadialMarkingUnchanged(repeatCopy);
    else if (PasteRadialMarkingToFit(repeatCopy) == FlagFalse)
        Messages::ShowMessage("msg080");
}

Flag PasteRadialMarkingToFit(Flag repeatCopy) {
    bool done = true;
    std::string lastFont;
    ScanPasteTargets<RadialMarkingRecord>(
        RadialMarkingsCopy.Count, repeatCopy, [&](RadialMarkingRecord& target, int32_t j, bool& elementFits) {
            const auto copy = static_cast<size_t>(j);
            // Starts as a success so that an empty copy, which needs no fitting, does not make the
            // paste fail.
            FitResult result = FitResult::Written;
            if (RadialMarkingsCopy.Filled.at(copy) == FlagFalse) {
                if (target.Filled != FlagFalse)
                    RemoveRadialText(target);
            } else {
                result = FitRadialMarking(target, RadialMarkingsCopy.Formats.at(copy),
                                          RadialMarkingsCopy.Lines.at(copy), lastFont);
            }
            // Returning false stops the scan before the node of this segment is refreshed.
            if (result == FitResult::FontFailed) {
                done = false;
                return false;
            }
            // A target with too many lines spoils the overall result for good, yet the scan
            // continues. elementFits, in contrast, starts afresh with each segment.
            done = done && result == FitResult::Written;
            elementFits = elementFits && target.Matching != FlagFalse;
            return true;
        });
    return ToFlag(done);
}

void PasteRadialMarkingUnchanged(Flag repeatCopy) {
    // This concerns the working format; the copies are written with their own formats.
    Fonts::FixPlotterFont(WorkingRadialMarkingFormat.FontName);
    PasteCopiesUnchanged<RadialMarkingRecord>(RadialMarkingsCopy, repeatCopy);
}

} // namespace project
