// The drops on the project tree: a base plate moved or copied within its project or into another,
// an element into a free segment; the records and their nodes change together.

#include "mainwindow/Explorer.h"

#include "mainwindow/ExplorerKeys.h"
#include "model/ModelNeighbours.h"
#include "model/PasteBasePlates.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"
#include "view/Highlighting.h"

#include <QTreeWidgetItem>

namespace Explorer {

void ProjectExplorer::CopyDraggedBasePlate() {
    ModelNeighbours::Current().ClearHighlighting(true);
    draggedBasePlate_ = CurrentBasePlateRecord();
}

void ProjectExplorer::CopyDraggedElement() {
    ModelNeighbours::Current().ClearHighlighting(true);
    draggedElement_ = CurrentSegmentRecord();
}

// Puts the buffered plate into the record, then makes the tree follow: the nodes behind the gap
// are re-keyed, the new node is added under the freed key, and the plate is expanded and selected.
// CurrentBasePlate is not adjusted here, so a caller working in the same project must allow for
// the shift itself.
void ProjectExplorer::InsertDraggedBasePlate(int32_t project, int32_t position) {
    ProjectRecord& record = Projects.at(static_cast<size_t>(project));
    auto& plates = record.BasePlates;
    // A position equal to the number of plates is valid and appends. The check stands before the
    // insert, so a bad position leaves records and nodes as they were.
    if (position < 0 || static_cast<size_t>(position) > plates.size())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    plates.insert(plates.begin() + position, draggedBasePlate_);
    record.LastBasePlate = static_cast<int32_t>(plates.size()) - 1;
    // Runs from the last plate down because a key must be free before a node takes it. With three
    // plates and position 1, plate 2 becomes 3, then 1 becomes 2, and key 1 is free for the new
    // node; counting upwards would overwrite the entry of a plate not yet moved.
    for (int32_t i = record.LastBasePlate; i > position; --i) {
        tree_.Rekey(BasePlateKey(project, i - 1), BasePlateKey(project, i));
        // The records have already shifted, so plates[i] is the plate whose nodes still carry i -
        // 1, and its segment count is the right one for them.
        for (size_t s = 0; s < plates[static_cast<size_t>(i)].Segments.size(); ++s)
            tree_.Rekey(SegmentKey(project, i - 1, static_cast<int32_t>(s)),
                        SegmentKey(project, i, static_cast<int32_t>(s)));
    }
    // Position 0 has no preceding plate to stand after, so that node goes in as the project's
    // first child.
    if (position > 0)
        AddPlateNode(project, position, BasePlateKey(project, position - 1), Relation::After);
    else
        AddPlateNode(project, position, ProjectKey(project), Relation::FirstChild);
    const std::string key = BasePlateKey(project, position);
    tree_.Node(key).setExpanded(true);
    tree_.SetSelected(key, true);
    record.Modified = FlagTrue;
}

// The node goes while the record is still in place, as RemoveBasePlateNode requires. LastBasePlate
// is an index, so it becomes -1 when the last plate is gone.
void ProjectExplorer::RemoveDraggedBasePlate(int32_t basePlate) {
    RemoveBasePlateNode(basePlate, false);
    ProjectRecord& record = CurrentProjectRecord();
    record.BasePlates.erase(record.BasePlates.begin() + basePlate);
    record.LastBasePlate = static_cast<int32_t>(record.BasePlates.size()) - 1;
    record.Modified = FlagTrue;
    LastOutputBasePlate = -1;
}

// Erases the project after its node. CurrentProject still holds the erased index when the erase is
// done, so the caller has to activate a project next, with its index lowered by one if it lay
// behind the erased one.
void ProjectExplorer::RemoveDraggedProject() {
    RemoveProjectNode(false);
    Projects.erase(Projects.begin() + CurrentProject);
    LastProject = static_cast<int16_t>(Projects.size() - 1);
}

void ProjectExplorer::DropDraggedElement(int32_t project, int32_t basePlate, int32_t segment) {
    SegmentRecord& target = Projects.at(static_cast<size_t>(project))
                                .BasePlates.at(static_cast<size_t>(basePlate))
                                .Segments.at(static_cast<size_t>(segment));
    // Always shifted: an alternative base plate may have its segment of the same index elsewhere.
    const int32_t dx = target.Left - draggedElement_.Left;
    // Both offsets must be taken before the assignment below overwrites the target's position.
    // With a target Left of 300 and a dragged Left of 100, dx is 200; the copied record arrives
    // with Left 100 and OffsetElement brings it back to 300.
    const int32_t dy = target.Top - draggedElement_.Top;
    target = draggedElement_;
    OffsetElement(target, dx, dy);
    ShowElement(project, basePlate, segment);
    SetElementNodeImage(project, basePlate, segment);
    tree_.SetSelected(SegmentKey(project, basePlate, segment), true);
    Projects[static_cast<size_t>(project)].Modified = FlagTrue;
}

// Empties the segment but keeps its record and rectangle, so the indices and keys of its
// neighbours stay valid. It works on the current segment and plate and therefore has to run before
// the drop's target is made current.
void ProjectExplorer::ClearDraggedElement() {
    SegmentRecord& segment = CurrentSegmentRecord();
    segment.ElementName.clear();
    segment.ManufacturerName.clear();
    segment.FixtureID = 0;
    segment.UserDefined = FlagFalse;
    segment.Labels.clear();
    RemoveElementNode(false);
    // The plate may have lost its only element that did not fit.
    ShowPlateLook(CurrentProject, CurrentBasePlate);
    CurrentProjectRecord().Modified = FlagTrue;
}

void ProjectExplorer::Drop(DragKind dragged, std::string_view draggedKey, std::string_view targetKey,
                           bool copy) {
    if (targetKey == draggedKey || !JudgeDrop(dragged, targetKey).accept)
        return;
    // An accepted verdict implies a decodable key, so the optional holds a value here.
    const NodeIndices target = *DecodeKey(targetKey);
    // A project node decodes to base plate -1 and puts the plate at the front; dropping on plate 2
    // gives position 3, directly behind it.
    if (dragged == DragKind::BasePlate)
        DropBasePlate(target.project, target.basePlate < 0 ? 0 : target.basePlate + 1, copy);
    else
        DropElement(target.project, target.basePlate, target.segment, copy);
}

void ProjectExplorer::DropBasePlate(int32_t targetProject, int32_t position, bool copy) {
    auto& neighbours = ModelNeighbours::Current();
    CopyDraggedBasePlate();
    // A copy is named as the menu's paste names it; a moved plate keeps its caption.
    if (copy)
        draggedBasePlate_.Caption = project::PastedBasePlateCaption(
            draggedBasePlate_.Caption, Projects.at(static_cast<size_t>(targetProject)).LastBasePlate + 2);
    if (targetProject == CurrentProject) {
        // Within one project a move saves two undo states, one ahead of the insertion and one
        // ahead of the removal; a copy saves just the first.
        UndoRedo::SaveUndoState("mnuUndoAddBasePlate");
        InsertDraggedBasePlate(targetProject, position);
        if (copy) {
            ActivateBasePlate(position);
        } else {
            UndoRedo::SaveUndoState("mnuUndoRemoveBasePlate");
            // The insertion may have shifted the original. Moving plate 1 to position 3 leaves the
            // original at 1, and removing it pulls the new plate down to 2. Moving plate 2 to
            // position 0 pushes the original to 3, and the new plate stays at 0.
            const bool behind = position > CurrentBasePlate;
            RemoveDraggedBasePlate(behind ? CurrentBasePlate : CurrentBasePlate + 1);
            ActivateBasePlate(behind ? position - 1 : position);
        }
    } else if (copy) {
        InsertDraggedBasePlate(targetProject, position);
        ActivateProject(targetProject, position);
    } else if (CurrentProjectRecord().LastBasePlate < 1) {
        // Moving away the project's last plate removes the whole project, so the user is asked
        // first; on a refusal neither records nor nodes change.
        if (Messages::ShowQuestion("msg020", Messages::MbDefaultButton2)) {
            InsertDraggedBasePlate(targetProject, position);
            const int32_t source = CurrentProject;
            RemoveDraggedProject();
            // Erasing the source lowers the index of projects behind it: from project 0 to project
            // 2, the target is project 1 afterwards.
            ActivateProject(targetProject > source ? targetProject - 1 : targetProject, position);
        }
    } else {
        InsertDraggedBasePlate(targetProject, position);
        RemoveDraggedBasePlate(CurrentBasePlate);
        ActivateProject(targetProject, position);
    }
    neighbours.RefreshView();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
}

// Fills the target from the buffer first and empties the source second. The source is found
// through the current indices, so the target plate or project is activated only after
// ClearDraggedElement.
void ProjectExplorer::DropElement(int32_t targetProject, int32_t targetPlate, int32_t targetSegment,
                                  bool copy) {
    auto& neighbours = ModelNeighbours::Current();
    CopyDraggedElement();
    if (targetProject == CurrentProject) {
        UndoRedo::SaveUndoState("mnuUndoPasteElement");
        DropDraggedElement(targetProject, targetPlate, targetSegment);
        if (!copy) {
            UndoRedo::SaveUndoState("mnuUndoRemoveElement");
            ClearDraggedElement();
        }
        if (targetPlate != CurrentBasePlate)
            ActivateBasePlate(targetPlate);
    } else {
        DropDraggedElement(targetProject, targetPlate, targetSegment);
        if (!copy)
            ClearDraggedElement();
        ActivateProject(targetProject, targetPlate);
    }
    // Set this late because ClearDraggedElement needs CurrentSegment to name the source segment,
    // and the highlight that follows needs it to name the target.
    CurrentSegment = targetSegment;
    Highlighting::SetSegmentHighlight();
    neighbours.RefreshView();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
}

} // namespace Explorer
