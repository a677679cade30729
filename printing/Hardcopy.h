#pragma once
// The label pictures that printed pages carry: frmHardcopy renders one marking at a time into an
// off-screen picture of the marking's own size (never shown), which the caller paints into the
// marking's rectangle on the page.
//
// The caller copies the marking into HardcopyMarking or HardcopyRadialMarking, calls CreatePicture or
// CreateRadialPicture on Hardcopy() and paints Image(); after the run it calls UnloadHardcopy. The
// picture is round(W x f) by round(H x f) pixels, W x H the marking's rectangle or the ring's outer
// box, f the pixels per micrometre; it starts clear (transparent) with black text. A text that does
// not fit its marking, produced anyway, may have the picture grow past the marking's rectangle to
// hold the whole text, as a plotter draws it: Placed() says where the picture then stands, and Cut()
// whether the reach given (the page) cut it.
//
// Errors reach the caller as AppError: a font FontFaceList lacks, a picture the sources lack, and a
// LineCount above 5.

#include "data/ProjectRecords.h"

#include <QColor>
#include <QImage>
#include <QRect>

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
    // useMarkingColour sets the text colour to the marking's, which stays for later calls. When the
    // marking's text does not fit (Matching False), the picture grows as far as its lines reach,
    // within reach (in the picture's pixels, the marking's top-left corner at 0,0).
    void CreatePicture(double pixelsPerMicrometre, double pixelsPerTenthMillimetre, int32_t useMarkingColour,
                       const QRect& reach = {});
    // Renders HardcopyRadialMarking's characters in the current text colour.
    void CreateRadialPicture(double pixelsPerMicrometre, double pixelsPerTenthMillimetre);

    // picHardcopy's image: exactly the drawn picture.
    const QImage& Image() const { return picHardcopy_; }
    const QColor& TextColor() const { return textColor_; }
    // The picture's rectangle in its pixels, the marking's top-left corner at 0,0: the marking's own
    // (0, 0, HardcopyPictureSize) unless the picture grew.
    const QRect& Placed() const { return placed_; }
    // Whether the reach cut the last picture's text, which does not fit: a line stands past it.
    bool Cut() const { return cut_; }

private:
    void Start(const QRect& placed);

    QImage picHardcopy_;
    QRect placed_;
    bool cut_ = false;
    QColor textColor_ = Qt::black;
};

// The pixels of the picture of a marking's rectangle width x height micrometres.
QSize HardcopyPictureSize(int32_t width, int32_t height, double pixelsPerMicrometre);

// The loaded renderer, loaded by the first use.
frmHardcopy& Hardcopy();
// Unloads it: the next use starts again with black text.
void UnloadHardcopy();
