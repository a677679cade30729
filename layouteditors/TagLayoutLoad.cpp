// Opening the label layout editor: the state reset, the margin, the layout of the current label read
// from the project model, the selection reset and the editing buttons.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLayouts.h"
#include "layouteditors/LabelFirstTag.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "shell/ProgramGlobals.h"

#include <cstddef>
#include <string>

namespace LayoutEditors {

namespace {

// The label's markings are a layout of its own rather than the default one per tag: it was given a
// layout in the project, or it is a container, whose markings come from its element's rows.
bool HoldsOwnLayout(const LabelRecord& label) {
    return label.HasLayout != FlagFalse || label.LabelType == "Container" ||
           label.LabelType == "EndlessContainer";
}

} // namespace

// The layout is read only once the scale is set; false means InitScale failed and nothing was
// loaded or drawn. UpdateButtons needs the Has flags and the selection that LoadLayout leaves
// behind.
bool TagLayoutEditor::Load() {
    selection.Clear();
    view.scroll = 0;
    layout.DesignerBasePlate =
        ToFlag(CatalogueValues::IsDesignerBasePlate(CurrentBasePlateRecord().BasePlateName));
    if (!DesignerOpen)
        NVPlotCalls::ResetPlotter();
    SetMargin();
    if (!InitScale())
        return false;
    LoadLayout();
    view.Place(layout);
    DrawLayout();
    view.buttons = OpeningZoom();
    ShowZoomButtons();
    // Undo starts after loading, so that the freshly read layout is its starting point.
    UndoRedo::InitDesignerUndo(host_.UndoForm());
    UpdateButtons();
    return true;
}

void TagLayoutEditor::SetMargin() {
    // In 1/100 mm: 0.30 mm as a rule, and 1.00 mm for a label of a user-defined segment that
    // starts at a negative position.
    view.margin = 30;
    const LabelRecord& label = CurrentLabelRecord();
    if (CurrentSegmentRecord().UserDefined != FlagFalse && (label.Left < 0 || label.Top < 0))
        view.margin = 100;
}

// Rebuilds each component list from the current label's record, keeping the entries of the first
// tag only, then derives the Has flags and clears the selection.
void TagLayoutEditor::LoadLayout() {
    const LabelRecord& label = CurrentLabelRecord();
    const size_t tagCount = label.TagPositions.size();
    // The first tag's corner is the reference handed to ComponentOf; a label without tags uses 0,
    // 0.
    const int32_t x0 = tagCount > 0 ? label.TagPositions[0].Left : 0;
    const int32_t y0 = tagCount > 0 ? label.TagPositions[0].Top : 0;
    const auto component = [&](const auto& record) { return ComponentOf(record, x0, y0); };

    // Tells stored text areas from the default ones, one per tag. Without user rows or a layout of
    // its own, a label with 4 tags and 4 markings loads none, while one with 8 markings loads
    // those of its first tag.
    const bool hasUserMarkings = CatalogueValues::UserLabelMarkings(layout.LabelName) > 0;
    // In a designer only the stored rows count; more markings than tags are never the defaults.
    const bool markings =
        label.HasMarkings != FlagFalse &&
        (hasUserMarkings || (HoldsOwnLayout(label) && !DesignerOpen) || label.Markings.size() > tagCount);
    layout.Markings =
        markings ? FirstTagEntries(label.Markings, tagCount, component) : std::vector<LayoutComponent>{};

    layout.RadialMarkings.clear();
    if (label.HasRadialMarkings != FlagFalse)
        layout.RadialMarkings =
            FirstTagEntries(label.RadialMarkings, tagCount, [](const RadialMarkingRecord& r) {
                LayoutRadialMarking m;
                m.DegreesBegin = Database::LayoutDegrees(r.DegreesBegin);
                m.DegreesEnd = Database::LayoutDegrees(r.DegreesEnd);
                // The record holds the circle's box in units ten times finer, so 20 is the half of
                // the diameter times that factor: a width of 20000 gives a radius of 1000, or 10
                // mm.
                m.InnerRadius = CheckedMath::Round((r.InnerRight - r.InnerLeft) / 20.0);
                m.OuterRadius = CheckedMath::Round((r.OuterRight - r.OuterLeft) / 20.0);
                return m;
            });

    layout.Shapes.clear();
    if (label.HasShapes != FlagFalse)
        layout.Shapes = FirstTagEntries(label.Shapes, tagCount, [&](const ShapeRecord& s) {
            LayoutComponent c = component(s);
            c.FrameType = s.FrameType;
            return c;
        });
    // The link between a text area and its frame is found again by exactly equal bounds. The break
    // gives each shape to one text area at most; of several shapes with the same bounds the last
    // one stays linked.
    for (size_t j = 0; j < layout.Shapes.size(); ++j) {
        const LayoutComponent& s = layout.Shapes[j];
        for (LayoutComponent& m : layout.Markings) {
            if (m.Left == s.Left && m.Top == s.Top && m.Right == s.Right && m.Bottom == s.Bottom) {
                m.FrameShape = static_cast<int32_t>(j);
                break;
            }
        }
    }

    layout.Separators.clear();
    if (label.HasSeparators != FlagFalse)
        layout.Separators = FirstTagEntries(label.Separators, tagCount, component);

    layout.Drillings = FirstTagDrillings(label);

    // The flags follow what was really loaded, not the record: a label whose markings are only the
    // defaults ends up with HasMarkings false. The hit test skips a kind whose flag is false.
    layout.HasMarkings = ToFlag(!layout.Markings.empty());
    layout.HasRadialMarkings = ToFlag(!layout.RadialMarkings.empty());
    layout.HasShapes = ToFlag(!layout.Shapes.empty());
    layout.HasSeparators = ToFlag(!layout.Separators.empty());
    layout.HasDrillings = ToFlag(!layout.Drillings.empty());
    ClearSelection();
}

// Clears the components' own Selected flags together with the selection, since the two have to
// agree.
void TagLayoutEditor::ClearSelection() {
    Deselect(layout);
    selection.type.clear();
    selection.index = -1;
}

EditButtons TagLayoutEditor::UpdateButtons() {
    EditButtons b;
    // Drillings do not count, so a layout holding nothing else is still empty.
    const bool empty = layout.HasMarkings == FlagFalse && layout.HasRadialMarkings == FlagFalse &&
                       layout.HasShapes == FlagFalse && layout.HasSeparators == FlagFalse;
    if (empty) {
        b.saveAs = true;
    } else {
        // Copying needs exactly one component, deleting also takes a selection of several.
        b.copyComponent = selection.index >= 0;
        b.deleteComponent = !selection.type.empty();
        b.deleteLayout = true;
        if (!selection.type.empty() && selection.type != "RadialMarking") {
            // Edges can be aligned only among several components, where the index is -1, but a
            // single one can be centred. Radial markings have no straight edges and get neither.
            b.alignEdges = selection.index < 0;
            b.alignCentres = true;
        }
        // A layout with components can be saved under a name only on a designer base plate.
        b.saveAs = layout.DesignerBasePlate != FlagFalse;
    }
    host_.SetEditButtons(b);
    return b;
}

} // namespace LayoutEditors
