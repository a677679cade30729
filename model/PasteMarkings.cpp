/*
 * Writes the copied markings into the selected tags as one undoable step. PasteDataLinear makes
 * the checks, records the undo state and then chooses between two workers. Both workers run over
 * the selection through ScanPasteTargets, which hands them the target, the index of the copy and
 * the fit flag of the segment being scanned.
 */
#include "model/PasteMarkings.h"

#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/MarkingFit.h"
#include "model/PasteOutcome.h"
#include "model/PasteScan.h"
#include "model/PasteSelection.h"
#include "model/ProjectClear.h"
#include "model/ProjectState.h"
#include "model/RecordGeometry.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"

#include <algorithm>

namespace project {

void PasteDataLinear(Flag repeatCopy) {
    // PasteSelectionHolds stands last because it may lengthen the label; an empty clipboard or a
    // foreign device class is turned away before that can happen.
    if (MarkingsCopy.Count < 1 ||
        !Common::CheckSameDeviceClass(MarkingsCopy.DeviceType, CurrentProjectRecord().DeviceType) ||
        !PasteSelectionHolds(MarkingsCopy.Count, true))
        return;
    UndoRedo::SaveUndoState("mnuUndoPaste");
    const MarkModifiedOnExit modified;
    const auto& label = CurrentLabelRecord();
    const auto& current = label.Markings.at(static_cast<size_t>(CurrentMarking));
    // Only the current marking is measured, and its size decides for the whole selection. Strips
    // are fitted even when the sizes are equal.
    if (SizeOf(current) != MarkingSize{MarkingsCopy.Width, MarkingsCopy.Height} ||
        label.LabelType == "Strip") {
        if (PasteMarkingToFit(repeatCopy) == FlagFalse)
            Messages::ShowMessage("msg080");
    } else {
        PasteMarkingUnchanged(repeatCopy);
    }
}

Flag PasteMarkingToFit(Flag repeatCopy) {
    bool done = true;
    // Declared outside the scan, so each fit receives the value the previous one left.
    std::string lastFont;
    ScanPasteTargets<MarkingRecord>(MarkingsCopy.Count, repeatCopy,
                                    [&](MarkingRecord& target, int32_t j, bool& elementFits) {
                                        const auto copy = static_cast<size_t>(j);
                                        // An empty copy counts as success and leaves elementFits
                                        // as it is.
                                        if (MarkingsCopy.Filled.at(copy) == FlagFalse) {
                                            if (target.Filled != FlagFalse)
                                                RemoveText(target);
                                            return true;
                                        }
                                        switch (FitMarking(target, MarkingsCopy.Formats.at(copy),
                                                           MarkingsCopy.Lines.at(copy), lastFont)) {
                                        case FitResult::Written:
                                            elementFits = elementFits && target.Matching != FlagFalse;
                                            return true;
                                        // The failure is remembered but the scan goes on, so the
                                        // remaining targets are still written and msg080 appears
                                        // once, after the scan.
                                        case FitResult::TooManyLines:
                                            done = false;
                                            return true;
                                        // A font failure ends the scan at once; targets written
                                        // earlier keep their new text.
                                        case FitResult::FontFailed:
                                            break;
                                        }
                                        done = false;
                                        return false;
                                    });
    return ToFlag(done);
}

void PasteMarkingUnchanged(Flag repeatCopy) {
    PasteCopiesUnchanged<MarkingRecord>(MarkingsCopy, repeatCopy);
}

} // namespace project
