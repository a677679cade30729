// The drillings editor's geometry: the fit checks against the inner outline, where a drawn
// rectangle may start, the cut-outs of a notched or indented circle, creating a drilling from a
// drawn rectangle, and the controls that choose the next kind and the frame radius.

#include "layouteditors/DrillingEditor.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/FrameTypes.h"
#include "layouteditors/DrillingArea.h"
#include "layouteditors/WorkingLayout.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <charconv>
#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

// The cut-out kinds of a variant of cmbIndents.
std::vector<int16_t> CutoutKinds(int entry) {
    // Entries 0 and 1 stand for cut-outs on all four sides, in the order top, bottom, left, right;
    // from 2 on the entry is the cut-out's own code. Another entry gives an empty list, and
    // BuildCutouts then changes nothing.
    if (entry == 0)
        return {2, 4, 6, 8};
    if (entry == 1)
        return {3, 5, 7, 9};
    if (entry >= 2 && entry < IndentEntryCount)
        return {static_cast<int16_t>(entry)};
    return {};
}

} // namespace

// The base gives the position across the side, and from and to give the position along it. The
// result is marked selected like the rest of its group.
LayoutComponent CutoutRectangle(int16_t kind, const LayoutComponent& base, int32_t depth, int32_t from,
                                int32_t to) {
    LayoutComponent c;
    c.Selected = FlagTrue;
    c.FrameType = kind;
    const int32_t L = base.Left, T = base.Top, R = base.Right, B = base.Bottom, d = depth;
    const std::array<std::array<int32_t, 2>, 8> across = {{
        {T, T + d}, // 2 top notch
        {T - d, T}, // 3 top indent
        {B - d, B}, // 4 bottom notch
        {B, B + d}, // 5 bottom indent
        {L, L + d}, // 6 left notch
        {L - d, L}, // 7 left indent
        {R - d, R}, // 8 right notch
        {R, R + d}, // 9 right indent
    }};
    // This must come before the table lookup, which is indexed by kind - 2. A kind outside 2 to 9
    // comes back with its edges unset.
    if (kind < 2 || kind > 9)
        return c;
    // Each pair runs from the smaller to the larger coordinate. With the base's top at 1000 and
    // depth 100, a top notch spans 1000 to 1100 and a top indent 900 to 1000.
    const auto& [near, far] = across[static_cast<size_t>(kind - 2)];
    if (kind < FirstSideCutout) {
        c.Left = from;
        c.Right = to;
        c.Top = near;
        c.Bottom = far;
    } else {
        c.Top = from;
        c.Bottom = to;
        c.Left = near;
        c.Right = far;
    }
    return c;
}

// Overwrites the items after the base and never lengthens the list, so callers size it first: five
// items for cut-outs on four sides, two for one. The offset is taken off both ends of the side, so
// a base from 1000 to 2000 with offset 425 leaves a cut-out from 1425 to 1575.
void DrillingEditor::BuildCutouts(int32_t depth, int32_t offset) {
    auto& items = layout.Drillings;
    if (items.empty())
        return;
    const LayoutComponent base = items[0];
    size_t at = 1;
    for (const int16_t kind : CutoutKinds(indentsEntry)) {
        if (at >= items.size())
            return;
        const bool topOrBottom = kind < FirstSideCutout;
        items[at++] = CutoutRectangle(kind, base, depth, (topOrBottom ? base.Left : base.Top) + offset,
                                      (topOrBottom ? base.Right : base.Bottom) - offset);
    }
}

// Item 1 speaks for the whole group, which holds because BuildCutouts and PlaceCutouts give all
// cut-outs the same measures. The offset assumes a centred cut-out: base 1000 and length 150 give
// 425. Without a cut-out all three are zero.
DrillingEditor::CutoutMeasures DrillingEditor::GroupCutouts() const {
    CutoutMeasures m;
    if (layout.Drillings.size() < 2)
        return m;
    const LayoutComponent& base = layout.Drillings[0];
    const LayoutComponent& c = layout.Drillings[1];
    if (c.FrameType < FirstSideCutout) {
        m.length = c.Right - c.Left;
        m.depth = c.Bottom - c.Top;
        m.offset = Round((base.Right - base.Left - m.length) / 2.0);
    } else {
        m.length = c.Bottom - c.Top;
        m.depth = c.Right - c.Left;
        m.offset = Round((base.Bottom - base.Top - m.length) / 2.0);
    }
    return m;
}

// A result of FitsOutline shows nothing. The margin is kept in hundredths and shown in
// millimetres.
void DrillingEditor::ShowFitMessage(int32_t result) const {
    if (result == OutsideOutline)
        Messages::ShowMessageWith("msg108", NumberText::FormatHalfAway(view.margin / 100.0, 2));
    else if (result == UnderOneMillimetre)
        Messages::ShowMessageWith("msg109", NumberText::Format(1.0, 1));
    else if (result == CutoutMisfit)
        Messages::ShowMessage("ms101");
}

// Checks the rectangle first, then records the undo step, stores the drilling and makes it the
// selection. Edges stay in pixels until U and V convert them. It does not redraw; that is left to
// the caller.
void DrillingEditor::CreateFromRectangle(float left, float top, float right, float bottom) {
    const bool group = choice == DrillingChoice::CircularWithIndents;
    // A group is built only into an empty layout: it is the layout's only content.
    if (group && layout.HasDrillings != FlagFalse)
        return;
    if (group) {
        // The longer side is cut to the shorter one with the upper left corner fixed, so 120 by 80
        // pixels becomes 80 by 80.
        if (bottom - top < right - left)
            right = left + (bottom - top);
        else if (right - left < bottom - top)
            bottom = top + (right - left);
    }
    const auto U = [this](double x) { return view.LayoutX(layout, x); };
    const auto V = [this](double y) { return view.LayoutY(layout, y); };
    int32_t result = FitsOutline;
    if (choice == DrillingChoice::Circular) {
        result = CheckRoundInOutline(layout, view.margin, U(left), V(top), U(right), V(bottom));
    } else if (group) {
        // Odd entries are indents, which stand out by a tenth of the side. The outline check is
        // widened by that much on all four sides, even for a single indent; notches stay inside
        // and need no extra.
        const double grow = indentsEntry % 2 == 1 ? (right - left) / 10.0 : 0;
        result = CheckRoundInOutline(layout, view.margin, U(left - grow), V(top - grow), U(right + grow),
                                     V(bottom + grow));
    } else {
        result = CheckRectangleInOutline(layout, view.margin, U(left), V(top), U(right), V(bottom));
    }
    if (result != FitsOutline) {
        ShowFitMessage(result);
        return;
    }
    RecordStep();
    size_t index = 0;
    // An existing layout gets one more drilling at the end. Otherwise the list is set up afresh,
    // for a group with room for the base and its four cut-outs or its single one.
    if (layout.HasDrillings != FlagFalse) {
        layout.Drillings.emplace_back();
        index = layout.Drillings.size() - 1;
    } else {
        layout.Drillings.assign(group ? (indentsEntry <= 1 ? 5 : 2) : 1, LayoutComponent{});
        layout.HasDrillings = FlagTrue;
    }
    LayoutComponent& d = layout.Drillings[index];
    d.Selected = FlagTrue;
    d.FrameShape = -1;
    d.Left = Round(U(left));
    d.Top = Round(V(top));
    d.Right = Round(U(right));
    d.Bottom = Round(V(bottom));
    switch (choice) {
    case DrillingChoice::Circular:
        d.FrameType = FrameTypes::DrillHole;
        selection.type = "Ellipse";
        break;
    case DrillingChoice::CircularWithIndents: {
        const bool notches = indentsEntry % 2 == 0;
        d.FrameType = notches ? FrameTypes::DrillNotched : FrameTypes::DrillIndented;
        selection.type = notches ? "Notched" : "Indented";
        const double side = right - left;
        // The base's edges and kind are already stored, as BuildCutouts reads them from item 0.
        // Dividing pixels by the zoom gives label units: 400 pixels at zoom 0.4 are 1000, so depth
        // 100 and offset 425, which leaves a length of 150.
        BuildCutouts(Round(0.1 * side / view.zoom), Round(0.425 * side / view.zoom));
        break;
    }
    case DrillingChoice::Oval:
        // An oval as wide as it is high counts as vertical.
        d.FrameType =
            right - left > bottom - top ? FrameTypes::DrillSlotHorizontal : FrameTypes::DrillSlotVertical;
        selection.type = "Oval";
        break;
    case DrillingChoice::Rectangular:
        d.FrameType = FrameTypes::DrillRectangle;
        selection.type = "Rectangle";
        break;
    }
    selection.index = static_cast<int32_t>(index);
}

// An empty layout goes back to plain circles, and a group locks the kind buttons because it must
// stay the sole content. With other drillings the chosen kind is left alone, but the indents entry
// returns to 0.
void DrillingEditor::UpdateDrillingOptions() {
    DrillingOptions o;
    const auto& items = layout.Drillings;
    if (layout.HasDrillings == FlagFalse || items.empty()) {
        o.chosen = DrillingChoice::Circular;
    } else if (FrameTypes::IsDrillGroupBase(items[0].FrameType)) {
        o.kindsEnabled = false;
        o.chosen = DrillingChoice::CircularWithIndents;
        o.indentsEnabled = items[0].Selected != FlagFalse;
        // Five items mean cut-outs on all sides, which the base's kind tells apart as entry 0 or
        // 1. With a single cut-out its code is the entry, so code 7 gives entry 7.
        if (items.size() == 5)
            o.indentsEntry = items[0].FrameType == FrameTypes::DrillNotched ? 0 : 1;
        else if (items.size() > 1)
            o.indentsEntry = items[1].FrameType;
    }
    // The editor's own fields are set before the host is told, so a call back from the controls
    // finds the new values.
    if (o.chosen)
        choice = *o.chosen;
    circularEnabled = o.kindsEnabled;
    indentsEntry = o.indentsEntry;
    host_.ShowOptions(o);
}

std::vector<std::string> DrillingEditor::RadiusEntries() const {
    std::vector<std::string> entries;
    // Values that do not parse are left out, so an entry's index need not match its place in
    // RadiusRange. 1500 becomes 1.5.
    for (const std::string& value : RadiusRange)
        if (double micrometres = 0;
            std::from_chars(value.data(), value.data() + value.size(), micrometres).ec == std::errc{})
            entries.push_back(NumberText::FormatHalfAway(micrometres / 1000, 1));
    return entries;
}

// Compares the text to one decimal and not the number, which avoids testing a float for equality.
// A radius of 150 looks for the text of 1.5.
int32_t DrillingEditor::RadiusEntryOfFrame(const std::vector<std::string>& entries) const {
    if (layout.FrameRadius == 0)
        return entries.empty() ? -1 : 0;
    const std::string text = NumberText::FormatHalfAway(layout.FrameRadius / 100.0, 1);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text)
            return static_cast<int32_t>(i);
    return -1;
}

void DrillingEditor::RoundUnchecked() {
    // While recordUndo is off, as before EndLoad, the change is made without an undo step.
    if (recordUndo)
        RecordStep();
    layout.FrameRadius = 0;
    DrawLayout();
}

void DrillingEditor::RadiusChosen(const std::string& text) {
    const std::optional<double> millimetres = NumberText::Parse(text);
    // Text that is not a number leaves radius, undo history and drawing untouched.
    if (!millimetres)
        return;
    if (recordUndo)
        RecordStep();
    layout.FrameRadius = static_cast<float>(*millimetres * 100);
    DrawLayout();
}

// Swaps the cut-outs of an existing group for another variant while keeping their depth and
// offset. The new variant is checked against the margin or the radius first, and on refusal the
// group stays and the entry to show again is returned.
std::optional<int> DrillingEditor::IndentsChosen(int entry) {
    auto& items = layout.Drillings;
    // With no group to change, or while recordUndo is off, the entry is just remembered for the
    // next group drawn, and undo recording is switched on.
    if (layout.HasDrillings == FlagFalse || !recordUndo || items.size() < 2 ||
        !FrameTypes::IsDrillGroupBase(items[0].FrameType)) {
        recordUndo = true;
        indentsEntry = entry;
        return std::nullopt;
    }
    RecordStep();
    const CutoutMeasures m = GroupCutouts();
    const int32_t d = m.depth;
    const LayoutComponent& base = items[0];
    const double mg = view.margin, W = layout.LabelWidth, H = layout.LabelHeight;
    // An indent needs its depth between the circle and the margin: with margin 100 and depth 100
    // the circle's left edge must be at 200 or more.
    const bool topRoom = base.Top >= mg + d, leftRoom = base.Left >= mg + d;
    const bool bottomRoom = base.Bottom <= H - mg - d, rightRoom = base.Right <= W - mg - d;
    bool fits = true;
    // Even entries are notches, which grow inwards and so need a radius of at least their depth.
    // Odd ones need room outside, entry 1 on all four sides.
    if (entry % 2 == 0)
        fits = (base.Bottom - base.Top) / 2.0 >= d;
    else if (entry == 1)
        fits = topRoom && leftRoom && bottomRoom && rightRoom;
    else if (entry == 3)
        fits = topRoom;
    else if (entry == 5)
        fits = bottomRoom;
    else if (entry == 7)
        fits = leftRoom;
    else if (entry == 9)
        fits = rightRoom;
    recordUndo = true;
    if (!fits) {
        // The old entry is worked out from the items. With five items a first cut-out of code 2 or
        // 3 means entry 0 or 1; with two items the code itself is the entry.
        const int16_t kind = items[1].FrameType;
        int previous = kind;
        if (kind == 2 || kind == 3)
            previous = items.size() == 5 ? kind - 2 : kind;
        indentsEntry = previous;
        return previous;
    }
    indentsEntry = entry;
    // Resizing must come before BuildCutouts, which fills existing items and does not add any. The
    // base at index 0 survives.
    items.resize(entry <= 1 ? 5 : 2);
    const bool notches = entry % 2 == 0;
    items[0].FrameType = notches ? FrameTypes::DrillNotched : FrameTypes::DrillIndented;
    selection.type = notches ? "Notched" : "Indented";
    // The selection moves to the base because the picked cut-out may just have been dropped.
    selection.index = 0;
    BuildCutouts(d, m.offset);
    DrawLayout();
    ShowSelectedCoordinates();
    return std::nullopt;
}

// Asks first when drillings of another kind are present, since a group cannot share the label with
// them. A refusal leaves the drillings and the current choice unchanged; an empty layout or an
// existing group needs no question.
bool DrillingEditor::CircularWithIndentsChosen() {
    const auto& items = layout.Drillings;
    if (layout.HasDrillings != FlagFalse && !items.empty() &&
        !FrameTypes::IsDrillGroupBase(items[0].FrameType)) {
        if (!Messages::ShowWarning("msg100", Messages::MbDefaultButton2))
            return false;
        // The selection and captions are reset along with the drillings, so that no index points
        // into the emptied list.
        ClearDrillings(layout);
        ResetSelection();
        ShowCoordinateCaptions(false, false, false, false);
    }
    choice = DrillingChoice::CircularWithIndents;
    return true;
}

} // namespace LayoutEditors
