/*
 * Defines the marking view's shared variables with their start values, and the way back from
 * surface pixels to model coordinates. ViewZoom starts at 0, so pixel functions map everything to
 * 0 until a zoom is set.
 */
#include "view/ViewState.h"

#include "data/CheckedMath.h"

float ViewZoom = 0.0F;
int32_t ZoomLevel = 1;
int32_t ViewOffsetX = 0;
int32_t ViewOffsetY = 0;
HighlightRectangle HighlightRect;
PictureLayoutRecord PictureLayout;

namespace Highlighting {

bool SelectionInsertable = false;
bool SelectionEditable = false;
bool SelectionOnTags = false;
bool SelectionOnStrip = false;
bool SelectionHasPicture = false;
std::string SelectedElementName;
int32_t AnchorBasePlate = 0;
int32_t AnchorSegment = 0;
int32_t AnchorLabel = 0;
int32_t AnchorMarking = 0;

} // namespace Highlighting

namespace Visu {

bool SuppressScrollEvents = false;
int32_t VisibleWidth = 0;
int32_t VisibleHeight = 0;
int32_t LastScrollH = 0;
int32_t LastScrollV = 0;
int32_t WindowOriginX = 0;
int32_t WindowOriginY = 0;
ViewHost* InstalledHost = nullptr;

} // namespace Visu

namespace Win32Api {

// Undoes offset and scale in double and rounds once at the end; zoom must not be 0. Pixel 300 with
// viewLeft 100, zoom 0.5 and viewX 100 gives 200 / 0.5 - 100 = 300.
int32_t ModelX(int32_t px, int32_t viewLeft, float zoom, int32_t viewX) {
    return CheckedMath::Round((static_cast<double>(px) - viewLeft) / zoom - viewX);
}

int32_t ModelY(int32_t py, int32_t viewTop, float zoom, int32_t viewY) {
    return CheckedMath::Round((static_cast<double>(py) - viewTop) / zoom - viewY);
}

} // namespace Win32Api
