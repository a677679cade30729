#pragma once
// The pictures of markings on the printer layouts: each marking's picture stretched onto its picture
// rectangle, flipped where its painted width or height is negative.

#include "data/ProjectRecords.h"
#include "platform/gdi/Surface.h"

namespace Win32Api {

// Paints the marking's picture from its holder. Throws AppError when the picture has no holder.
void PaintPicture(Gdi::Surface& surface, const MarkingRecord& marking);

// The marking's field on the printer layouts: an unselected one filled with `plain` under its picture;
// a selected one with a picture filled white under it and outlined with the selected pen; a selected
// one without a picture filled with `selected`.
void FillMarkingField(Gdi::Surface& surface, const MarkingRecord& marking, Gdi::Handle plain,
                      Gdi::Handle selected, Gdi::Handle white);

// floor(ViewZoom / DefaultZoom), 1 when that is 0: the width of the output previews' lines.
int32_t OutputLineWidth();

} // namespace Win32Api
