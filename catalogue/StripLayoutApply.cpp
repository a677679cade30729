/*
 * Turns the runs of a strip editor into separators and markings on the current segment's labels.
 * Each layout picks the labels in scope, erases their former stripe and rebuilds it, either
 * divided by separators or with one marking per tag. In an open project Apply changes the records
 * under an undo step of its own; in a designer, and for a save, the same layout runs inside the
 * transaction frame, between the change of the old rows and the insertion of the new ones.
 */
#include "catalogue/StripLayoutApply.h"

#include "catalogue/SaveAsUserElement.h"
#include "catalogue/SegmentRestorer.h"
#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLayouts.h"
#include "model/LabelComponents.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <optional>

namespace StripLayout {

namespace {

constexpr char UndoCaption[] = "mnuUndoEditStripe";

// The layout of the records, reported under the location; false when it failed part way.
bool LayOutReported(std::string_view location, const StripEdit& edit, bool all) {
    return Messages::Guard(location, [&] { LayOut(edit, all); });
}

} // namespace

std::vector<std::size_t> LabelsInScope(const SegmentRecord& segment, int32_t currentLabel,
                                       const std::string& stripeLabelName, bool all) {
    std::vector<std::size_t> scope;
    for (std::size_t i = 0; i < segment.Labels.size(); ++i) {
        // The index is compared as a signed number, so a negative currentLabel matches no label
        // and leaves the scope empty unless all is set.
        const bool inScope = all || static_cast<int32_t>(i) == currentLabel;
        if (inScope && segment.Labels[i].LabelName == stripeLabelName)
            scope.push_back(i);
    }
    return scope;
}

void EraseStripe(SegmentRecord& segment, const std::vector<std::size_t>& scope) {
    for (const std::size_t i : scope) {
        LabelRecord& label = segment.Labels[i];
        label.HasMarkings = FlagFalse;
        label.HasSeparators = FlagFalse;
        label.Markings.clear();
        label.Separators.clear();
    }
}

void AddSeparators(SegmentRecord& segment, const std::vector<std::size_t>& scope, const Runs& runs) {
    using CheckedMath::Add;
    using CheckedMath::Sub;
    for (const std::size_t i : scope) {
        LabelRecord& label = segment.Labels[i];
        // at throws for a label without tag positions. EraseStripe has by then cleared every label
        // in scope, so the caller has to restore the segment after a failed layout.
        const TagPosition& tag = label.TagPositions.at(0);
        const bool alongX = label.Orientation == 1;
        std::vector<SeparatorRecord> separators;
        separators.reserve(static_cast<std::size_t>(runs.labelCount));
        // p is the running edge. With runs of 2 x 12000 and 1 x 5000, a strip along x from Left
        // 1000 gets separators at 13000, 25000 and 30000; any other orientation counts down from
        // Bottom, so 40000 gives 28000, 16000 and 11000.
        int32_t p = alongX ? tag.Left : tag.Bottom;
        for (const Run& run : runs.rows) {
            for (int32_t c = 0; c < run.count; ++c) {
                if (alongX) {
                    p = Add(p, run.width);
                    separators.push_back({p, tag.Top, p, tag.Bottom});
                } else {
                    p = Sub(p, run.width);
                    separators.push_back({tag.Left, p, tag.Right, p});
                }
            }
        }
        // Moved in only when complete, so that an exception in the loops leaves no half-built list
        // on the label.
        label.Separators = std::move(separators);
        label.HasSeparators = FlagTrue;
    }
}

void AddMarkings(int32_t segmentIndex, const std::vector<std::size_t>& scope) {
    // segmentIndex has to be the current segment's: the flags are read and set through
    // CurrentSegmentRecord, while AddStripMarkings is given the index.
    const Flag userElement = CurrentSegmentRecord().UserDefined;
    for (const std::size_t i : scope) {
        LabelRecord& label = CurrentSegmentRecord().Labels[i];
        // Depends on AddSeparators having run first; a label without separators gets no strip
        // markings here.
        if (IsSet(label.HasSeparators))
            label.HasMarkings =
                ToFlag(project::AddStripMarkings(segmentIndex, static_cast<int32_t>(i), userElement));
    }
}

void AddTagMarkings(SegmentRecord& segment, const std::vector<std::size_t>& scope, int32_t margin) {
    using CheckedMath::Add;
    using CheckedMath::Sub;
    for (const std::size_t i : scope) {
        LabelRecord& label = segment.Labels[i];
        std::vector<MarkingRecord> markings;
        markings.reserve(label.TagPositions.size());
        for (const TagPosition& tag : label.TagPositions) {
            MarkingRecord marking;
            marking.Picture.PictureIndex = -1;
            // With a margin of 1000, a tag from 0 to 10000 across and 0 to 6000 down gets a
            // marking from 1000 to 9000 and from 1000 to 5000.
            marking.Left = Add(tag.Left, margin);
            marking.Top = Add(tag.Top, margin);
            marking.Right = Sub(tag.Right, margin);
            marking.Bottom = Sub(tag.Bottom, margin);
            markings.push_back(marking);
        }
        label.Markings = std::move(markings);
        label.HasMarkings = FlagTrue;
    }
}

void LayOut(const StripEdit& edit, bool all) {
    SegmentRecord& segment = CurrentSegmentRecord();
    const std::vector<std::size_t> scope = LabelsInScope(segment, CurrentLabel, edit.stripeLabelName, all);
    // Erased in both cases, so that a strip changed from divided to one marking per tag keeps no
    // former separators.
    EraseStripe(segment, scope);
    const bool divided = edit.runs.labelCount >= 1;
    if (divided) {
        AddSeparators(segment, scope, edit.runs);
        AddMarkings(CurrentSegment, scope);
    } else {
        AddTagMarkings(segment, scope, edit.margin);
    }
    // Written on the current label alone, also when the scope holds further labels.
    CurrentLabelRecord().HasLayout = ToFlag(divided);
}

bool Apply(const StripEdit& edit) {
    constexpr std::string_view location = "frmStripLayout.cmdApply";
    // A copy, because edit is const here while the restorer needs a name it can write back to.
    std::string stripeLabelName = edit.stripeLabelName;
    if (!DesignerOpen) {
        // The restorer copies the segment before the layout touches it; once told of the undo
        // step, it also discards that step when the layout fails.
        Catalogue::SegmentRestorer restorer(stripeLabelName, UndoCaption);
        UndoRedo::SaveUndoState(UndoCaption);
        restorer.UndoRecorded();
        if (!LayOutReported(location, edit, false)) {
            restorer.Restore();
            return false;
        }
        Catalogue::ShowProjectChange();
        return true;
    }
    return Catalogue::StoreInDesigner(stripeLabelName, location, [&] {
        // The old rows go before new ones are inserted from the record the layout has just filled,
        // and the first false ends the chain and rolls back. With no runs the insertion is
        // skipped.
        return Database::DeleteLabelComponents(CurrentLabelRecord().LabelName) &&
               LayOutReported(location, edit, true) &&
               (edit.runs.labelCount < 1 || Database::InsertStripeComponents(CurrentLabelRecord()));
    });
}

SaveResult SaveLayout(StripEdit& edit, const std::string& name, Catalogue::SaveAsTarget target) {
    constexpr std::string_view location = "frmStripLayout.cmdSaveLayout";
    // edit is captured by reference and its stripeLabelName is the name the renaming changes, so
    // the layout looks for labels under the new name. With a copy taken beforehand it would search
    // for the former one.
    return Catalogue::SaveAsUserElement(edit.stripeLabelName, name, target, UndoCaption, location, [&] {
        return LayOutReported(location, edit, true) && Database::InsertStripeComponents(CurrentLabelRecord());
    });
}

bool OnDesignerBasePlate() {
    return CatalogueValues::IsDesignerBasePlate(CurrentBasePlateRecord().BasePlateName);
}

} // namespace StripLayout
