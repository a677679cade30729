/*
 * Computes where a picture is painted in a marking's area and writes the result into the marking.
 * SetLayoutArea, LayoutPicture and ApplyLayout hand one layout on through the shared
 * PictureLayout, so they run in that order with no other layout in between. ComputeLayout does the
 * arithmetic on the record it is given and touches no shared state.
 */
#include "view/ImagesLayout.h"
#include "view/ViewState.h"

#include "data/CheckedMath.h"
#include "platform/error/AppError.h"
#include "view/ImagesHolders.h"

#include <cmath>

namespace Images {

namespace {

int32_t Nearest(double value) {
    return CheckedMath::Round(value);
}

} // namespace

void ComputeLayout(PictureLayoutRecord& layout, int32_t pictureWidth, int32_t pictureHeight,
                   int32_t alignment, bool upsideDown, bool leftRight) {
    if (pictureWidth <= 0 || pictureHeight <= 0)
        throw AppError(ErrDivisionByZero, "The picture has no size");
    const int32_t aw = layout.AreaWidth;
    const int32_t ah = layout.AreaHeight;
    const double ratioW = static_cast<double>(aw) / pictureWidth;
    const double ratioH = static_cast<double>(ah) / pictureHeight;
    // The smaller ratio keeps the picture inside the area on both axes. An area of 20000 x 10000
    // and a picture of 400 x 100 give ratios 50 and 100, so the size is 20000 x 5000 and 5000 stay
    // free vertically.
    const double scale = ratioW < ratioH ? ratioW : ratioH;
    const int32_t w = Nearest(scale * pictureWidth);
    const int32_t h = Nearest(scale * pictureHeight);
    if (ratioW < ratioH) {
        layout.FitsHeight = 0;
        layout.OffsetX = leftRight ? w : 0;
        switch (alignment) {
        case 0:
            // A height of 5000 in an area of 10000 starts at 5000 and extends down; upside down it
            // starts at 10000 with a negative height and covers the same strip.
            layout.OffsetY = upsideDown ? ah : ah - h;
            break;
        case 1:
            layout.OffsetY = upsideDown ? h : 0;
            break;
        default:
            // Adding in double before halving keeps ah + h from overflowing 32 bits.
            layout.OffsetY =
                Nearest((upsideDown ? ah + static_cast<double>(h) : ah - static_cast<double>(h)) / 2);
            break;
        }
    } else {
        // Equal ratios land here too; w then equals the area's width and the three alignments give
        // the same offset.
        layout.FitsHeight = 1;
        layout.OffsetY = upsideDown ? h : 0;
        switch (alignment) {
        case 0:
            layout.OffsetX = leftRight ? w : 0;
            break;
        case 1:
            layout.OffsetX = leftRight ? aw : aw - w;
            break;
        default:
            layout.OffsetX =
                Nearest((leftRight ? aw + static_cast<double>(w) : aw - static_cast<double>(w)) / 2);
            break;
        }
    }
    layout.Width = leftRight ? -w : w;
    layout.Height = upsideDown ? -h : h;
}

void LayoutPicture(int32_t n, int32_t alignment, bool upsideDown, bool leftRight) {
    const QImage* picture = Holders().Find(HolderName(n));
    if (picture == nullptr)
        throw AppError(ErrSubscriptOutOfRange, "The picture " + std::to_string(n) + " has no holder");
    ComputeLayout(PictureLayout, picture->width(), picture->height(), alignment, upsideDown, leftRight);
}

void ApplyLayout(MarkingRecord& marking, bool withFit) {
    MarkingPicture& picture = marking.Picture;
    if (withFit)
        picture.PictureFitsHeight = PictureLayout.FitsHeight;
    picture.PictureLeft = CheckedMath::Add(marking.Left, PictureLayout.OffsetX);
    picture.PictureTop = CheckedMath::Add(marking.Top, PictureLayout.OffsetY);
    picture.PictureWidth = PictureLayout.Width;
    picture.PictureHeight = PictureLayout.Height;
}

void SetLayoutArea(const MarkingRecord& marking) {
    PictureLayout.AreaWidth = CheckedMath::Sub(marking.Right, marking.Left);
    PictureLayout.AreaHeight = CheckedMath::Sub(marking.Bottom, marking.Top);
}

} // namespace Images
