#pragma once
// The windows and operations of the subsystems that the main window's commands open or call and that
// the project model's neighbour interface does not carry: one interface per subsystem, one method
// per window taking the properties the window is prepared with. The defaults return at once (and
// report nothing chosen); start-up installs the real ones as their subsystems stand, and tests
// install recording fakes.

#include <cstdint>
#include <memory>
#include <string>

namespace MainWindow {

// The kind of the view's current selection.
struct SelectionKinds {
    bool insertable = false; // new texts can go into the selection
    bool editable = false;   // the selection holds texts to edit, copy or cut
    bool onTags = false;     // on the tags of a tag or container label
    bool onStrip = false;    // on a strip
    bool hasPicture = false; // a selected marking carries a picture
};

// The marking view: the selection routines, the zoom tool and the pictures of markings.
class ViewCalls {
public:
    virtual ~ViewCalls() = default;
    // Select the current marking's lines in every label of its name on every base plate of its name;
    // true when something was selected (the second for "Strip" labels).
    virtual bool HighlightAll() { return false; }
    virtual bool HighlightAllStrips() { return false; }
    // Widen a one-tag selection over the following tags: in the segment, across the following
    // segments of the element, over the following strips (the last for the clipboard paste).
    virtual void HighlightTagLines() {}
    virtual void HighlightEndlessLines() {}
    virtual void HighlightStripLines() {}
    virtual void HighlightStripLinesForPaste() {}
    virtual void SetSegmentHighlightsOff() {}
    virtual void ResetHighlighting() {}
    // The output marks of the tag positions of the current base plate, on and off.
    virtual void SetTagHighlights() {}
    virtual void SetTagHighlightsOff() {}
    virtual void ToggleZoomMode() {}
    virtual void GetWindowOrigin() {}
    virtual void ShowDesignBasePlate() {}
    // The mouse wheel over the main window (keys as the MK_ flags, delta +-120 per notch).
    virtual void MouseWheel(int32_t keys, int32_t delta, int32_t x, int32_t y) {}
    // Pictures of the selected or current marking.
    virtual void AddPicture() {}
    virtual void CopyPicture() {}
    virtual void PastePicture() {}
    virtual void DeletePicture() {}
    virtual void RotatePicture() {}
    // 0 left, 1 right, 2 centre.
    virtual void AlignPicture(int32_t alignment) {}
    virtual void MirrorPicture(bool alongX) {}
    // The kind of the current selection, and whether the picture clipboard holds a picture.
    virtual SelectionKinds CurrentSelectionKinds() { return {}; }
    virtual bool PictureCopied() { return false; }
};

// Plotting and engraving: the output-flag table, the device-list type code and the output and
// device dialogs, each shown modally.
class OutputWindows {
public:
    virtual ~OutputWindows() = default;
    // The device-list type code that may produce a base plate of the name on the device type.
    virtual int32_t DeviceListTypeCode(const std::string& deviceType, const std::string& basePlateName) {
        return 0;
    }
    virtual void SetupOutputFlags() {}
    virtual void PlotProject() {}
    virtual void EngraveProject() {}
    virtual void HpglFileAccess() {}
    virtual void SpecialFeatures() {}
    virtual void Devices(bool isNewProject) {}
    virtual void PenDepots() {}
    virtual void PrinterSettings() {}
    virtual void ScaleFactor(bool isPrinterSheet) {}
};

// Printing and reports.
class PrintingWindows {
public:
    virtual ~PrintingWindows() = default;
    virtual void PrintProject() {}
    virtual void SupportPlates() {}
    virtual void PrintScreen() {}
};

// The element catalogue and user library.
class CatalogueWindows {
public:
    virtual ~CatalogueWindows() = default;
    virtual void UserElements() {}
    // Lengths in micrometres.
    virtual void StripLayout(const std::string& stripeLabelName, int32_t labelWidth, int32_t labelHeight) {}
};

// The label layout editor.
class LayoutWindows {
public:
    virtual ~LayoutWindows() = default;
    virtual void TagLayout(const std::string& containerLabelName, int32_t frameType, int32_t labelWidth,
                           int32_t labelHeight, int32_t frameRadius) {}
};

// The designers: opens the one DesignerKind names (an empty name designs a new element).
class DesignerWindows {
public:
    virtual ~DesignerWindows() = default;
    virtual void OpenDesigner(const std::string& elementName) {}
};

// Project files: copying and deleting a project file chosen with the file dialog.
class FileWindows {
public:
    virtual ~FileWindows() = default;
    virtual void CopyProject() {}
    virtual void DeleteProject() {}
};

struct Neighbours {
    std::shared_ptr<ViewCalls> view = std::make_shared<ViewCalls>();
    std::shared_ptr<OutputWindows> output = std::make_shared<OutputWindows>();
    std::shared_ptr<PrintingWindows> printing = std::make_shared<PrintingWindows>();
    std::shared_ptr<CatalogueWindows> catalogue = std::make_shared<CatalogueWindows>();
    std::shared_ptr<LayoutWindows> layout = std::make_shared<LayoutWindows>();
    std::shared_ptr<DesignerWindows> designer = std::make_shared<DesignerWindows>();
    std::shared_ptr<FileWindows> files = std::make_shared<FileWindows>();
};

Neighbours& Current();
// Replaces every interface; members left null keep their defaults.
void Install(Neighbours neighbours);

} // namespace MainWindow
