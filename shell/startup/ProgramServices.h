#pragma once
// The program's services behind the model's neighbour interface: each subsystem above the model
// overrides here what it answers for, and start-up installs one instance before the main window is
// made. What is not overridden keeps the model's own default.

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
    void ShowExplorer(bool show) override;

    // Project tree
    void ResetView() override;
    void BuildTree(bool replaceExisting, bool selectBasePlate) override;
    void AddProjectNode() override;
    void RemoveProjectNode(int32_t projectIndex) override;
    void AddElementNode(int32_t segmentIndex) override;
    void AddBasePlateNode(bool select) override;
    void RemoveBasePlateNode(int32_t basePlateIndex) override;
    void UpdateElementNodes(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex,
                            bool allFit) override;
    void UpdateElementNode(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) override;
    void SetElementNodeImage(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) override;
    void RemoveElementNode() override;

    // Project files
    bool OpenProjectFromFile(const std::string& path) override;
    bool CheckProjectFonts() override;
    bool SaveProjectToFile() override;
    bool CopyProjectPictures(const std::string& oldPath, const std::string& newPath) override;

    // Element catalogue
    ModelNeighbours::ElementChoice ChooseElement(bool isNewBasePlate) override;
    void ShowElementInfo(const std::string& text) override;

private:
    QPointer<frmQuillenstrand> mainWindow_;
};
