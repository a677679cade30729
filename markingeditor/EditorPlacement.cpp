#include "markingeditor/EditorPlacement.h"

#include "shell/ScreenPlace.h"

namespace MarkingEditorRules {

using ScreenPlace::Inside;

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
