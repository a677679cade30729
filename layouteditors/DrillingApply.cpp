// The drillings editor's Apply: the drillings and the frame radius into the user file in one
// transaction, then into the labels of the design element of the same name, and the design redrawn.
// The design element changes only once the transaction has committed, so a refused step leaves the
// file and the memory alike.

#include "layouteditors/DrillingEditor.h"

#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLayouts.h"
#include "model/ContainerLabels.h"
#include "model/ProjectState.h"
#include "platform/db/DbSavepoint.h"
#include "platform/pump/Pump.h"
#include "shell/Messages.h"
#include "view/Win32ApiLayouts.h"

#include <exception>

namespace LayoutEditors {

namespace {

// Reaches the labels in the first segment of the first base plate only. Every one that shares the
// name gets the change, so duplicates stay alike; without a match nothing happens.
template <class Change> void ForEachLabelNamed(const std::string& name, Change&& change) {
    for (LabelRecord& label : CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels)
        if (label.LabelName == name)
            change(label);
}

} // namespace

// Stops with false at the first database step that fails, which leaves the transaction's scope
// before Commit and before any label is touched.
bool DrillingEditor::Apply() {
    LabelRecord& label = CurrentLabelRecord();
    const std::string name = layout.LabelName;
    // The label keeps ten times the layout's value: a FrameRadius of 150 matches a Radius of 1500
    // and needs no update.
    const bool radiusChanged =
        static_cast<double>(layout.FrameRadius) * 10 != static_cast<double>(label.Radius);
    const int32_t radius = CheckedMath::Round(layout.FrameRadius);
    const bool hasDrillings = layout.HasDrillings != FlagFalse;
    bool keepsLayout = hasDrillings;
    try {
        Db::Transaction transaction(conUser);
        // The old rows go first in either case. With drillings, InsertDrillings then writes the
        // complete new set; without them this delete is already the whole change to the drillings.
        if (!Database::DeleteDrillings(name))
            return false;
        if (radiusChanged && !Database::UpdateUserLabelFrameRadius(name, radius))
            return false;
        if (hasDrillings) {
            // Only a Tag is turned into a Container here; an element of another type keeps its
            // type.
            if (label.LabelType == "Tag" && !Database::UpdateUserLabelType(name, "Container"))
                return false;
            if (!Database::InsertDrillings(layout))
                return false;
        } else {
            // Tells a count that could not be read from a real 0, which could otherwise turn a
            // Container with markings back into a Tag.
            bool failed = false;
            const int32_t markingCount = CatalogueValues::UserLabelMarkings(name, &failed);
            if (failed)
                return false;
            // Without drillings the element stays a container as long as the file still has
            // markings for it or the design shows shapes or separators.
            keepsLayout =
                markingCount > 0 || label.HasShapes != FlagFalse || label.HasSeparators != FlagFalse;
            if (label.LabelType == "Container" && !keepsLayout && !Database::UpdateUserLabelType(name, "Tag"))
                return false;
        }
        // No step below returns false any more, so once the file is written the labels follow.
        transaction.Commit();
    } catch (const std::exception& error) {
        Messages::ShowErrFunction("frmDrillings.cmdApply_Click", 0, error.what());
        return false;
    }
    if (radiusChanged)
        label.Radius = CheckedMath::Round(static_cast<double>(layout.FrameRadius) * 10);
    // Drops the old records in both cases; StoreDrillingsInLabel sets the flag again when there
    // are new ones.
    RemoveLabelDrillings();
    if (hasDrillings) {
        TagDesigning::SetContainerLabel(name);
        StoreDrillingsInLabel();
    } else if (!keepsLayout) {
        TagDesigning::ResetContainerLabel(name);
    }
    Pump::DoEvents(Pump::Purpose::Redraw);
    Win32Api::ShowDesignBasePlate();
    return true;
}

void DrillingEditor::StoreDrillingsInLabel() {
    ForEachLabelNamed(layout.LabelName, [this](LabelRecord& label) {
        const size_t tagCount = label.TagPositions.size();
        // One record for each drilling on each tag, grouped by drilling. With 2 drillings and 3
        // tags there are 6 records, and drilling 1 on tag 2 lies at 1 * 3 + 2 = 5.
        label.Drillings.assign(layout.Drillings.size() * tagCount, {});
        for (size_t d = 0; d < layout.Drillings.size(); ++d) {
            const LayoutComponent& c = layout.Drillings[d];
            for (size_t t = 0; t < tagCount; ++t) {
                const TagPosition& tag = label.TagPositions[t];
                DrillingRecord& r = label.Drillings[d * tagCount + t];
                // Drilling coordinates count from the tag's corner and are scaled by 10 to the
                // label's unit: Left 300 on a tag at 5000 gives 5000 + 3000 = 8000.
                r.Left = CheckedMath::Add(tag.Left, CheckedMath::Mul(c.Left, 10));
                r.Top = CheckedMath::Add(tag.Top, CheckedMath::Mul(c.Top, 10));
                r.Right = CheckedMath::Add(tag.Left, CheckedMath::Mul(c.Right, 10));
                r.Bottom = CheckedMath::Add(tag.Top, CheckedMath::Mul(c.Bottom, 10));
                r.FrameType = c.FrameType;
            }
        }
        label.HasDrillings = FlagTrue;
    });
}

void DrillingEditor::RemoveLabelDrillings() {
    ForEachLabelNamed(layout.LabelName, [](LabelRecord& label) {
        label.HasDrillings = FlagFalse;
        label.Drillings.clear();
    });
}

} // namespace LayoutEditors
