#pragma once
// The label pictures that printed pages carry: frmHardcopy renders one marking at a time into an
// off-screen picture of the marking's own size (never shown), which the caller paints into the
// marking's rectangle on the page.
//
// The caller copies the marking into HardcopyMarking or HardcopyRadialMarking, calls CreatePicture or
// CreateRadialPicture on Hardcopy() and paints Image(); after the run it calls UnloadHardcopy. The
// picture is round(W x f) by round(H x f) pixels, W x H the marking's rectangle or the ring's outer
// box, f the pixels per micrometre; it starts clear (transparent) with black text.
//
// Errors reach the caller as AppError: a font FontFaceList lacks, a picture the sources lack, and a
// LineCount above 5.

#include "data/ProjectRecords.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

// What the renderer reads beside the marking: the project's pictures by index and the code page of a
// font's line bytes. The program's sources read the marking view's picture holders and the
// catalogue; tests fill their own.
class HardcopySources {
public:
    virtual ~HardcopySources() = default;
    // Null when the project holds no picture of that index.
    virtual const QImage* Picture(int32_t index) const = 0;
    virtual int32_t CodePageOfFont(const std::string& fontName) const = 0;
};
void InstallHardcopySources(std::shared_ptr<HardcopySources> sources);

class frmHardcopy {
public:
    frmHardcopy();

    // Renders HardcopyMarking: its picture first, then, when it is Filled, its lines. A non-zero
    // useMarkingColour sets the text colour to the marking's, which stays for later calls.
    void CreatePicture(double pixelsPerMicrometre, double pixelsPerTenthMillimetre, int32_t useMarkingColour);
    // Renders HardcopyRadialMarking's characters in the current text colour.
    void CreateRadialPicture(double pixelsPerMicrometre, double pixelsPerTenthMillimetre);

    // picHardcopy's image: exactly the drawn picture.
    const QImage& Image() const { return picHardcopy_; }
    const QColor& TextColor() const { return textColor_; }

private:
    void Start(int32_t width, int32_t height, double pixelsPerMicrometre);

    QImage picHardcopy_;
    QColor textColor_ = Qt::black;
};

// The loaded renderer, loaded by the first use.
frmHardcopy& Hardcopy();
// Unloads it: the next use starts again with black text.
void UnloadHardcopy();
