// The layout editor's mouse: a left press selects, arms a drag or starts drawing a new component;
// moves drag or draw the rubber band; the release adds the new component when it fits. The Measure
// command takes a text area's or separator's points from the real label with the plotter pen.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "output/device/NVPlotCalls.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"

#include <cmath>

namespace LayoutEditors {

namespace {

constexpr int32_t LeftButton = 1;
// Compared for equality, so Ctrl together with another modifier does not count as Ctrl.
constexpr int32_t CtrlKey = 2;

} // namespace

// Sets the state here and in the host together; the handlers go through it so that the two never
// differ.
void TagLayoutEditor::SetMouse(MouseState state) {
    mouse = state;
    host_.SetMouseState(state);
}

// Starts every mouse action. A plain press replaces the selection and then arms a drag or a new
// component; a press with Ctrl only extends the selection. Presses at or left of the separator
// line are ignored.
void TagLayoutEditor::MouseDown(int32_t button, int32_t shift, float x, float y) {
    if (button != LeftButton || x <= view.LineSeparatorX())
        return;
    if (shift != CtrlKey)
        ClearSelection();
    SelectComponentAt(x, y);
    if (shift == 0) {
        // The selection was cleared before the hit test, so an index here belongs to the component
        // just hit. HoldAt sets the point from which the drag is measured.
        if (selection.index >= 0) {
            drag.HoldAt(x, y);
            SetMouse(MouseState::Dragging);
        } else if (CheckPointInArea(layout, x, y, choice == ComponentChoice::Ellipse)) {
            SetMouse(MouseState::Drawing);
            band.Start(x, y);
            if (choice == ComponentChoice::RadialMarking) {
                const double dx = x - layout.CenterX;
                const double dy = y - layout.CenterY;
                // The press fixes one radius and one angle of the new ring segment; the mouse
                // supplies the others in DrawRubberBand.
                PressRadius = static_cast<float>(std::sqrt(dx * dx + dy * dy));
                // The press is the segment's end, and to the right of the centre AngleOf would
                // give 0. With 360 a mouse at 300 degrees makes a segment from 300 to 360 that
                // does not cross zero.
                PendingDegreesEnd = dy == 0 && dx >= 0 ? 360 : AngleOf(x, y);
                PendingDegreesBegin = 0;
                // Zero radii mean that no segment has been drawn yet, which MouseUp checks.
                PendingInnerRadius = PendingOuterRadius = 0;
            }
        } else {
            SetMouse(MouseState::Idle);
        }
    }
    DrawLayout();
    ShowSelectedCoordinates();
    UpdateButtons();
}

void TagLayoutEditor::MouseMove(int32_t buttons, int32_t shift, float x, float y) {
    if (buttons != LeftButton || shift != 0)
        return;
    if (mouse == MouseState::Drawing) {
        selection.dragIndex = -1;
        DrawRubberBand(x, y);
        return;
    }
    // A selection of several has index -1 and cannot be dragged.
    if (mouse != MouseState::Dragging || selection.index < 0 || dragLocked)
        return;
    // While no drag index is set, a move only notes the component and shifts nothing, so a slight
    // tremor during a click does not displace it.
    if (selection.dragIndex == -1) {
        selection.dragIndex = selection.index;
        return;
    }
    // The index is checked against the list of its kind before use, because Rectangle and Ellipse
    // share Shapes while the others have lists of their own.
    const auto index = static_cast<size_t>(selection.index);
    if (selection.type == "Marking" && index < layout.Markings.size())
        MoveComponent(layout.Markings[index], x, y);
    else if ((selection.type == "Rectangle" || selection.type == "Ellipse") && index < layout.Shapes.size())
        MoveComponent(layout.Shapes[index], x, y);
    else if (selection.type == "Separator" && index < layout.Separators.size())
        MoveComponent(layout.Separators[index], x, y);
    else if (selection.type == "RadialMarking" && index < layout.RadialMarkings.size())
        DragRadialMarking(layout.RadialMarkings[index], x, y);
}

// Ends a drag with a redraw, or tests the drawn component in canvas pixels and adds it if it fits.
// Whatever the outcome, the state returns to Idle.
void TagLayoutEditor::MouseUp() {
    if (mouse != MouseState::Drawing) {
        SetMouse(MouseState::Idle);
        DrawLayout();
        ShowSelectedCoordinates();
        UpdateButtons();
        return;
    }
    const bool radial = choice == ComponentChoice::RadialMarking;
    int32_t code = AreaFits;
    if (radial && PendingInnerRadius != 0 && PendingOuterRadius != 0) {
        code = CheckRadialMarking(layout, view.zoom, PendingDegreesBegin, PendingDegreesEnd,
                                  PendingInnerRadius, PendingOuterRadius);
    } else if (!radial && band.Stretched()) {
        if (choice == ComponentChoice::Ellipse)
            code = CheckEllipseInArea(layout, view.zoom, band.left, band.top, band.right, band.bottom);
        else if (choice == ComponentChoice::Separator)
            code = CheckSeparatorInArea(layout, view.zoom, band.left, band.top, band.right, band.bottom);
        else
            code = CheckRectangleInArea(layout, view.zoom, band.left, band.top, band.right, band.bottom);
    } else {
        // A press without any real movement draws nothing, so there is nothing to test or add.
        SetMouse(MouseState::Idle);
        return;
    }
    if (code == AreaFits) {
        // The step is recorded before the layout changes. ShowMeasureItems comes after the
        // component is added, because by then the selection names it.
        RecordStep();
        AddPendingComponent();
        ShowMeasureItems();
    } else if (code == AreaOutside) {
        Messages::ShowMessageWith("msg108", NumberText::Format(view.margin / 100.0, 2));
    } else if (code == AreaTooSmall) {
        const std::string ringWidth = NumberText::Format(100 / 100.0, 1);
        Messages::ShowMessageWith("msg109",
                                  radial ? NumberText::Format(10, 0) + "\u00B0 / " + ringWidth : ringWidth);
    }
    SetMouse(MouseState::Idle);
    DrawLayout();
    ShowSelectedCoordinates();
    UpdateButtons();
}

// Turns the band or the Pending values into layout units, appends the component, sets its kind's
// Has flag and makes it the selection. MouseDown has already cleared the old selection on the
// plain press that started the drawing.
void TagLayoutEditor::AddPendingComponent() {
    LayoutComponent c;
    c.Selected = FlagTrue;
    c.Left = ToLayoutX(band.left);
    c.Top = ToLayoutY(band.top);
    c.Right = ToLayoutX(band.right);
    c.Bottom = ToLayoutY(band.bottom);
    switch (choice) {
    case ComponentChoice::Marking:
    case ComponentChoice::FramedMarking:
        // The frame is a shape of its own with the same bounds, stored first so that its index is
        // known. It stays unselected: the text area is the selected part and takes the frame along
        // when it moves.
        if (choice == ComponentChoice::FramedMarking) {
            LayoutComponent frame = c;
            frame.Selected = FlagFalse;
            layout.Shapes.push_back(frame);
            layout.HasShapes = FlagTrue;
            c.FrameShape = static_cast<int32_t>(layout.Shapes.size() - 1);
        }
        layout.Markings.push_back(c);
        layout.HasMarkings = FlagTrue;
        selection.type = "Marking";
        selection.index = static_cast<int32_t>(layout.Markings.size() - 1);
        break;
    case ComponentChoice::RadialMarking: {
        LayoutRadialMarking r;
        r.Selected = FlagTrue;
        r.DegreesBegin = PendingDegreesBegin;
        r.DegreesEnd = PendingDegreesEnd;
        r.InnerRadius = ToLayoutLength(PendingInnerRadius);
        r.OuterRadius = ToLayoutLength(PendingOuterRadius);
        // The list has its own order, so the new marking need not come last and the selection
        // takes the place returned. The inner radius is passed unrounded.
        const size_t place = InsertRadialMarking(layout, r, PendingInnerRadius / view.zoom);
        layout.HasRadialMarkings = FlagTrue;
        selection.type = "RadialMarking";
        selection.index = static_cast<int32_t>(place);
        break;
    }
    case ComponentChoice::Rectangle:
    case ComponentChoice::Ellipse:
        c.FrameType = choice == ComponentChoice::Ellipse ? FrameTypes::Ellipse : FrameTypes::Rectangle;
        layout.Shapes.push_back(c);
        layout.HasShapes = FlagTrue;
        selection.type = choice == ComponentChoice::Ellipse ? "Ellipse" : "Rectangle";
        selection.index = static_cast<int32_t>(layout.Shapes.size() - 1);
        break;
    case ComponentChoice::Separator:
        layout.Separators.push_back(c);
        layout.HasSeparators = FlagTrue;
        selection.type = "Separator";
        selection.index = static_cast<int32_t>(layout.Separators.size() - 1);
        break;
    }
}

// Outside a designer the user has to confirm first. A plotter is chosen only if none is set yet,
// and giving up at any of these steps leaves the layout unchanged.
void TagLayoutEditor::Measure() {
    if (!DesignerOpen && !Messages::ShowWarning("msg087", 0))
        return;
    if (CurrentPlotter.Index < 0 && !NVPlotCalls::SelectPlotter(-1, -1, -1, CurrentPlotter, false))
        return;
    if (!NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) {
        NVPlotCalls::ResetPlotter();
        return;
    }
    const bool marking = selection.type == "Marking";
    if (!marking && selection.type != "Separator")
        return;
    // Text areas and separators share one component type, so a single reference serves both.
    auto& list = marking ? layout.Markings : layout.Separators;
    if (selection.index < 0 || static_cast<size_t>(selection.index) >= list.size())
        return;
    const LayoutComponent& c = list[static_cast<size_t>(selection.index)];
    // The pen works in units ten times finer than the layout: an edge at 1250, or 12.5 mm, is
    // passed as 12500.
    if (!host_.MeasureWithPen({selection.type, CheckedMath::Mul(c.Left, 10), CheckedMath::Mul(c.Top, 10),
                               CheckedMath::Mul(c.Right, 10), CheckedMath::Mul(c.Bottom, 10),
                               CheckedMath::Mul(view.margin, 10)}))
        return; // Cancel: the component stays as it was, whatever the boxes hold
    // The measured position is taken as an entry typed into the boxes: checked against the label and
    // stored as one undoable step, or refused with its message.
    std::array<std::string, CoordinateBoxCount> texts;
    for (int box = 0; box < CoordinateBoxCount; ++box)
        texts[static_cast<size_t>(box)] = host_.CoordinateText(box);
    // Box 0 is only the one named as left; EnterCoordinate reads the other boxes of the kind as
    // well, so all measured values are taken over together.
    EnterCoordinate(0, texts);
}

} // namespace LayoutEditors
