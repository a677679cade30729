#pragma once
// The project explorer: the tree trvProjects in step with the open projects. Its root, one node per
// project, base plate and segment, keyed by their indices (ExplorerKeys.h); an element holding a
// marking that does not fit, and every base plate that holds one, are red with red pictures.
// SegmentRecord.Matching is the element's fit flag the tree keeps; MarkingRecord.Matching is the
// marking's.

#include "data/ProjectRecords.h"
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

    KeyedTree& Tree() { return tree_; }
    const std::string& RootNodeText() const { return rootNodeText_; }
    const std::string& FreeSegmentText() const { return freeSegmentText_; }

private:
    void AddPlateWithFreeSegments(int32_t project, int32_t basePlate, std::string_view relative,
                                  Relation relation);
    void ShowElement(int32_t project, int32_t basePlate, int32_t segment);
    QString ProjectText(const ProjectRecord& project) const;

    KeyedTree tree_;
    QTreeWidget& widget_;
    std::function<void(bool)> showExplorer_;
    std::string rootNodeText_;
    std::string freeSegmentText_;
};

} // namespace Explorer
