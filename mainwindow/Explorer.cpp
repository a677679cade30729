/*
 * Keeps the project tree in step with the project records and turns a selected node into the
 * current project, base plate and segment. Nodes are found by keys built from record indices, so
 * inserting or removing a plate or project renames the keys of those behind it. A plate first gets
 * a free node for each segment; segments with an element are then given its text and colour. A
 * segment is red when its Matching flag is off, and a plate is red when one of its occupied
 * segments is. The methods work on the shared CurrentProject, CurrentBasePlate and CurrentSegment,
 * which have to be set before the calls that use them.
 */
#include "mainwindow/Explorer.h"

#include "mainwindow/ExplorerKeys.h"
#include "mainwindow/FormatToolbarRules.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "projectfiles/FileAccessPaths.h"
#include "shell/ProgramGlobals.h"
#include "shell/QtText.h"
#include "shell/Texts.h"
#include "view/Highlighting.h"

#include <QTreeWidget>

#include <algorithm>

namespace Explorer {

namespace {

QString ElementText(const SegmentRecord& segment) {
    return ToQt(segment.ManufacturerName + " - " + segment.ElementName);
}

bool Fits(const SegmentRecord& segment) {
    return segment.Matching != FlagFalse;
}

// A negative or too large index raises an AppError instead of reading past the array;
// ActivateProject uses the call for this check alone.
const ProjectRecord& ProjectAt(int32_t project) {
    if (project < 0 || static_cast<size_t>(project) >= Projects.size())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    return Projects[static_cast<size_t>(project)];
}

// Checks each level before going deeper. The const is cast away so that UpdateElementNode and
// UpdateElementNodes can write Matching through the result.
SegmentRecord& SegmentAt(int32_t project, int32_t basePlate, int32_t segment) {
    auto& plates = const_cast<ProjectRecord&>(ProjectAt(project)).BasePlates;
    if (basePlate < 0 || static_cast<size_t>(basePlate) >= plates.size())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    auto& segments = plates[static_cast<size_t>(basePlate)].Segments;
    if (segment < 0 || static_cast<size_t>(segment) >= segments.size())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    return segments[static_cast<size_t>(segment)];
}

bool PrinterProject() {
    return Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Printer);
}

} // namespace

// The test is whether no marking has its Matching flag off, not whether the markings are empty. An
// array counts only if its Has flag is set, so an element without labels or markings yields true.
bool IsElementBlank(const SegmentRecord& element) {
    for (const LabelRecord& label : element.Labels) {
        if (label.HasMarkings != FlagFalse &&
            std::any_of(label.Markings.begin(), label.Markings.end(),
                        [](const MarkingRecord& marking) { return marking.Matching == FlagFalse; }))
            return false;
        if (label.HasRadialMarkings != FlagFalse &&
            std::any_of(label.RadialMarkings.begin(), label.RadialMarkings.end(),
                        [](const RadialMarkingRecord& marking) { return marking.Matching == FlagFalse; }))
            return false;
    }
    return true;
}

ProjectExplorer::ProjectExplorer(QTreeWidget& tree, std::function<void(bool)> showExplorer)
    : tree_(tree), widget_(tree), showExplorer_(std::move(showExplorer)) {}

QString ProjectExplorer::ProjectText(const ProjectRecord& project) const {
    return ToQt(FileAccess::GetFileName(project.FileName, false) + " - " +
                MainWindow::RequiredOthersText(Common::DisplayNameKey(project.DeviceType)));
}

// Starts the whole tree afresh, so the project nodes have to be added again afterwards. It also
// sets freeSegmentText_, which the plate methods need, and must therefore run before them.
void ProjectExplorer::AddRootNode() {
    std::string root;
    std::string free;
    // Both texts are taken over or neither: if one lookup fails, both fall back to the fixed
    // texts.
    if (Others.Lookup("trvProjectExplorer01", root) && Others.Lookup("trvProjectExplorer02", free)) {
        rootNodeText_ = root;
        freeSegmentText_ = free;
    } else {
        rootNodeText_ = "Quillen Strand";
        freeSegmentText_ = "-";
    }
    tree_.Clear();
    tree_.Add({}, Relation::First, std::string(kRootKey), ToQt(rootNodeText_), RootPicture, RootPicture);
    QTreeWidgetItem& node = tree_.Node(kRootKey);
    node.setExpanded(true);
    QFont bold = node.font(0);
    bold.setBold(true);
    node.setFont(0, bold);
}

// Showing is left to the callback given to the constructor; an empty one would throw
// std::bad_function_call here.
void ProjectExplorer::ShowExplorer(bool show) {
    showExplorer_(show);
}

// A later project is hung after its predecessor, so the node of CurrentProject - 1 must already be
// in the tree. The first becomes the first child of the root.
void ProjectExplorer::AddProjectNode() {
    const std::string key = ProjectKey(CurrentProject);
    if (CurrentProject > 0)
        tree_.Add(ProjectKey(CurrentProject - 1), Relation::After, key, ProjectText(CurrentProjectRecord()),
                  FolderPicture, OpenFolderPicture);
    else
        tree_.Add(kRootKey, Relation::FirstChild, key, ProjectText(CurrentProjectRecord()), FolderPicture,
                  OpenFolderPicture);
    QTreeWidgetItem& node = tree_.Node(key);
    QFont bold = node.font(0);
    bold.setBold(true);
    node.setFont(0, bold);
}

void ProjectExplorer::RenameProjectNode() {
    tree_.Node(ProjectKey(CurrentProject)).setText(0, ProjectText(CurrentProjectRecord()));
}

// Gives every segment the free text, even one that has an element; AddPlateNode corrects those
// afterwards.
void ProjectExplorer::AddPlateWithFreeSegments(int32_t project, int32_t basePlate, std::string_view relative,
                                               Relation relation) {
    const BasePlateRecord& plate = ProjectAt(project).BasePlates.at(static_cast<size_t>(basePlate));
    const std::string key = BasePlateKey(project, basePlate);
    tree_.Add(relative, relation, key, ToQt(plate.Caption), FolderPicture, OpenFolderPicture);
    for (size_t s = 0; s < plate.Segments.size(); ++s) {
        const auto segment = static_cast<int32_t>(s);
        // The first segment becomes a child of the plate and each further one follows its
        // predecessor, which keeps the nodes in array order: segment 2 is placed after segment 1.
        tree_.Add(s == 0 ? key : SegmentKey(project, basePlate, segment - 1),
                  s == 0 ? Relation::Child : Relation::After, SegmentKey(project, basePlate, segment),
                  ToQt(freeSegmentText_), FreeSegmentPicture, FreeSegmentPicture);
    }
}

// ShowElement changes existing nodes, so the free nodes have to be made first. The plate's colour
// is set once at the end, over all segments.
void ProjectExplorer::AddPlateNode(int32_t project, int32_t basePlate, std::string_view relative,
                                   Relation relation) {
    AddPlateWithFreeSegments(project, basePlate, relative, relation);
    const auto& segments = ProjectAt(project).BasePlates[static_cast<size_t>(basePlate)].Segments;
    for (size_t s = 0; s < segments.size(); ++s)
        if (!segments[s].ElementName.empty())
            ShowElement(project, basePlate, static_cast<int32_t>(s));
    ShowPlateLook(project, basePlate);
}

// Free segments do not count, so a plate without elements looks normal; a single element that does
// not fit turns it red.
void ProjectExplorer::ShowPlateLook(int32_t project, int32_t basePlate) {
    const auto& segments = ProjectAt(project).BasePlates.at(static_cast<size_t>(basePlate)).Segments;
    const bool allFit = std::all_of(segments.begin(), segments.end(),
                                    [](const SegmentRecord& s) { return s.ElementName.empty() || Fits(s); });
    const std::string key = BasePlateKey(project, basePlate);
    tree_.SetRed(key, !allFit);
    tree_.SetImages(key, allFit ? FolderPicture : RedFolderPicture,
                    allFit ? OpenFolderPicture : OpenRedFolderPicture);
}

// Pass removeFirst as true when the project already has a node, so that its key is free again
// before AddProjectNode uses it.
void ProjectExplorer::BuildTree(bool removeFirst, bool selectBasePlate) {
    const int32_t p = CurrentProject;
    const ProjectRecord& project = CurrentProjectRecord();
    if (removeFirst)
        tree_.Remove(ProjectKey(p));
    AddProjectNode();
    for (size_t b = 0; b < project.BasePlates.size(); ++b) {
        const auto plate = static_cast<int32_t>(b);
        AddPlateNode(p, plate, b == 0 ? ProjectKey(p) : BasePlateKey(p, plate - 1),
                     b == 0 ? Relation::Child : Relation::After);
    }
    tree_.Node(ProjectKey(p)).setExpanded(true);
    if (selectBasePlate) {
        const std::string key = BasePlateKey(p, CurrentBasePlate);
        tree_.Node(key).setExpanded(true);
        tree_.SetSelected(key, true);
    }
}

// Must be called while the removed project is still in Projects and CurrentProject still points to
// it, because the loop reads the segment counts of the following projects at their old indices.
void ProjectExplorer::RemoveProjectNode(bool selectFirst) {
    // Each tree operation is tried by itself and its exception dropped, so one missing node does
    // not keep the remaining keys from being renamed.
    const auto step = [](auto&& body) {
        try {
            body();
        } catch (...) {
        }
    };
    step([&] { tree_.Remove(ProjectKey(CurrentProject)); });
    // Runs upwards, so that every target key has just been freed. With four projects and project 1
    // removed, 2 becomes 1 and then 3 becomes 2, each with its plates and segments.
    for (int32_t p = CurrentProject; p + 1 < static_cast<int32_t>(Projects.size()); ++p) {
        step([&] { tree_.Rekey(ProjectKey(p + 1), ProjectKey(p)); });
        const auto& plates = Projects[static_cast<size_t>(p + 1)].BasePlates;
        for (size_t b = 0; b < plates.size(); ++b) {
            const auto plate = static_cast<int32_t>(b);
            step([&] { tree_.Rekey(BasePlateKey(p + 1, plate), BasePlateKey(p, plate)); });
            for (size_t s = 0; s < plates[b].Segments.size(); ++s) {
                const auto segment = static_cast<int32_t>(s);
                step([&] { tree_.Rekey(SegmentKey(p + 1, plate, segment), SegmentKey(p, plate, segment)); });
            }
        }
    }
    step([&] { tree_.SetSelected(ProjectKey(0), selectFirst); });
}

// Expects the new plate to be in the record already, with CurrentBasePlate pointing to it. All its
// segments appear as free, since ShowElement is not called.
void ProjectExplorer::AddBasePlateNode(bool select) {
    const int32_t p = CurrentProject;
    const int32_t b = CurrentBasePlate;
    AddPlateWithFreeSegments(p, b, b > 0 ? BasePlateKey(p, b - 1) : ProjectKey(p),
                             b > 0 ? Relation::After : Relation::Child);
    tree_.Node(ProjectKey(p)).setExpanded(true);
    tree_.Node(BasePlateKey(p, b)).setExpanded(true);
    if (select)
        tree_.SetSelected(BasePlateKey(p, b), true);
}

// The record already holds the new plate at index b, while the tree still has the old numbering.
void ProjectExplorer::InsertBasePlateNode() {
    const int32_t p = CurrentProject;
    const int32_t b = CurrentBasePlate;
    const auto& plates = CurrentProjectRecord().BasePlates;
    // Runs downwards, so that no key is given twice. With four plates after an insertion at 1, 2
    // becomes 3 and then 1 becomes 2, which frees key 1. The segments of old node k - 1 are
    // counted in plates[k], where that plate now lies.
    for (auto k = static_cast<int32_t>(plates.size()) - 1; k > b; --k) {
        tree_.Rekey(BasePlateKey(p, k - 1), BasePlateKey(p, k));
        for (size_t s = 0; s < plates[static_cast<size_t>(k)].Segments.size(); ++s)
            tree_.Rekey(SegmentKey(p, k - 1, static_cast<int32_t>(s)),
                        SegmentKey(p, k, static_cast<int32_t>(s)));
    }
    // For an insertion at the front, the former plate 0 already has key 1, so the new node is
    // placed first among that node's siblings. Only a sole plate is added as a child of the
    // project.
    if (b > 0)
        AddPlateWithFreeSegments(p, b, BasePlateKey(p, b - 1), Relation::After);
    else if (plates.size() > 1)
        AddPlateWithFreeSegments(p, b, BasePlateKey(p, 1), Relation::First);
    else
        AddPlateWithFreeSegments(p, b, ProjectKey(p), Relation::Child);
}

// Counterpart of InsertBasePlateNode, but called while the record still holds the removed plate:
// with four plates and plate 1 removed, 2 becomes 1 and 3 becomes 2. Plate 0 is the one whose
// selection is then set.
void ProjectExplorer::RemoveBasePlateNode(int32_t basePlate, bool select) {
    const int32_t p = CurrentProject;
    tree_.Remove(BasePlateKey(p, basePlate));
    const auto& plates = CurrentProjectRecord().BasePlates;
    for (int32_t k = basePlate; k + 1 < static_cast<int32_t>(plates.size()); ++k) {
        tree_.Rekey(BasePlateKey(p, k + 1), BasePlateKey(p, k));
        for (size_t s = 0; s < plates[static_cast<size_t>(k + 1)].Segments.size(); ++s)
            tree_.Rekey(SegmentKey(p, k + 1, static_cast<int32_t>(s)),
                        SegmentKey(p, k, static_cast<int32_t>(s)));
    }
    tree_.SetSelected(BasePlateKey(p, 0), select);
}

// Text, colour and picture come from the record, so Matching has to be up to date before the call.
// The plate node is not touched.
void ProjectExplorer::ShowElement(int32_t project, int32_t basePlate, int32_t segment) {
    const SegmentRecord& record = SegmentAt(project, basePlate, segment);
    const std::string key = SegmentKey(project, basePlate, segment);
    tree_.Node(key).setText(0, ElementText(record));
    const bool fits = Fits(record);
    tree_.SetRed(key, !fits);
    tree_.SetImages(key, fits ? ElementPicture : RedElementPicture,
                    fits ? ElementPicture : RedElementPicture);
}

// Works on the current plate only. The segment node is redrawn first, then SetElementNodeImage
// carries a change of fit up to the plate.
void ProjectExplorer::AddElementNode(int32_t segment) {
    ShowElement(CurrentProject, CurrentBasePlate, segment);
    SetElementNodeImage(CurrentProject, CurrentBasePlate, segment);
}

// The node stays in the tree and only returns to its free look, because the segment itself
// remains.
void ProjectExplorer::RemoveElementNode(bool select) {
    const std::string key = SegmentKey(CurrentProject, CurrentBasePlate, CurrentSegment);
    tree_.Node(key).setText(0, ToQt(freeSegmentText_));
    tree_.SetRed(key, false);
    tree_.SetImages(key, FreeSegmentPicture, FreeSegmentPicture);
    // The plate's key is taken as the first nine characters of the segment's key, so this depends
    // on the key layout in ExplorerKeys.
    tree_.SetSelected(key.substr(0, 9), select);
}

// Adjusts the plate after a change to one segment. A misfit turns a normal plate red at once, but
// a red plate turns normal only after all its occupied segments have been checked, since another
// may still not fit. In the other two cases the colour is already right.
void ProjectExplorer::SetElementNodeImage(int32_t project, int32_t basePlate, int32_t segment) {
    const std::string plateKey = BasePlateKey(project, basePlate);
    const QTreeWidgetItem& plate = tree_.Node(plateKey);
    const bool placed = Fits(SegmentAt(project, basePlate, segment));
    const bool red = KeyedTree::IsRed(plate);
    if (red && placed) {
        const auto& segments = ProjectAt(project).BasePlates.at(static_cast<size_t>(basePlate)).Segments;
        const bool allFit = std::all_of(segments.begin(), segments.end(), [](const SegmentRecord& s) {
            return s.ElementName.empty() || Fits(s);
        });
        if (allFit) {
            tree_.SetRed(plateKey, false);
            tree_.SetImages(plateKey, FolderPicture, OpenFolderPicture);
        }
    } else if (!red && !placed) {
        tree_.SetRed(plateKey, true);
        tree_.SetImages(plateKey, RedFolderPicture, OpenRedFolderPicture);
    }
}

// The colour of the segment's node serves as the previous state, so nothing happens when it
// already agrees with fits. For printer projects, fit is not tracked here.
void ProjectExplorer::UpdateElementNodes(int32_t project, int32_t basePlate, int32_t segment, bool fits) {
    if (PrinterProject())
        return;
    const std::string key = SegmentKey(project, basePlate, segment);
    const bool red = KeyedTree::IsRed(tree_.Node(key));
    SegmentRecord& record = SegmentAt(project, basePlate, segment);
    if (red && fits) {
        // One marking that now fits is not enough: the element stays red as long as another of its
        // markings has Matching off.
        if (!IsElementBlank(record))
            return;
        record.Matching = FlagTrue;
    } else if (!red && !fits) {
        record.Matching = FlagFalse;
    } else {
        return;
    }
    ShowElement(project, basePlate, segment);
    SetElementNodeImage(project, basePlate, segment);
}

// Works the flag out afresh from all markings, whatever the node shows, unlike UpdateElementNodes,
// which starts from a reported change.
void ProjectExplorer::UpdateElementNode(int32_t project, int32_t basePlate, int32_t segment) {
    if (PrinterProject())
        return;
    SegmentRecord& record = SegmentAt(project, basePlate, segment);
    record.Matching = ToFlag(IsElementBlank(record));
    ShowElement(project, basePlate, segment);
    SetElementNodeImage(project, basePlate, segment);
}

// A negative level selects the project node, any other value the current base plate's node.
void ProjectExplorer::SelectProjectNode(int32_t level) {
    tree_.SetSelected(level < 0 ? ProjectKey(CurrentProject) : BasePlateKey(CurrentProject, CurrentBasePlate),
                      true);
}

// A negative segment selects the base plate's node, which is how a caller asks for no particular
// segment.
void ProjectExplorer::SelectCurrentNode(int32_t segment) {
    tree_.SetSelected(segment < 0 ? BasePlateKey(CurrentProject, CurrentBasePlate)
                                  : SegmentKey(CurrentProject, CurrentBasePlate, segment),
                      true);
}

void ProjectExplorer::ActivateProject(int32_t project, int32_t basePlate) {
    // Called only for its range check, so that a bad index throws before the pictures are removed
    // and CurrentProject changes.
    ProjectAt(project);
    ModelNeighbours::Current().RemovePictures();
    CurrentProject = project;
    project::LoadProjectDevice(basePlate);
}

void ProjectExplorer::ActivateBasePlate(int32_t basePlate) {
    CurrentBasePlate = basePlate;
    project::InitViews();
}

// Highlighting is cleared while the old project and plate are still current. It survives only
// within the same project and with HighlightAllPlates set.
void ProjectExplorer::SelectBasePlate(int32_t project, int32_t basePlate) {
    auto& neighbours = ModelNeighbours::Current();
    if (project != CurrentProject || HighlightAllPlates == FlagFalse)
        neighbours.ClearHighlighting(true);
    // A change of project loads its device and the plate together, a change of plate only sets up
    // the views again, and a click on the current plate just repaints.
    if (project != CurrentProject)
        ActivateProject(project, basePlate);
    else if (basePlate != CurrentBasePlate)
        ActivateBasePlate(basePlate);
    else
        neighbours.RefreshView();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
}

void ProjectExplorer::SelectElement(int32_t project, int32_t basePlate, int32_t segment) {
    // Selecting the current segment again would otherwise clear and redo its highlighting.
    if (project == CurrentProject && basePlate == CurrentBasePlate && segment == CurrentSegment)
        return;
    auto& neighbours = ModelNeighbours::Current();
    // Within the same project, a segment that is already selected keeps the existing highlighting,
    // so a multiple selection is not lost. SegmentAt is not evaluated when the project differs.
    if (project != CurrentProject || SegmentAt(project, basePlate, segment).Selected == FlagFalse)
        neighbours.ClearHighlighting(true);
    if (project != CurrentProject)
        ActivateProject(project, basePlate);
    else if (basePlate != CurrentBasePlate)
        ActivateBasePlate(basePlate);
    // CurrentSegment counts within the current plate, so project and plate have to be switched
    // first.
    CurrentSegment = segment;
    // Read again after the switch, because ClearHighlighting may have run in between; a segment
    // that is still selected needs neither a new highlight nor a repaint.
    if (CurrentSegmentRecord().Selected == FlagFalse) {
        Highlighting::SetSegmentHighlight();
        neighbours.RefreshView();
    }
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
}

} // namespace Explorer
