/*
 * Window places are found by listing candidate rectangles, dropping those that leave the screen or
 * hit an obstacle, and taking the one nearest to the wanted place. PreviewPlace tries the wanted
 * place, then the four sides of the editor, and hands over to PreviewKeptClear when none fits.
 * EditorPlace works the other way round, from a fixed preview. RoomsClearOf uses the same edge
 * idea for sizes instead of places. Nothing is stored between calls.
 */
#include "markingeditor/EditorPlacement.h"

#include "shell/ScreenPlace.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace MarkingEditorRules {

using ScreenPlace::Inside;

namespace {

// Strict comparisons: frames that merely share an edge do not overlap. The candidates that touch a
// control's edge depend on this, as they would all be refused otherwise.
bool Overlap(const WindowRect& a, const WindowRect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

WindowRect At(const WindowRect& r, int32_t left, int32_t top) {
    return {left, top, r.width, r.height};
}

WindowRect OnScreen(const WindowRect& r, const WindowRect& screen) {
    return At(r, Inside(r.left, r.width, screen.left, screen.Right()),
              Inside(r.top, r.height, screen.top, screen.Bottom()));
}

// Whole on the screen; a frame larger than the screen at its top or left edge.
bool Whole(const WindowRect& r, const WindowRect& screen) {
    return OnScreen(r, screen) == r;
}

// The squared distance is enough for comparing; the products are taken in 64 bits because the
// square of 46341 already exceeds 32.
int64_t Distance(const WindowRect& a, const WindowRect& b) {
    const int64_t x = a.left - b.left;
    const int64_t y = a.top - b.top;
    return x * x + y * y;
}

// Of the candidates whole on the screen and clear of every obstacle, the one nearest to wanted.
std::optional<WindowRect> Nearest(const WindowRect& wanted, const std::vector<WindowRect>& candidates,
                                  std::span<const WindowRect> obstacles, const WindowRect& screen) {
    std::optional<WindowRect> best;
    for (const WindowRect& c : candidates) {
        if (!Whole(c, screen) || std::any_of(obstacles.begin(), obstacles.end(),
                                             [&c](const WindowRect& o) { return Overlap(c, o); }))
            continue;
        // On equal distances the earlier candidate stays, so the order of the list decides ties.
        if (!best || Distance(c, wanted) < Distance(*best, wanted))
            best = c;
    }
    return best;
}

} // namespace

WindowRect PreviewPlace(const WindowRect& wanted, const WindowRect& editor,
                        std::span<const WindowRect> controls, const WindowRect& screen) {
    const WindowRect w = OnScreen(wanted, screen);
    if (!Overlap(w, editor))
        return w;
    const int32_t acrossTop = Inside(w.top, w.height, screen.top, screen.Bottom());
    const int32_t downLeft = Inside(w.left, w.width, screen.left, screen.Right());
    // With the editor's left at 500 and a preview 300 wide, the first candidate starts at 500 - 8
    // - 300 = 192. A candidate pushed off the screen is not moved back but refused by Nearest.
    const std::vector<WindowRect> beside{
        At(w, editor.left - EditorPreviewGap - w.width, acrossTop),
        At(w, editor.Right() + EditorPreviewGap, acrossTop),
        At(w, downLeft, editor.top - EditorPreviewGap - w.height),
        At(w, downLeft, editor.Bottom() + EditorPreviewGap),
    };
    if (const std::optional<WindowRect> place = Nearest(w, beside, std::span(&editor, 1), screen))
        return *place;
    return PreviewKeptClear(w, controls, screen);
}

WindowRect PreviewKeptClear(const WindowRect& wanted, std::span<const WindowRect> controls,
                            const WindowRect& screen) {
    const WindowRect w = OnScreen(wanted, screen);
    // The places where the frame touches the screen's edges or a control's, across and down.
    std::vector<int32_t> lefts{w.left, screen.left, screen.Right() - w.width};
    std::vector<int32_t> tops{w.top, screen.top, screen.Bottom() - w.height};
    // The nearest clear place has each coordinate either as wanted or stopped by an edge, so these
    // values crossed with each other are enough. Each control adds two values a direction: five
    // controls give 13 lefts and 13 tops, 169 candidates.
    for (const WindowRect& c : controls) {
        lefts.insert(lefts.end(), {c.Right(), c.left - w.width});
        tops.insert(tops.end(), {c.Bottom(), c.top - w.height});
    }
    std::vector<WindowRect> candidates;
    for (const int32_t left : lefts)
        for (const int32_t top : tops)
            candidates.push_back(At(w, left, top));
    // Each round drops the last control of the span, which is why the caller's order matters. The
    // wanted place is itself a candidate at distance zero, so a frame that is already clear does
    // not move.
    for (std::size_t kept = controls.size(); kept > 0; --kept)
        if (const std::optional<WindowRect> place = Nearest(w, candidates, controls.first(kept), screen))
            return *place;
    return w;
}

PreviewPoint EditorPlace(const WindowRect& preview, PreviewPoint editorSize, const WindowRect& screen) {
    // With the preview's right edge at 600, an editor 700 wide would end at 1308; on a screen
    // ending at 1280 it goes below instead.
    const int32_t besideLeft = preview.Right() + EditorPreviewGap;
    if (besideLeft + editorSize.x <= screen.Right())
        return {besideLeft, Inside(preview.top, editorSize.y, screen.top, screen.Bottom())};
    const int32_t belowTop = preview.Bottom() + EditorPreviewGap;
    if (belowTop + editorSize.y <= screen.Bottom())
        return {Inside(preview.left, editorSize.x, screen.left, screen.Right()), belowTop};
    // Pulled back onto the screen, the editor may cover part of the preview here.
    return {Inside(besideLeft, editorSize.x, screen.left, screen.Right()),
            Inside(preview.top, editorSize.y, screen.top, screen.Bottom())};
}

std::vector<PreviewPoint> RoomsClearOf(std::span<const WindowRect> controls, const WindowRect& screen) {
    // Every rectangle whose sides lie on the screen's edges or the controls' far sides.
    std::vector<int32_t> lefts{screen.left};
    std::vector<int32_t> rights{screen.Right()};
    std::vector<int32_t> tops{screen.top};
    std::vector<int32_t> bottoms{screen.Bottom()};
    for (const WindowRect& c : controls) {
        lefts.push_back(c.Right());
        rights.push_back(c.left);
        tops.push_back(c.Bottom());
        bottoms.push_back(c.top);
    }
    std::vector<PreviewPoint> rooms;
    // Equal sizes count as larger too, so a size found twice is kept once.
    const auto larger = [](PreviewPoint a, PreviewPoint b) { return a.x >= b.x && a.y >= b.y; };
    for (const int32_t left : lefts)
        for (const int32_t right : rights)
            for (const int32_t top : tops)
                for (const int32_t bottom : bottoms) {
                    const WindowRect room{left, top, right - left, bottom - top};
                    // Sides taken from different controls can lie in reverse order, giving no
                    // width or height, and a control partly off the screen gives sides beyond it.
                    if (room.width <= 0 || room.height <= 0 || !Whole(room, screen) ||
                        std::any_of(controls.begin(), controls.end(),
                                    [&room](const WindowRect& c) { return Overlap(room, c); }))
                        continue;
                    const PreviewPoint size{room.width, room.height};
                    if (std::any_of(rooms.begin(), rooms.end(),
                                    [&](PreviewPoint kept) { return larger(kept, size); }))
                        continue;
                    // No kept size contains another: 600 x 300 removes 500 x 300, while 300 x 500
                    // stays beside it.
                    std::erase_if(rooms, [&](PreviewPoint kept) { return larger(size, kept); });
                    rooms.push_back(size);
                }
    return rooms;
}

} // namespace MarkingEditorRules
