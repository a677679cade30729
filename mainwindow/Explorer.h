#pragma once
// The project explorer: the tree trvProjects in step with the open projects. Its root, one node per
// project, base plate and segment, keyed by their indices (ExplorerKeys.h); an element holding a
// marking that does not fit, and every base plate that holds one, are red with red pictures.
// SegmentRecord.Matching is the element's fit flag the tree keeps; MarkingRecord.Matching is the
// marking's.

#include "data/ProjectRecords.h"
#include "mainwindow/ExplorerDropRules.h"
#include "mainwindow/ExplorerTree.h"

#include <cstdint>
#include <functional>
#include <string>

class QTreeWidget;

namespace Explorer {

// The pictures of the nodes, by their index.
enum Picture : int {
    RootPicture = 1,
    FolderPicture = 2,
    RedFolderPicture = 3,
    OpenFolderPicture = 4,
    OpenRedFolderPicture = 5,
    FreeSegmentPicture = 6,
    ElementPicture = 7,
    RedElementPicture = 8,
};

// Every marking of the element fits: the straight ones of labels with markings, the radial ones of
// labels with radial markings.
bool IsElementBlank(const SegmentRecord& element);

class ProjectExplorer {
public:
    // showExplorer shows or hides the tree and the splitter and lays out the drawing area beside them.
    ProjectExplorer(QTreeWidget& tree, std::function<void(bool)> showExplorer);

    void AddRootNode();
    void ShowExplorer(bool show);
    // The nodes of project CurrentProject.
    void BuildTree(bool removeFirst, bool selectBasePlate);
    void AddProjectNode();
    void RenameProjectNode();
    // Before project CurrentProject leaves Projects: its node goes, the later projects are re-keyed.
    void RemoveProjectNode(bool selectFirst);
    void AddBasePlateNode(bool select);
    // After a base plate was inserted at CurrentBasePlate: the later plates re-keyed, its node added.
    void InsertBasePlateNode();
    // Before the plate leaves the current project.
    void RemoveBasePlateNode(int32_t basePlate, bool select);
    void AddElementNode(int32_t segment);
    void RemoveElementNode(bool select);
    void SetElementNodeImage(int32_t project, int32_t basePlate, int32_t segment);
    void UpdateElementNodes(int32_t project, int32_t basePlate, int32_t segment, bool fits);
    void UpdateElementNode(int32_t project, int32_t basePlate, int32_t segment);
    void SelectProjectNode(int32_t level);
    void SelectCurrentNode(int32_t segment);

    // Selection from the tree: the project and base plate, or the element, made current with the
    // selection, the view and the menu state following.
    void SelectBasePlate(int32_t project, int32_t basePlate);
    void SelectElement(int32_t project, int32_t basePlate, int32_t segment);
    // Another project current with its device and the base plate; another plate of the current one.
    void ActivateProject(int32_t project, int32_t basePlate);
    void ActivateBasePlate(int32_t basePlate);

    // The drop operations: records and nodes changed together, no message, no undo step.
    // The current base plate, or segment, into its drag buffer (the selection cleared first).
    void CopyDraggedBasePlate();
    void CopyDraggedElement();
    // The buffered base plate at position of the project, the later plates re-keyed.
    void InsertDraggedBasePlate(int32_t project, int32_t position);
    // The base plate of the current project, or the current project, gone with its node.
    void RemoveDraggedBasePlate(int32_t basePlate);
    void RemoveDraggedProject();
    // The buffered element into the segment, shifted by the offset between the two segments.
    void DropDraggedElement(int32_t project, int32_t basePlate, int32_t segment);
    // The current segment emptied; its plate's look follows the elements left on it.
    void ClearDraggedElement();

    // A drop of the current base plate or element on the node of targetKey: the undo steps, the
    // operations and the switch to the target that JudgeDrop accepted, copying with copy. Anything
    // that JudgeDrop refuses, and a drop on the dragged node itself, changes nothing.
    void Drop(DragKind dragged, std::string_view draggedKey, std::string_view targetKey, bool copy);

    KeyedTree& Tree() { return tree_; }
    const std::string& RootNodeText() const { return rootNodeText_; }
    const std::string& FreeSegmentText() const { return freeSegmentText_; }
    // The file name without folder and extension, " - " and the device's display name.
    QString ProjectText(const ProjectRecord& project) const;

private:
    void AddPlateWithFreeSegments(int32_t project, int32_t basePlate, std::string_view relative,
                                  Relation relation);
    // The plate's node with its segments as they stand.
    void AddPlateNode(int32_t project, int32_t basePlate, std::string_view relative, Relation relation);
    // The plate node red while an element on it does not fit, else window text.
    void ShowPlateLook(int32_t project, int32_t basePlate);
    void DropBasePlate(int32_t targetProject, int32_t position, bool copy);
    void DropElement(int32_t targetProject, int32_t targetPlate, int32_t targetSegment, bool copy);
    void ShowElement(int32_t project, int32_t basePlate, int32_t segment);

    KeyedTree tree_;
    QTreeWidget& widget_;
    std::function<void(bool)> showExplorer_;
    std::string rootNodeText_;
    std::string freeSegmentText_;
    BasePlateRecord draggedBasePlate_;
    SegmentRecord draggedElement_;
};

} // namespace Explorer
