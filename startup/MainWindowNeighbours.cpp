/*
 * Connects the main window's interfaces to the subsystems that do the work. Each class overrides
 * one interface and passes its calls on, keeping no fields of its own, so the state behind a call
 * lies in the subsystem. InstallMainWindowNeighbours makes one object of each class, installs them
 * as one set, has the designer interface added and then fills the hooks of other subsystems. Where
 * a call passes Dialogs::OwnerWindow(), the owner is looked up when the window is opened, not at
 * installation.
 */
#include "startup/MainWindowNeighbours.h"

#include "startup/DesignerNeighbours.h"

#include "cataloguewidgets/frmStripLayout.h"
#include "cataloguewidgets/frmUserElements.h"
#include "import/PlateListImport.h"
#include "layouteditors/frmTagLayout.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ClipboardRecords.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "output/device/OutputTypeFilter.h"
#include "output/dialogs/OutputDialogs.h"
#include "output/dialogs/frmHPGLFileAccess.h"
#include "output/dialogs/frmPrinterSettings.h"
#include "output/dialogs/frmScaleFactor.h"
#include "output/dialogs/frmSpecialFeatures.h"
#include "platform/dialogs/OwnerWindow.h"
#include "printing/PrintDialogRules.h"
#include "printing/PrintWindows.h"
#include "printing/PrintingState.h"
#include "printing/Reports.h"
#include "printing/SupportPlateFinder.h"
#include "printing/frmSupportPlates.h"
#include "projectfiles/FileAccessExchange.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "projectfiles/FileAccessProjects.h"
#include "view/Highlighting.h"
#include "view/HighlightingRanges.h"
#include "view/ImagesCommands.h"
#include "view/ImagesFiles.h"
#include "view/ViewState.h"
#include "view/VisuZoom.h"
#include "view/Win32ApiLayouts.h"

namespace StartupWiring {

namespace {

// Many overrides share their name with the function they call. The namespace in front is needed: a
// bare HighlightAll() would find the member itself and recurse without end.
class ProgramViewCalls : public MainWindow::ViewCalls {
public:
    bool HighlightAll() override { return Highlighting::HighlightAll(); }
    bool HighlightAllStrips() override { return Highlighting::HighlightAllStrips(); }
    void HighlightTagLines() override { Highlighting::HighlightTagLines(); }
    void HighlightEndlessLines() override { Highlighting::HighlightEndlessLines(); }
    void HighlightStripLines() override { Highlighting::HighlightStripLines(); }
    void HighlightStripLinesForPaste() override { Highlighting::HighlightStripLinesForPaste(); }
    void SetSegmentHighlightsOff() override { Highlighting::SetSegmentHighlightsOff(); }
    void ResetHighlighting() override { Highlighting::ResetHighlighting(); }
    void SetTagHighlights() override { Highlighting::SetTagHighlights(); }
    void SetTagHighlightsOff() override { Highlighting::SetTagHighlightsOff(); }
    void ToggleZoomMode() override { Visu::ToggleZoomMode(); }
    void GetWindowOrigin() override { Visu::GetWindowOrigin(); }
    void ShowDesignBasePlate() override { Win32Api::ShowDesignBasePlate(); }
    void MouseWheel(int32_t keys, int32_t delta, int32_t x, int32_t y) override {
        Visu::MouseWheel(keys, delta, x, y);
    }
    void AddPicture() override { Images::AddPicture(); }
    void CopyPicture() override { Images::CopyPicture(); }
    void PastePicture() override { Images::PastePicture(); }
    void DeletePicture() override { Images::DeletePicture(); }
    void RotatePicture() override { Images::RotatePicture(); }
    void AlignPicture(int32_t alignment) override { Images::AlignPicture(alignment); }
    void MirrorPicture(bool alongX) override { Images::MirrorPicture(alongX); }
    // The braces fill SelectionKinds by position, so the order here must follow the order of its
    // fields: insertable, editable, on tags, on strip, has picture. The flags are read anew at
    // each call.
    MainWindow::SelectionKinds CurrentSelectionKinds() override {
        using namespace Highlighting;
        return {SelectionInsertable, SelectionEditable, SelectionOnTags, SelectionOnStrip,
                SelectionHasPicture};
    }
    // Exactly one copied picture counts: a Count of 0 or 2 gives false.
    bool PictureCopied() override { return PictureCopy.Count == 1; }
};

class ProgramOutputWindows : public MainWindow::OutputWindows {
public:
    // The code depends on the device type and the base plate together; the filter's result goes
    // back unchanged.
    int32_t DeviceListTypeCode(const std::string& deviceType, const std::string& basePlateName) override {
        return NVPlotCalls::OutputTypeFilter(deviceType, basePlateName);
    }
    void SetupOutputFlags() override { OutputFlags::SetupOutputFlags(); }
    void EngraveProject() override { OutputDialogs::ShowEngraveProject(Dialogs::OwnerWindow()); }
    void Devices(bool isNewProject) override {
        OutputDialogs::ShowDeviceTypes(isNewProject, Dialogs::OwnerWindow());
    }
    void PlotProject() override { OutputDialogs::ShowPlotProject(Dialogs::OwnerWindow()); }
    void PenDepots() override { OutputDialogs::ShowPenDepots(Dialogs::OwnerWindow()); }
    // nullopt asks for no particular tab. The OpenPrinterSettings hook set below opens the same
    // window with the tab its caller gives.
    void PrinterSettings() override { ShowPrinterSettings(std::nullopt, Dialogs::OwnerWindow()); }
    void SpecialFeatures() override { ShowSpecialFeatures(Dialogs::OwnerWindow()); }
    void HpglFileAccess() override { ShowHPGLFileAccess(Dialogs::OwnerWindow()); }
    void ScaleFactor(bool isPrinterSheet) override {
        ShowScaleFactor(isPrinterSheet, Dialogs::OwnerWindow());
    }
};

class ProgramPrintingWindows : public MainWindow::PrintingWindows {
public:
    void PrintProject() override { PrintWindows::ShowPrintProject(Dialogs::OwnerWindow()); }
    void PrintScreen() override { Reports::PrintScreen(); }
    void SupportPlates() override { ShowSupportPlates(Dialogs::OwnerWindow()); }
};

class ProgramCatalogueWindows : public MainWindow::CatalogueWindows {
public:
    void UserElements() override { frmUserElements::Open(Dialogs::OwnerWindow()); }
    void StripLayout(const std::string& stripeLabelName, int32_t labelWidth, int32_t labelHeight) override {
        ShowStripLayout(stripeLabelName, labelWidth, labelHeight, Dialogs::OwnerWindow());
    }
};

class ProgramLayoutWindows : public MainWindow::LayoutWindows {
public:
    // The four numbers share one type, so a changed order would still compile and give the editor
    // wrong measures. Unlike ShowStripLayout, this call passes no owner.
    void TagLayout(const std::string& containerLabelName, int32_t frameType, int32_t labelWidth,
                   int32_t labelHeight, int32_t frameRadius) override {
        LayoutEditors::OpenTagLayout(containerLabelName, frameType, labelWidth, labelHeight, frameRadius);
    }
};

class ProgramFileWindows : public MainWindow::FileWindows {
public:
    void CopyProject() override { FileAccess::CopyProject(); }
    void DeleteProject() override { FileAccess::DeleteProject(); }
};

} // namespace

void InstallMainWindowNeighbours() {
    // The hook gives the print project code a way to open the settings on a chosen tab; an empty
    // optional is passed on as it is.
    PrintProject::OpenPrinterSettings = [](std::optional<int32_t> tab) {
        ShowPrinterSettings(tab, Dialogs::OwnerWindow());
    };
    // The set is filled completely, apart from the designer interface, before Install receives it.
    MainWindow::Neighbours neighbours;
    neighbours.view = std::make_shared<ProgramViewCalls>();
    neighbours.output = std::make_shared<ProgramOutputWindows>();
    neighbours.printing = std::make_shared<ProgramPrintingWindows>();
    neighbours.catalogue = std::make_shared<ProgramCatalogueWindows>();
    neighbours.layout = std::make_shared<ProgramLayoutWindows>();
    neighbours.files = std::make_shared<ProgramFileWindows>();
    // The set is moved away here, so the local variable must not be used after this line.
    MainWindow::Install(std::move(neighbours));
    // Has to follow Install, because it writes the designer interface into MainWindow::Current(),
    // the installed set, and leaves the six interfaces above as they are.
    InstallDesignerNeighbours();
    // Only hands the function over; no picture folder is updated during installation.
    FileAccess::SetUpdatePictureFolder(Images::UpdatePictureFolder);
    // Stores the export function for the support plates in the same way, so nothing is exported
    // yet.
    SupportPlates::ExportByDialog = FileAccess::ExportByDialog;
    // The plate-list import offers its project in the engrave dialog.
    ImportFORMAT::InstallEngraveDialog([] { OutputDialogs::ShowEngraveProject(); });
}

} // namespace StartupWiring
