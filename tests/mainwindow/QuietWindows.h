/*
 * One object fills all seven window interfaces and a second one stands in for the command host, so
 * a test can build the main window with no real dialog behind any command. Queries answer false,
 * zero or an empty value, and every other call has an empty body, so nothing here holds state. A
 * test derives from either class, overrides just the calls it checks, and hands the windows object
 * to the install function before the code under test makes its calls.
 */
#pragma once
// Test stand-ins for every window and view interface of the main window and for the window's own part
// of the commands: each call does nothing and reports nothing chosen. Tests derive from them to record
// the calls they check; a fixture that only needs the main window to stand installs them as they are.

#include "mainwindow/CommandHost.h"
#include "mainwindow/WindowNeighbours.h"

#include <memory>

class QuietWindows : public MainWindow::ViewCalls,
                     public MainWindow::OutputWindows,
                     public MainWindow::PrintingWindows,
                     public MainWindow::CatalogueWindows,
                     public MainWindow::LayoutWindows,
                     public MainWindow::DesignerWindows,
                     public MainWindow::FileWindows {
public:
    bool HighlightAll() override { return false; }
    bool HighlightAllStrips() override { return false; }
    void HighlightTagLines() override {}
    void HighlightEndlessLines() override {}
    void HighlightStripLines() override {}
    void HighlightStripLinesForPaste() override {}
    void SetSegmentHighlightsOff() override {}
    void ResetHighlighting() override {}
    void SetTagHighlights() override {}
    void SetTagHighlightsOff() override {}
    void ToggleZoomMode() override {}
    void GetWindowOrigin() override {}
    void ShowDesignBasePlate() override {}
    void MouseWheel(int32_t, int32_t, int32_t, int32_t) override {}
    void AddPicture() override {}
    void CopyPicture() override {}
    void PastePicture() override {}
    void DeletePicture() override {}
    void RotatePicture() override {}
    void AlignPicture(int32_t) override {}
    void MirrorPicture(bool) override {}
    // Value-initialised, so commands that depend on the kind of selection see the type's defaults;
    // override this to make them act on a selection.
    MainWindow::SelectionKinds CurrentSelectionKinds() override { return {}; }
    bool PictureCopied() override { return false; }

    // The type names are ignored and the code is 0 for every device, so a test that depends on a
    // particular device type must override this.
    int32_t DeviceListTypeCode(const std::string&, const std::string&) override { return 0; }
    void SetupOutputFlags() override {}
    void PlotProject() override {}
    void EngraveProject() override {}
    void HpglFileAccess() override {}
    void SpecialFeatures() override {}
    void Devices(bool) override {}
    void PenDepots() override {}
    void PrinterSettings() override {}
    void ScaleFactor(bool) override {}

    void PrintProject() override {}
    void SupportPlates() override {}
    void PrintScreen() override {}

    void UserElements() override {}
    void StripLayout(const std::string&, int32_t, int32_t) override {}
    void TagLayout(const std::string&, int32_t, int32_t, int32_t, int32_t) override {}
    void OpenDesigner(const std::string&) override {}
    void CopyProject() override {}
    void DeleteProject() override {}
};

// Kept apart from QuietWindows because the install function below takes only the windows; a test
// passes a host on by itself.
class QuietHost : public MainWindow::CommandHost {
public:
    // The check state is not kept: after SetChecked with true this still answers false. A test
    // that switches an item and reads it back needs its own override of both.
    bool IsChecked(std::string_view) const override { return false; }
    void SetChecked(std::string_view, bool) override {}
    std::string ItemCaption(std::string_view, int32_t) const override { return {}; }
    void Quit() override {}
    void StartPopupTimer() override {}
    void ShowAbout() override {}
    void ShowStandardFont(bool) override {}
    void SetBusyCursor(bool) override {}
    void ChangeLanguage(int32_t) override {}
    void SelectCurrentNode(int32_t) override {}
    void EditSelectedNode(const std::string*) override {}
    void ClearDisplayedFormat() override {}
    // Answers false whatever the heights are, so a command that asks first gets the negative
    // answer unless a test overrides it.
    bool ValidateVersalHeights() override { return false; }
};

// Installs the windows for every interface.
inline void InstallWindows(const std::shared_ptr<QuietWindows>& windows) {
    // The same shared object goes into all seven places, so a derived recorder sees the calls of
    // every interface in one sequence, and each place shares in its ownership.
    MainWindow::Install({windows, windows, windows, windows, windows, windows, windows});
}
