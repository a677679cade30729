/*
 * Turns a marking's rectangle and picture into paint on a GDI surface, using the zoom and offsets
 * of the view state as they stand at the call. The field painter fills first and then calls the
 * picture painter, because a later fill would hide the picture. The line width for output drawing
 * comes from the same zoom, so all of this needs the view state set beforehand.
 */
#include "view/Win32ApiPictures.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"
#include "shell/ProgramGlobals.h"
#include "view/ImagesHolders.h"
#include "view/ViewState.h"

#include <array>
#include <cmath>

namespace Win32Api {

void PaintPicture(Gdi::Surface& surface, const MarkingRecord& marking) {
    const MarkingPicture& picture = marking.Picture;
    const QImage* image = Images::HolderImage(picture.PictureIndex);
    if (image == nullptr)
        throw AppError(ErrInvalidProcedureCall,
                       "No picture holder " + Images::HolderName(picture.PictureIndex));
    // Single precision, unrounded, as the window's stretching paint takes them.
    const float left = ViewZoom * static_cast<float>(CheckedMath::Add(ViewOffsetX, picture.PictureLeft));
    const float top = ViewZoom * static_cast<float>(CheckedMath::Add(ViewOffsetY, picture.PictureTop));
    const float width = ViewZoom * static_cast<float>(picture.PictureWidth);
    const float height = ViewZoom * static_cast<float>(picture.PictureHeight);
    surface.StretchPicture(left, top, width, height, *image);
}

void FillMarkingField(Gdi::Surface& surface, const MarkingRecord& marking, Gdi::Handle plain,
                      Gdi::Handle selected, Gdi::Handle white) {
    const Gdi::Rect r{PixelX(marking.Left), PixelY(marking.Top), PixelX(marking.Right),
                      PixelY(marking.Bottom)};
    if (!IsSet(marking.Selected)) {
        surface.FillRect(r, plain);
        if (IsSet(marking.HasPicture))
            PaintPicture(surface, marking);
    } else if (IsSet(marking.HasPicture)) {
        surface.FillRect(r, white);
        PaintPicture(surface, marking);
        // The first corner is repeated as the fifth point because a polyline does not close
        // itself. It is drawn after the picture, which would otherwise cover it.
        const std::array<Gdi::Point, 5> outline{
            {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Left, r.Top}}};
        surface.Polyline(outline);
    } else {
        surface.FillRect(r, selected);
    }
}

int32_t OutputLineWidth() {
    // A ratio of 2.7 gives 2; 0.4 floors to 0 and is raised to 1.
    const int32_t level = CheckedMath::Round(std::floor(static_cast<double>(ViewZoom / DefaultZoom)));
    return level == 0 ? 1 : level;
}

} // namespace Win32Api
