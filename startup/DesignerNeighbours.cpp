#include "startup/DesignerNeighbours.h"

#include "catalogue/UserLibrary.h"
#include "data/DesignerState.h"
#include "designers/element/LabelEditorWindows.h"
#include "designers/element/StripPageProcedures.h"
#include "designers/element/TagDesigning.h"
#include "designers/element/frmElementDesigner.h"
#include "designers/endless_sheet/frmDesigner.h"
#include "mainwindow/WindowNeighbours.h"

#include <memory>
#include <string>

namespace StartupWiring {

namespace {

class ProgramDesignerWindows : public MainWindow::DesignerWindows {
public:
    void OpenDesigner(const std::string& elementName) override { TagDesigning::OpenDesigner(elementName); }
};

} // namespace

void InstallDesignerNeighbours() {
    MainWindow::Current().designer = std::make_shared<ProgramDesignerWindows>();
    // The windows of the designer kinds; the element designer's strip page and measuring commands,
    // and the editors and file dialogs of its label commands.
    StripPageProcedures::Install();
    LabelEditorWindows::Install();
    TagDesigning::SetDesignerWindow(DesignerPlotterElement, frmElementDesigner::Open);
    TagDesigning::SetDesignerWindow(DesignerEngraverElement, frmElementDesigner::Open);
    TagDesigning::SetDesignerWindow(DesignerSheet, EndlessSheet::ShowSheetDesigner);
    TagDesigning::SetDesignerWindow(DesignerEndless, EndlessSheet::ShowEndlessDesigner);
    // The user library opens an element's designer through the designers' interface.
    Catalogue::SetOpenDesigner(
        [](const std::string& name) { MainWindow::Current().designer->OpenDesigner(name); });
}

} // namespace StartupWiring
