#pragma once
// The services of the subsystems around the project model that it calls back: redrawing, menus, the
// project tree, the devices dialog, the output device, the element catalogue, the project files, the
// marking editor and the importers. The program installs the real ones; until then (and in tests that
// install nothing) the defaults below stand in:
// - the view, window, tree, dialog, device, catalogue, file, import and editor services do nothing, and
//   those with a result report failure (false, an empty choice); CheckProjectFonts finds every font;
// - ResetView and ClearHighlighting keep the model's state right (no project; no selection);
// - NewBasePlate and SaveProject run the model's own commands;
// - AdvanceHighlight widens the selection at the end of a strip or endless label as the view does;
// - UpdateElementNodes and UpdateElementNode set the segment's Matching, with no tree to redraw;
// - ReleasePicture takes the picture from a marking and TransferPicture copies one, without laying out;
// - CalculateTextLength takes every radial marking as fitting (Matching true).

#include "data/ProjectRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ModelNeighbours {

// The selection routines of the marking view that widen a one-tag selection over a run of tags:
// Lines every marking of the run, LinesMatching the run of filled markings with the current one's
// format, LinesFilled the run of empty markings up to the next filled one. Endless runs go on over the
// following segments with the same element, Tag runs stay in the current segment.
enum class SelectionRoutine {
    EndlessLines,
    EndlessLinesMatching,
    EndlessLinesFilled,
    StripLines,
    StripLinesMatching,
    StripLinesFilled,
    TagLinesMatching,
    TagLinesFilled,
};

// What the element catalogue dialog returns; an empty ElementName when it was cancelled.
struct ElementChoice {
    std::string ElementName;
    int32_t FixtureId = 0;
    std::string ManufacturerName;
    bool IsUserdefined = false;
    bool UseAllSegments = false;
};

// The options the marking editor is opened with.
struct MarkingEditorOptions {
    bool AddOption = false;           // it may add tags to the label
    bool EditOption = false;          // it edits the selected markings instead of entering new texts
    bool VersalHeightsOption = false; // font heights are capital heights
};

class Services {
public:
    virtual ~Services() = default;

    // Marking view
    virtual void RefreshView() {}
    virtual void SetVisibleArea() {}
    virtual void RefreshScrollBars() {}
    virtual void RefreshBasePlateMenu() {}
    virtual void RefreshProjectMenu() {}
    virtual void RefreshEndlessCount() {}
    // Lets the windows redraw (Pump::Purpose::Redraw): no mouse or key input is handled inside it.
    virtual void ProcessEvents() {}
    virtual void LoadPictures() {}
    virtual void RemovePictures() {}
    // With insert, a file not yet listed goes to the top of the recent-file menu.
    virtual void UpdateRecentFiles(const std::string& fileName, bool insert) {}
    // Widens the selection from the current marking (one tag selected).
    virtual void WidenSelection(SelectionRoutine routine) {}
    // The state with no project: no project, every current index -1, ProjectNumber 0, the caption
    // AppTitle, the start device and an empty undo ring.
    virtual void ResetView();
    // Clears the selection: with clearSegments the segment highlights first, then every selected
    // marking, and every selection variable.
    virtual void ClearHighlighting(bool clearSegments);

    // Main window
    virtual void EnableMenuItems() {}
    virtual void ResetToolbar() {}
    virtual void SetCaption(const std::string& caption) {}
    // menuItem is "mnuUndo" or "mnuRedo".
    virtual void SetMenuCaption(std::string_view menuItem, const std::string& caption) {}
    // The entry of a project in the window list of open projects.
    virtual void SetProjectMenuCaption(int32_t projectIndex, const std::string& caption) {}
    // Input to the main window off (while a project file is opened) and on again.
    virtual void SetMainWindowEnabled(bool enabled) {}
    virtual void SetBusyCursor(bool busy) {}
    // The check mark of mnuIgnoreRecognition: fixture recognition is switched off.
    virtual bool IgnoreRecognition() { return false; }
    // The check mark of mnuPlotMessage: the plot dialog shows its message page before a run; the
    // dialog's "do not show again" box clears it.
    virtual bool PlotMessage() { return false; }
    virtual void ClearPlotMessage() {}

    // Project tree
    // Clears the tree and adds its root node.
    virtual void AddRootNode() {}
    virtual void ShowExplorer(bool show) {}
    // Selects the tree node of the current project at that level (-1 the project itself).
    virtual void SelectProjectNode(int32_t level) {}
    virtual void BuildTree(bool replaceExisting, bool selectBasePlate) {}
    virtual void AddProjectNode() {}
    // The node of the current project names it again, after it was saved under another name.
    virtual void RenameProjectNode() {}
    // Before the current project leaves Projects; selectFirst selects the first project's node.
    virtual void RemoveProjectNode(bool selectFirst) {}
    virtual void AddElementNode(int32_t segmentIndex) {}
    // The node of the current project's newest base plate; select selects it.
    virtual void AddBasePlateNode(bool select) {}
    // Before the base plate leaves the current project; select selects the node of plate 0.
    virtual void RemoveBasePlateNode(int32_t basePlate, bool select) {}
    // After a base plate was inserted at CurrentBasePlate of the current project.
    virtual void InsertBasePlateNode() {}

    // The devices dialog opened for a new project; true when left with OK, which has made its device
    // current (CurrentDeviceType, CurrentDeviceName, CurrentPrinterName).
    virtual bool ChooseDeviceForNewProject() { return false; }

    // The new-base-plate command for the current project; true when a base plate was added.
    virtual bool NewBasePlate();
    // The save command for the current project; it clears Modified when the project was saved.
    virtual void SaveProject(bool saveAs);

    // Output device. Chooses a device by type filter (3 or 6), kind filter (1 plotter, 2 engraver)
    // and flag mask; without quiet, finding none is reported. True when one was chosen.
    virtual bool SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, bool quiet) {
        return false;
    }
    // Opens the chosen device; a failure has been reported.
    virtual bool InitializePlotter() { return false; }
    // Fills PlotterFixtures from the open device; false when it reported none.
    virtual bool GetFixtures() { return false; }
    // Forgets the chosen device.
    virtual void ResetPlotter() {}

    // Element catalogue: the dialog shown modally, for a new base plate or the current one.
    virtual ElementChoice ChooseElement(bool isNewBasePlate) { return {}; }
    // The element information window, shown modally with its label text.
    virtual void ShowElementInfo(const std::string& text) {}

    // Project files. The readers fill ProjectBeingRead() (model/ProjectBeingRead.h) and report their own
    // failures; the writer writes the current project (its pictures first) to its FileName and reports
    // its failure.
    virtual bool OpenProjectFromFile(const std::string& path) { return false; }
    virtual bool OpenProjectFromNvpFile(const std::string& path) { return false; }
    // True when every marking's font exists for the device class; otherwise reports msg153.
    virtual bool CheckProjectFonts() { return true; }
    virtual bool SaveProjectToFile() { return false; }
    // Copies the project's picture folder beside the new project file; false on failure.
    virtual bool CopyProjectPictures(const std::string& oldPath, const std::string& newPath) { return false; }

    // Foreign data import: fills the markings of the element just placed from a workbook.
    virtual void ImportSpreadsheet(const std::string& elementName, const std::string& keyword) {}
    // Imports an XML project file as a new project; otherwise reports msg099.
    virtual bool OpenProjectFromXml(const std::string& path) { return false; }

    // Marking editor, shown modeless with the main window as owner.
    virtual void ShowMarkingEditor(const MarkingEditorOptions& options) {}

    // Selection at the end of a strip or endless label: true when the marking of the selection's
    // text field on the label's last tag is selected, selecting it when the one of the tag before it
    // is. nextIndex is set to the number of segments of the current base plate.
    virtual bool AdvanceHighlight(int32_t& nextIndex);
    // Project tree: the node of an element whose markings changed. allFit false marks the segment
    // (Matching false); allFit true tests a marked segment again. Nothing on printer projects.
    virtual void UpdateElementNodes(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex,
                                    bool allFit);
    // The same after tags moved: the segment's Matching from all its markings.
    virtual void UpdateElementNode(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex);
    // The base plate's node image from its elements, and the removal of the current element's node.
    virtual void SetElementNodeImage(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) {}
    // The current segment's node back to a free segment; select selects its base plate's node.
    virtual void RemoveElementNode(bool select) {}
    // Pictures of straight markings: none left in the marking; the source's picture laid out in the
    // target.
    virtual void ReleasePicture(MarkingRecord& marking);
    virtual void TransferPicture(const MarkingRecord& source, MarkingRecord& target);
};

Services& Current();
// Installs the services; nullptr goes back to the defaults.
void Install(std::shared_ptr<Services> services);

} // namespace ModelNeighbours

namespace project {

// The installed services, for the model's commands.
inline ModelNeighbours::Services& Neighbours() {
    return ModelNeighbours::Current();
}

} // namespace project
