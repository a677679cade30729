#pragma once
// The windows and operations of the subsystems that the main window's commands open or call and that
// the project model's neighbour interface does not carry: one interface per subsystem, one method
// per window taking the properties the window is prepared with. Every call is pure: start-up installs
// the program's implementation of each interface (startup, which names in one list the calls
// whose windows are not built yet), and tests install recording fakes. A call through an interface
// nobody installed throws AppError ("not installed"), which the command's error boundary reports.

#include "platform/error/AppError.h"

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
    static constexpr const char* Name = "ViewCalls";
    virtual ~ViewCalls() = default;
    // Select the current marking's lines in every label of its name on every base plate of its name;
    // true when something was selected (the second for "Strip" labels).
    virtual bool HighlightAll() = 0;
    virtual bool HighlightAllStrips() = 0;
    // Widen a one-tag selection over the following tags: in the segment, across the following
    // segments of the element, over the following strips (the last for the clipboard paste).
    virtual void HighlightTagLines() = 0;
    virtual void HighlightEndlessLines() = 0;
    virtual void HighlightStripLines() = 0;
    virtual void HighlightStripLinesForPaste() = 0;
    virtual void SetSegmentHighlightsOff() = 0;
    virtual void ResetHighlighting() = 0;
    // The output marks of the tag positions of the current base plate, on and off.
    virtual void SetTagHighlights() = 0;
    virtual void SetTagHighlightsOff() = 0;
    virtual void ToggleZoomMode() = 0;
    virtual void GetWindowOrigin() = 0;
    virtual void ShowDesignBasePlate() = 0;
    // The mouse wheel over the main window (keys as the MK_ flags, delta +-120 per notch).
    virtual void MouseWheel(int32_t keys, int32_t delta, int32_t x, int32_t y) = 0;
    // Pictures of the selected or current marking.
    virtual void AddPicture() = 0;
    virtual void CopyPicture() = 0;
    virtual void PastePicture() = 0;
    virtual void DeletePicture() = 0;
    virtual void RotatePicture() = 0;
    // 0 left, 1 right, 2 centre.
    virtual void AlignPicture(int32_t alignment) = 0;
    virtual void MirrorPicture(bool alongX) = 0;
    // The kind of the current selection, and whether the picture clipboard holds a picture.
    virtual SelectionKinds CurrentSelectionKinds() = 0;
    virtual bool PictureCopied() = 0;
};

// Plotting and engraving: the output-flag table, the device-list type code and the output and
// device dialogs, each shown modally.
class OutputWindows {
public:
    static constexpr const char* Name = "OutputWindows";
    virtual ~OutputWindows() = default;
    // The device-list type code that may produce a base plate of the name on the device type.
    virtual int32_t DeviceListTypeCode(const std::string& deviceType, const std::string& basePlateName) = 0;
    virtual void SetupOutputFlags() = 0;
    virtual void PlotProject() = 0;
    virtual void EngraveProject() = 0;
    virtual void HpglFileAccess() = 0;
    virtual void SpecialFeatures() = 0;
    virtual void Devices(bool isNewProject) = 0;
    virtual void PenDepots() = 0;
    virtual void PrinterSettings() = 0;
    virtual void ScaleFactor(bool isPrinterSheet) = 0;
};

// Printing and reports.
class PrintingWindows {
public:
    static constexpr const char* Name = "PrintingWindows";
    virtual ~PrintingWindows() = default;
    virtual void PrintProject() = 0;
    virtual void SupportPlates() = 0;
    virtual void PrintScreen() = 0;
};

// The element catalogue and user library.
class CatalogueWindows {
public:
    static constexpr const char* Name = "CatalogueWindows";
    virtual ~CatalogueWindows() = default;
    virtual void UserElements() = 0;
    // Lengths in micrometres.
    virtual void StripLayout(const std::string& stripeLabelName, int32_t labelWidth, int32_t labelHeight) = 0;
};

// The label layout editor.
class LayoutWindows {
public:
    static constexpr const char* Name = "LayoutWindows";
    virtual ~LayoutWindows() = default;
    virtual void TagLayout(const std::string& containerLabelName, int32_t frameType, int32_t labelWidth,
                           int32_t labelHeight, int32_t frameRadius) = 0;
};

// The designers: opens the one DesignerKind names (an empty name designs a new element).
class DesignerWindows {
public:
    static constexpr const char* Name = "DesignerWindows";
    virtual ~DesignerWindows() = default;
    virtual void OpenDesigner(const std::string& elementName) = 0;
};

// Project files: copying and deleting a project file chosen with the file dialog.
class FileWindows {
public:
    static constexpr const char* Name = "FileWindows";
    virtual ~FileWindows() = default;
    virtual void CopyProject() = 0;
    virtual void DeleteProject() = 0;
};

// One installed interface: the calls go through -> and *, which throw when none is installed.
template <class Interface> class Seam {
public:
    Seam() = default;
    template <class Implementation>
    Seam(std::shared_ptr<Implementation> implementation) : implementation_(std::move(implementation)) {}

    Interface* operator->() const { return &**this; }
    Interface& operator*() const {
        if (!implementation_)
            throw AppError(ErrInvalidProcedureCall, std::string("Not installed: ") + Interface::Name);
        return *implementation_;
    }
    bool Installed() const { return implementation_ != nullptr; }

private:
    std::shared_ptr<Interface> implementation_;
};

struct Neighbours {
    Seam<ViewCalls> view;
    Seam<OutputWindows> output;
    Seam<PrintingWindows> printing;
    Seam<CatalogueWindows> catalogue;
    Seam<LayoutWindows> layout;
    Seam<DesignerWindows> designer;
    Seam<FileWindows> files;
};

Neighbours& Current();
// Replaces every interface; members left empty are not installed afterwards.
void Install(Neighbours neighbours);

} // namespace MainWindow
