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

private:
    QPointer<frmQuillenstrand> mainWindow_;
};
