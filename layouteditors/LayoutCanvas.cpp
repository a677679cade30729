/*
 * Paints what surrounds the label: DrawSurround wipes the whole canvas, so it has to come before
 * the strip and the label.
 */
#include "layouteditors/LayoutCanvas.h"

#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"

namespace LayoutEditors {

void DrawSurround(Gdi::Surface& s) {
    s.Clear();
    const Gdi::CreatedObject surround(s, s.CreateSolidBrush(Colors::Rgb(128, 128, 128)));
    s.FillRect({0, 0, s.Width(), s.Height()}, surround.Object());
}

void DrawControlStrip(LayoutPainter& p, const LayoutView& view) {
    p.SetFillSolid(true);
    p.SetColors(ColorSettings.FormBackground, ColorSettings.FormBackground);
    // Scrolled by 40, the strip starts at -40, above the canvas.
    p.Box(0, static_cast<float>(-view.scroll), static_cast<float>(view.LineSeparatorX()),
          static_cast<float>(view.StripHeight()));
}

} // namespace LayoutEditors
