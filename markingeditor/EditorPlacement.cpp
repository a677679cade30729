#include "markingeditor/EditorPlacement.h"

#include <algorithm>

namespace MarkingEditorRules {

namespace {

// The start of a window of this length on the screen's span from low to high, as near to wanted as
// the span allows; the low end wins when the window is longer than the span.
int32_t Inside(int32_t wanted, int32_t length, int32_t low, int32_t high) {
    return std::max(low, std::min(wanted, high - length));
}

} // namespace

PreviewPoint EditorPlace(const WindowRect& preview, PreviewPoint editorSize, const WindowRect& screen) {
    const int32_t besideLeft = preview.Right() + EditorPreviewGap;
    if (besideLeft + editorSize.x <= screen.Right())
        return {besideLeft, Inside(preview.top, editorSize.y, screen.top, screen.Bottom())};
    const int32_t belowTop = preview.Bottom() + EditorPreviewGap;
    if (belowTop + editorSize.y <= screen.Bottom())
        return {Inside(preview.left, editorSize.x, screen.left, screen.Right()), belowTop};
    return {Inside(besideLeft, editorSize.x, screen.left, screen.Right()),
            Inside(preview.top, editorSize.y, screen.top, screen.Bottom())};
}

} // namespace MarkingEditorRules
