#pragma once
// The program's services behind the model's neighbour interface: each subsystem above the model
// overrides here what it answers for, and start-up installs one instance before the main window is
// made. What is not overridden keeps the model's own default.

#include "model/ModelNeighbours.h"

class ProgramServices : public ModelNeighbours::Services {
public:
    void ProcessEvents() override;

    // Project files
    bool OpenProjectFromFile(const std::string& path) override;
    bool CheckProjectFonts() override;
    bool SaveProjectToFile() override;
    bool CopyProjectPictures(const std::string& oldPath, const std::string& newPath) override;

    // Element catalogue
    ModelNeighbours::ElementChoice ChooseElement(bool isNewBasePlate) override;
    void ShowElementInfo(const std::string& text) override;
};
