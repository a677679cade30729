#include "shell/startup/ProgramServices.h"

#include "platform/pump/Pump.h"
#include "view/Highlighting.h"
#include "view/HighlightingRanges.h"
#include "view/ViewHost.h"
#include "view/VisuMenus.h"
#include "view/VisuZoom.h"
#include "view/Win32ApiView.h"

void ProgramServices::ProcessEvents() {
    Pump::DoEvents();
}

// Marking view

void ProgramServices::RefreshView() {
    Win32Api::RefreshView();
}

void ProgramServices::ClearHighlighting(bool clearSegments) {
    Visu::ClearHighlighting(clearSegments);
}

bool ProgramServices::AdvanceHighlight(int32_t& nextIndex) {
    return Highlighting::AdvanceHighlight(nextIndex);
}

void ProgramServices::WidenSelection(ModelNeighbours::SelectionRoutine routine) {
    using Highlighting::Family;
    using Highlighting::Run;
    using ModelNeighbours::SelectionRoutine;
    switch (routine) {
    case SelectionRoutine::EndlessLines:
        return Highlighting::HighlightRun(Family::Endless, Run::Lines);
    case SelectionRoutine::EndlessLinesMatching:
        return Highlighting::HighlightRun(Family::Endless, Run::LinesMatching);
    case SelectionRoutine::EndlessLinesFilled:
        return Highlighting::HighlightRun(Family::Endless, Run::LinesFilled);
    case SelectionRoutine::StripLines:
        return Highlighting::HighlightRun(Family::Strip, Run::Lines);
    case SelectionRoutine::StripLinesMatching:
        return Highlighting::HighlightRun(Family::Strip, Run::LinesMatching);
    case SelectionRoutine::StripLinesFilled:
        return Highlighting::HighlightRun(Family::Strip, Run::LinesFilled);
    case SelectionRoutine::TagLinesMatching:
        return Highlighting::HighlightRun(Family::Tag, Run::LinesMatching);
    case SelectionRoutine::TagLinesFilled:
        return Highlighting::HighlightRun(Family::Tag, Run::LinesFilled);
    }
}

void ProgramServices::SetVisibleArea() {
    Visu::SetVisibleArea();
}

void ProgramServices::RefreshScrollBars() {
    Visu::RefreshScrollBars();
}

void ProgramServices::RefreshBasePlateMenu() {
    Visu::RefreshBasePlateMenu();
}

void ProgramServices::RefreshProjectMenu() {
    Visu::RefreshProjectMenu();
}

void ProgramServices::RefreshEndlessCount() {
    Visu::RefreshEndlessCount();
}

void ProgramServices::UpdateRecentFiles(const std::string& fileName, bool insert) {
    Visu::UpdateRecentFiles(fileName, insert);
}

void ProgramServices::ResetView() {
    Visu::ResetView();
}

void ProgramServices::SetProjectMenuCaption(int32_t projectIndex, const std::string& caption) {
    Visu::ViewHost* host = Visu::Host();
    if (host != nullptr && projectIndex >= 0 &&
        projectIndex < host->MenuItemCount(Visu::ViewHost::Menu::Projects)) {
        host->SetMenuItemCaption(Visu::ViewHost::Menu::Projects, projectIndex, caption);
    }
}
