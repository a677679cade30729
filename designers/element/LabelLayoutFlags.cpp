/*
 * Answers whether labels of the design element carry a stored layout and deletes those layouts
 * before changed sizes are stored. The functions share one record, the first segment of the first
 * base plate of the current project, and the single-label ones pick their label by CurrentLabel.
 * LayoutMayGo joins the query, the question and the single reset. ResetLabelLayouts clears the
 * flags in memory as it goes, while ResetSelectedLabelLayout works on the user file alone.
 */
#include "designers/element/LabelLayoutFlags.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLayouts.h"
#include "model/ProjectState.h"
#include "platform/db/DbSavepoint.h"
#include "shell/Messages.h"

#include <algorithm>

namespace TagDesigning {

namespace {

SegmentRecord& DesignSegment() {
    return CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
}

} // namespace

bool HasAnyLabelLayout(bool skip) {
    if (skip)
        return false;
    const auto& labels = DesignSegment().Labels;
    return std::any_of(labels.begin(), labels.end(),
                       [](const LabelRecord& label) { return IsSet(label.HasLayout); });
}

bool HasLabelLayout(bool skip) {
    if (skip)
        return false;
    return IsSet(DesignSegment().Labels.at(static_cast<size_t>(CurrentLabel)).HasLayout);
}

void ResetLabelLayouts() {
    SegmentRecord& segment = DesignSegment();
    // The labels of the element as its strip store selects them: the part after the first backslash.
    const int32_t stored = CatalogueValues::UserStripSections(segment.ElementName, true);
    // A negative count becomes 0 and a count above the labels held is cut: with 7 stored and 5
    // held the loop ends at index 4.
    const size_t count = std::min(static_cast<size_t>(std::max(stored, 0)), segment.Labels.size());
    for (size_t i = 0; i < count; ++i) {
        LabelRecord& label = segment.Labels[i];
        if (!IsSet(label.HasLayout))
            continue;
        Database::DeleteLabelComponents(label.LabelName);
        label.HasLayout = FlagFalse;
    }
}

bool ResetSelectedLabelLayout() {
    const LabelRecord& label = DesignSegment().Labels.at(static_cast<size_t>(CurrentLabel));
    // Each early return below leaves before Commit, so the deletions already made do not stay
    // without the later steps.
    Db::Transaction transaction(conUser);
    if (!Database::DeleteLabelComponents(label.LabelName))
        return false;
    if (IsSet(label.HasDrillings) && !Database::DeleteDrillings(label.LabelName))
        return false;
    // Any other label type gives nullptr and keeps its stored type.
    const char* plainType = label.LabelType == "Container"          ? "Tag"
                            : label.LabelType == "EndlessContainer" ? "Endless"
                                                                    : nullptr;
    if (plainType != nullptr && !Database::UpdateUserLabelType(label.LabelName, plainType))
        return false;
    transaction.Commit();
    return true;
}

bool LayoutMayGo(bool skip, bool geometryChanged) {
    if (!geometryChanged || !HasLabelLayout(skip))
        return true;
    return Messages::ShowWarning("msg120", Messages::MbDefaultButton2) && ResetSelectedLabelLayout();
}

} // namespace TagDesigning
