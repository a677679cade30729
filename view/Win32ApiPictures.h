#pragma once
// The pictures of markings on the printer layouts: each marking's picture stretched onto its picture
// rectangle, flipped where its painted width or height is negative.

#include "data/ProjectRecords.h"
#include "platform/gdi/Surface.h"

namespace Win32Api {

// Paints the marking's picture from its holder. Throws AppError when the picture has no holder.
void PaintPicture(Gdi::Surface& surface, const MarkingRecord& marking);

// floor(ViewZoom / DefaultZoom), 1 when that is 0: the width of the output previews' lines.
int32_t OutputLineWidth();

} // namespace Win32Api
