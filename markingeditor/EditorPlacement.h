#pragma once

// Where the marking editor's window goes beside its label preview, and where the preview stands by
// the editor, so that the preview hides none of the controls the operator types into or presses.

#include "markingeditor/LabelPreviewRules.h"
#include "shell/ScreenPlace.h"

#include <cstdint>
#include <span>
#include <vector>

namespace MarkingEditorRules {

// A window's outer rectangle, or the screen's usable area, in pixels.
using WindowRect = ScreenPlace::Rect;

// Room left between the preview and the editor, pixels.
inline constexpr int32_t EditorPreviewGap = 8;

// The editor's top-left corner for an editor of the given outer size: right of the preview with
// their tops level; below it where the screen is too narrow for that; where neither fits, as far
// right as the screen allows. The editor never leaves the screen where it is smaller than it.
PreviewPoint EditorPlace(const WindowRect& preview, PreviewPoint editorSize, const WindowRect& screen);

// The preview's frame at its opening, for the preview wanted there (its stored or first place, at its
// size) and the editor's frame: the wanted place where it leaves the editor clear; else beside the
// editor, the side nearest the wanted place, where the screen has room for it there; else as near to
// the wanted place as keeps it clear of the editor's controls (PreviewKeptClear). Always whole on the
// screen where it is smaller than it.
WindowRect PreviewPlace(const WindowRect& wanted, const WindowRect& editor,
                        std::span<const WindowRect> controls, const WindowRect& screen);

// The preview's frame once it was moved or grown to wanted: whole on the screen, covering none of the
// editor's controls, as near to the wanted place as that allows. The controls come most important
// first: where no place on the screen leaves them all clear, the last ones are given up first.
WindowRect PreviewKeptClear(const WindowRect& wanted, std::span<const WindowRect> controls,
                            const WindowRect& screen);

// The sizes of the largest frames the screen holds clear of every control: each a rectangle on the
// screen that touches a control or the screen's edge on every side and is not part of a larger one.
// A frame fits somewhere on the screen clear of them all exactly when it fits one of them.
std::vector<PreviewPoint> RoomsClearOf(std::span<const WindowRect> controls, const WindowRect& screen);

} // namespace MarkingEditorRules
