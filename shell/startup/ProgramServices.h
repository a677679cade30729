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
};
