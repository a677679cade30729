#pragma once
// Images, layout: where a picture goes in a marking's area. The picture is scaled to fill one axis
// of the area with its aspect ratio kept and aligned on the other; a mirrored picture gets a negative
// size and its origin on the far edge, so that the painter flips it.

#include "data/ProjectRecords.h"

#include <cstdint>

// The input and the result of one layout. The caller sets the area (a marking's width and height)
// right before Images::LayoutPicture.
struct PictureLayoutRecord {
    int32_t AreaWidth = 0;
    int32_t AreaHeight = 0;
    int32_t FitsHeight = 0; // 1: scaled to the area's height, room to spare across; 0: to its width
    int32_t OffsetX = 0;    // paint origin from the area's left and top edge
    int32_t OffsetY = 0;
    int32_t Width = 0; // painted size; negative when mirrored left-right or upside down
    int32_t Height = 0;
};

namespace Images {

// The layout of a picture of natural size pictureWidth x pictureHeight (only the ratio counts) into
// the area of `layout`, whose results it fills. Alignment 0 is left (or bottom when the picture
// leaves room up and down), 1 right (or top), 2 centre.
void ComputeLayout(PictureLayoutRecord& layout, int32_t pictureWidth, int32_t pictureHeight,
                   int32_t alignment, bool upsideDown, bool leftRight);

// The layout of picture n into PictureLayout's area, with the natural size of its holder. Throws
// AppError when the picture has no holder.
void LayoutPicture(int32_t n, int32_t alignment, bool upsideDown, bool leftRight);

// Applies PictureLayout to the marking: paint origin at its top-left corner plus the offsets, the
// painted size, and with withFit the fit flag.
void ApplyLayout(MarkingRecord& marking, bool withFit);

// PictureLayout's area set to the marking's width and height.
void SetLayoutArea(const MarkingRecord& marking);

} // namespace Images
