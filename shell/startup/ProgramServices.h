#pragma once
// The program's services behind the model's neighbour interface: each subsystem above the model
// overrides here what it answers for, and start-up installs one instance before the main window is
// made. What is not overridden keeps the model's own default.

#include "model/ModelNeighbours.h"

class ProgramServices : public ModelNeighbours::Services {
public:
    void ProcessEvents() override;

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
};
