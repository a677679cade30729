// The drillings editor's coordinate boxes: Enter in a box, or leaving it, gives the picked drilling
// its typed centre and size, or the cut-outs of a circle their typed length and depth.

#include "layouteditors/DrillingEditor.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "layouteditors/CoordinateBoxes.h"
#include "shell/NumberText.h"

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

} // namespace

// Works on its own copy of the texts, so the caller's stay as they are when the box holds no
// number. The box index must be within the array, as at() throws otherwise.
std::optional<std::array<std::string, DrillingBoxCount>>
DrillingEditor::ValidateCoordinate(int box, std::array<std::string, DrillingBoxCount> texts) const {
    const std::optional<double> value = NumberText::Parse(texts.at(static_cast<size_t>(box)));
    if (!value)
        return std::nullopt;
    texts[static_cast<size_t>(box)] = NumberText::FormatHalfAway(*value, 2);
    // A circle's base stays round.
    if (selection.index >= 0 && static_cast<size_t>(selection.index) < layout.Drillings.size() &&
        FrameTypes::IsDrillGroupBase(layout.Drillings[static_cast<size_t>(selection.index)].FrameType)) {
        // The box just typed in wins: a new width is copied to the height, and a new height to the
        // width.
        if (box == 2)
            texts[3] = texts[2];
        else if (box == 3)
            texts[2] = texts[3];
    }
    return texts;
}

// Centres each cut-out on its side of the base with one common length and depth. Only the four
// edges are written, so kind and selection stay.
void DrillingEditor::PlaceCutouts(const LayoutComponent& base, int32_t length, int32_t depth) {
    auto& items = layout.Drillings;
    for (size_t i = 1; i < items.size(); ++i) {
        const int16_t kind = items[i].FrameType;
        const bool topOrBottom = kind < FirstSideCutout;
        // The sum of both edges is twice the middle; halving it once, together with the length,
        // keeps rounding to a single step. A base from 1000 to 2000 and a length of 150 give 1425
        // to 1575.
        const int32_t sum = topOrBottom ? base.Left + base.Right : base.Top + base.Bottom;
        const LayoutComponent placed =
            CutoutRectangle(kind, base, depth, Round((sum - length) / 2.0), Round((sum + length) / 2.0));
        items[i].Left = placed.Left;
        items[i].Top = placed.Top;
        items[i].Right = placed.Right;
        items[i].Bottom = placed.Bottom;
    }
}

CoordinateEntry DrillingEditor::EnterCoordinate(int box, std::array<std::string, DrillingBoxCount>& texts) {
    const auto formatted = ValidateCoordinate(box, texts);
    if (!formatted)
        return {};
    // The caller's texts are replaced before the fit is checked, so they keep the typed values
    // even when the drilling is refused.
    texts = *formatted;
    if (selection.index < 0 || static_cast<size_t>(selection.index) >= layout.Drillings.size())
        return {true, std::nullopt};
    const auto numbers = BoxNumbers<DrillingBoxCount>(
        FirstFourBoxes, [&](int box) { return texts[static_cast<size_t>(box)]; });
    if (!numbers)
        return {};
    auto& items = layout.Drillings;
    const LayoutComponent& picked = items[static_cast<size_t>(selection.index)];
    const int16_t t = picked.FrameType;
    // From the last box the focus wraps to the first, but for a cut-out to box 2, since its centre
    // is not taken from the boxes.
    const int next = box < 3 ? box + 1 : t > 0 ? 2 : 0;
    // Compared as shown text, so leaving an unchanged box neither rounds the stored edges nor adds
    // an undo step.
    if (texts == SelectedCoordinates())
        return {true, next};
    const auto [cx, cy, sx, sy] = *numbers;
    const LayoutComponent& base = items[0];

    int32_t result = FitsOutline;
    int32_t length = 0, depth = 0;
    if (FrameTypes::IsDrillGroupBase(t)) {
        const CutoutMeasures m = GroupCutouts();
        length = m.length;
        depth = m.depth;
        // Cut-outs keep their size when the circle changes, so the diameter must hold their length
        // and the radius their depth. Length 150 and depth 100 need at least 2 mm.
        if (sx * 100 < length || sx * 50 < depth)
            result = CutoutMisfit;
    } else if (t > 0) {
        // Length runs along the side: for top and bottom cut-outs it is the width box, for left
        // and right ones the height box.
        length = Round(t < FirstSideCutout ? sx * 100 : sy * 100);
        depth = Round(t < FirstSideCutout ? sy * 100 : sx * 100);
        const int32_t side = base.Bottom - base.Top;
        if (!(depth <= side / 2.0 && length <= side))
            result = CutoutMisfit;
    }
    // For a cut-out the circle itself stays put and is checked again with the new depth around it.
    LayoutComponent rect = t > 0 ? base : picked;
    if (t <= 0) {
        // Centre and size in millimetres become edges in hundredths: centre 20 and width 10 give
        // 1500 and 2500.
        rect.Left = Round(cx * 100 - sx * 50);
        rect.Top = Round(cy * 100 - sy * 50);
        rect.Right = Round(sx * 50 + cx * 100);
        rect.Bottom = Round(sy * 50 + cy * 100);
    }
    if (result != CutoutMisfit)
        result = CheckSelection(rect.Left, rect.Top, rect.Right, rect.Bottom, depth);
    if (result != FitsOutline) {
        ShowFitMessage(result);
        return {};
    }
    // Recorded after the last refusal and before the first change, so the step holds the state to
    // return to.
    RecordStep();
    LayoutComponent& item = items[static_cast<size_t>(selection.index)];
    if (t <= 0) {
        item.Left = rect.Left;
        item.Top = rect.Top;
        item.Right = rect.Right;
        item.Bottom = rect.Bottom;
        const int32_t w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
        // A slot whose longer side has changed takes the other slot code, because drawing places
        // the round ends by code. Equal sides keep the code.
        if (t == FrameTypes::DrillSlotHorizontal && h > w)
            item.FrameType = FrameTypes::DrillSlotVertical;
        else if (t == FrameTypes::DrillSlotVertical && w > h)
            item.FrameType = FrameTypes::DrillSlotHorizontal;
    }
    // Typing the size of one cut-out resizes the whole group.
    if (FrameTypes::IsDrillGroupBase(t) || t > 0)
        PlaceCutouts(rect, length, depth);
    DrawLayout();
    return {true, next};
}

} // namespace LayoutEditors
