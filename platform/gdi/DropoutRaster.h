#pragma once
// The pixels of a filled outline as FreeType's monochrome scan converter sets them with smart drop-out
// control (the rule TrueType's SCANTYPE 4 asks for, stubs included, in both directions): a pixel
// whose centre lies inside, and where a stroke is too thin to hold a pixel centre, the pixel nearest
// to its middle; and a contour no scan line crosses (a dot, a short high mark smaller than a pixel
// either way) the pixels that hold it, so that every point of every contour has ink within a pixel.
// A stroke of any thinness or shortness keeps its ink, as a pen's line does.

#include <QImage>
#include <QPainterPath>
#include <QPoint>

namespace Gdi {

struct RasterMask {
    // One bit a pixel (Format_Mono), colour 1 the ink, colour 0 transparent; null for an empty path.
    QImage pixels;
    // The device pixel of the mask's top-left pixel.
    QPoint topLeft;
};

// The path in device pixels, filled by the non-zero rule.
RasterMask RasterizeWithDropouts(const QPainterPath& path);

} // namespace Gdi
