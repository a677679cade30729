#include "platform/gdi/DropoutRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Gdi {

namespace {

// The library the scan converter belongs to, made once for the program's life.
FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// The largest side of a mask in pixels: outlines larger than this are no small text.
constexpr int kMaxSide = 4096;

// 26.6 fixed point, FreeType's unit of outline coordinates.
FT_Pos Fixed(double value) {
    return static_cast<FT_Pos>(std::lround(value * 64.0));
}

// Whether the pixel or one of its eight neighbours is ink.
bool InkNear(const QImage& pixels, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < pixels.width() && py < pixels.height() &&
                pixels.pixelIndex(px, py) != 0) {
                return true;
            }
        }
    }
    return false;
}

// The drop-out rule finds a stroke where a scan line crosses it; a contour that lies wholly between
// the pixel centres of both directions (a short high mark, a dot) no scan line crosses, and it would
// vanish. Every point of every contour, every half pixel along it, keeps ink within a pixel: where
// none is, the pixel that holds the point is set.
void KeepOutlineInked(const QPainterPath& path, QPoint topLeft, QImage& pixels) {
    for (const QPolygonF& contour : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i < contour.size(); ++i) {
            const QPointF from = contour[i];
            const QPointF to = contour[(i + 1) % contour.size()];
            const int steps = std::max(1, static_cast<int>(std::ceil(QLineF(from, to).length() * 2)));
            for (int s = 0; s <= steps; ++s) {
                const QPointF p = from + (to - from) * s / steps;
                const int x = static_cast<int>(std::floor(p.x())) - topLeft.x();
                const int y = static_cast<int>(std::floor(p.y())) - topLeft.y();
                if (x >= 0 && y >= 0 && x < pixels.width() && y < pixels.height() && !InkNear(pixels, x, y)) {
                    pixels.setPixel(x, y, 1);
                }
            }
        }
    }
}

} // namespace

RasterMask RasterizeWithDropouts(const QPainterPath& path) {
    RasterMask mask;
    const FT_Library library = Library();
    const QRectF bounds = path.controlPointRect();
    if (library == nullptr || path.elementCount() == 0 || !bounds.isValid()) {
        return mask;
    }
    // A pixel of margin on every side: a drop-out pixel may lie just beside the outline's box.
    const int left = static_cast<int>(std::floor(bounds.left())) - 1;
    const int top = static_cast<int>(std::floor(bounds.top())) - 1;
    const int width = static_cast<int>(std::ceil(bounds.right())) + 1 - left;
    const int height = static_cast<int>(std::ceil(bounds.bottom())) + 1 - top;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return mask;
    }

    // The outline in the mask's pixels, y up from its bottom edge as FreeType counts.
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;
    const auto add = [&](const QPointF& p, char tag) {
        points.push_back({Fixed(p.x() - left), Fixed(height - (p.y() - top))});
        tags.push_back(tag);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            if (!points.empty()) {
                contours.push_back(static_cast<short>(points.size() - 1));
            }
            add(element, FT_CURVE_TAG_ON);
            break;
        case QPainterPath::LineToElement:
            add(element, FT_CURVE_TAG_ON);
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 >= path.elementCount()) {
                return mask;
            }
            add(element, FT_CURVE_TAG_CUBIC);
            add(path.elementAt(i + 1), FT_CURVE_TAG_CUBIC);
            add(path.elementAt(i + 2), FT_CURVE_TAG_ON);
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    contours.push_back(static_cast<short>(points.size() - 1));
    if (points.size() > static_cast<size_t>(std::numeric_limits<short>::max())) {
        return mask;
    }

    FT_Outline outline{};
    outline.n_contours = static_cast<decltype(outline.n_contours)>(contours.size());
    outline.n_points = static_cast<decltype(outline.n_points)>(points.size());
    outline.points = points.data();
    outline.tags = tags.data();
    outline.contours = contours.data();
    outline.flags = FT_OUTLINE_SMART_DROPOUTS | FT_OUTLINE_INCLUDE_STUBS;

    // Format_Mono holds its rows top first, the leftmost pixel in the high bit: FreeType's mono bitmap.
    QImage pixels(width, height, QImage::Format_Mono);
    pixels.fill(0);
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(height);
    bitmap.width = static_cast<unsigned>(width);
    bitmap.pitch = static_cast<int>(pixels.bytesPerLine());
    bitmap.buffer = pixels.bits();
    bitmap.num_grays = 2;
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    if (FT_Outline_Get_Bitmap(library, &outline, &bitmap) != 0) {
        return mask;
    }
    KeepOutlineInked(path, {left, top}, pixels);
    pixels.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)});
    mask.pixels = std::move(pixels);
    mask.topLeft = {left, top};
    return mask;
}

} // namespace Gdi
