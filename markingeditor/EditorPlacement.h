#pragma once

// Where the marking editor's window goes beside its label preview, so that neither hides the other.

#include "markingeditor/LabelPreviewRules.h"
#include "shell/ScreenPlace.h"

#include <cstdint>

namespace MarkingEditorRules {

// A window's outer rectangle, or the screen's usable area, in pixels.
using WindowRect = ScreenPlace::Rect;

// Room left between the preview and the editor, pixels.
inline constexpr int32_t EditorPreviewGap = 8;

// The editor's top-left corner for an editor of the given outer size: right of the preview with
// their tops level; below it where the screen is too narrow for that; where neither fits, as far
// right as the screen allows. The editor never leaves the screen where it is smaller than it.
PreviewPoint EditorPlace(const WindowRect& preview, PreviewPoint editorSize, const WindowRect& screen);

} // namespace MarkingEditorRules
