#pragma once
// The program's services behind the model's neighbour interface: each subsystem above the model
// overrides here what it answers for, and start-up installs one instance before the main window is
// made. Every call with an empty default is answered here; what is not overridden is the model's own
// work (NewBasePlate, SaveProject, the highlight advance and the like).

#include "model/ModelNeighbours.h"

#include <QPointer>

class frmQuillenstrand;

class ProgramServices : public ModelNeighbours::Services {
public:
    void ProcessEvents() override;

    // Main window
    void AttachMainWindow(frmQuillenstrand* window);
    void EnableMenuItems() override;
    void ResetToolbar() override;
    void SetCaption(const std::string& caption) override;
    void SetMenuCaption(std::string_view menuItem, const std::string& caption) override;
    void SetMainWindowEnabled(bool enabled) override;
    void SetBusyCursor(bool busy) override;
    bool IgnoreRecognition() override;
    bool PlotMessage() override;
    void ClearPlotMessage() override;
    void ShowExplorer(bool show) override;
    void SelectProjectNode(int32_t level) override;

    // Project tree
    void AddRootNode() override;
    void BuildTree(bool replaceExisting, bool selectBasePlate) override;
    void AddProjectNode() override;
    void RenameProjectNode() override;
    void RemoveProjectNode(bool selectFirst) override;
    void AddElementNode(int32_t segmentIndex) override;
    void AddBasePlateNode(bool select) override;
    void RemoveBasePlateNode(int32_t basePlate, bool select) override;
    void InsertBasePlateNode() override;
    void UpdateElementNodes(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex,
                            bool allFit) override;
    void UpdateElementNode(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) override;
    void SetElementNodeImage(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) override;
    void RemoveElementNode(bool select) override;

    // Project files
    bool OpenProjectFromFile(const std::string& path) override;
    bool OpenProjectFromNvpFile(const std::string& path) override;
    bool OpenProjectFromXml(const std::string& path) override;
    void ImportSpreadsheet(const std::string& elementName, const std::string& keyword) override;
    bool CheckProjectFonts() override;
    bool SaveProjectToFile() override;
    bool CopyProjectPictures(const std::string& oldPath, const std::string& newPath) override;

    // Element catalogue
    ModelNeighbours::ElementChoice ChooseElement(bool isNewBasePlate) override;
    void ShowElementInfo(const std::string& text) override;

    // Output devices: the device road and the device type dialog.
    bool SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, bool quiet) override;
    bool InitializePlotter() override;
    bool GetFixtures() override;
    void ResetPlotter() override;
    bool ChooseDeviceForNewProject() override;

    // Marking editor
    void ShowMarkingEditor(const ModelNeighbours::MarkingEditorOptions& options) override;

    // Marking view
    void RefreshView() override;
    void ClearHighlighting(bool clearSegments) override;
    bool AdvanceHighlight(int32_t& nextIndex) override;
    void WidenSelection(ModelNeighbours::SelectionRoutine routine) override;
    void SetVisibleArea() override;
    void RefreshScrollBars() override;
    void RefreshBasePlateMenu() override;
    void RefreshProjectMenu() override;
    void RefreshEndlessCount() override;
    void UpdateRecentFiles(const std::string& fileName, bool insert) override;
    void ResetView() override;
    void SetProjectMenuCaption(int32_t projectIndex, const std::string& caption) override;
    void LoadPictures() override;
    void RemovePictures() override;
    void ReleasePicture(MarkingRecord& marking) override;
    void TransferPicture(const MarkingRecord& source, MarkingRecord& target) override;

private:
    QPointer<frmQuillenstrand> mainWindow_;
};
