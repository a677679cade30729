/*
 * Turns mouse events on the drawing surface into selection, zooming, selection rectangles and
 * element or marking edits. A left press stores its point in SurfaceMouseState and starts the
 * global HighlightRect there with no size; moves with the button held span it and set
 * HighlightDragActive. The release hands the rectangle to Highlighting and clears that flag, and
 * until then further presses are ignored. A double click acts only if the latest press left
 * doubleClickAllowed set.
 */
#include "mainwindow/SurfaceMouse.h"

#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectCut.h"
#include "model/ProjectElements.h"
#include "model/ProjectMarkings.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"
#include "view/HighlightingRanges.h"
#include "view/ViewState.h"
#include "view/VisuNavigation.h"
#include "view/VisuZoom.h"
#include "view/Win32ApiView.h"

#include <algorithm>
#include <cstdlib>

namespace MainWindow {

namespace {

// The endless view is drawn this far in from the model's origin.
constexpr int32_t kEndlessViewInset = 5000;
// Pointer moves of this many pixels or less do not change the selection rectangle.
constexpr int32_t kDragThreshold = 3;

// Takes a window pixel as it comes: the view's left edge goes along as its own argument, so
// callers must not subtract it first, as they do for the hit tests in Visu.
int32_t ModelX(const SurfaceWindow& window, int32_t x) {
    const BasePlateRecord& plate = CurrentBasePlateRecord();
    return Win32Api::ModelX(x, window.ViewLeft(), plate.Zoom, plate.ViewX);
}

int32_t ModelY(const SurfaceWindow& window, int32_t y) {
    const BasePlateRecord& plate = CurrentBasePlateRecord();
    return Win32Api::ModelY(y, window.ViewTop(), plate.Zoom, plate.ViewY);
}

// Needs the pressed segment to be current already. A press that misses the tags clears the
// selection only without a modifier, so a slip with Ctrl or Shift held does not lose it.
void PressOnElement(SurfaceWindow& window, SurfaceMouseState& state, const MouseEventArgs& args) {
    const bool hit = Visu::FindTagAtPoint(static_cast<float>(args.x - window.ViewLeft()),
                                          static_cast<float>(args.y - window.ViewTop()));
    if (!hit) {
        if (args.shift == kNoModifier) {
            state.doubleClickAllowed = true;
            Visu::ClearHighlighting(false);
        }
        return;
    }
    switch (args.shift) {
    case kNoModifier:
        state.doubleClickAllowed = true;
        Highlighting::Highlight(true);
        if (Highlighting::SelectionInsertable)
            window.ShowSelectionFormat();
        else
            window.DisableToolbar();
        break;
    case kCtrlModifier: {
        // Read before Highlight(false), so that the test below sees the selection as it stood
        // before this press.
        const bool wasInsertable = Highlighting::SelectionInsertable;
        Highlighting::Highlight(false);
        if (!wasInsertable)
            window.ShowSelectionFormat();
        break;
    }
    case kShiftModifier:
        Highlighting::HighlightMouseDown(Highlighting::FamilyOfCurrentLabel());
        break;
    default:
        break;
    }
}

void LeftPress(SurfaceWindow& window, SurfaceMouseState& state, const MouseEventArgs& args) {
    state.lastMouseX = args.x;
    state.lastMouseY = args.y;
    state.startX = ModelX(window, args.x);
    state.startY = ModelY(window, args.y);
    // Both corners lie on the press point, so the rectangle has no extent until a move spans it.
    HighlightRect = {state.startX, state.startY, state.startX, state.startY};
    if (Visu::GetSelectedSegment(args.x - window.ViewLeft(), args.y - window.ViewTop())) {
        if (args.shift == kNoModifier)
            Highlighting::SetSegmentHighlightsOff();
        Highlighting::SetSegmentHighlight();
        window.SelectCurrentNode(CurrentSegment);
        // An Alt press stops at the segment: no tag is touched, the press can start a free
        // rectangle, and doubleClickAllowed stays false.
        if (args.shift != kAltModifier) {
            if (!CurrentSegmentRecord().ElementName.empty()) {
                PressOnElement(window, state, args);
            } else {
                // Allowed whatever the modifier other than Alt, because a double click on a
                // segment without an element places one there.
                state.doubleClickAllowed = true;
                Visu::ClearHighlighting(false);
            }
        }
    } else {
        Visu::ClearHighlighting(true);
        window.SelectCurrentNode(-1);
    }
    Win32Api::RefreshView();
    window.EnableMenuItems();
    window.DoEvents();
}

} // namespace

void SurfaceMouseDown(SurfaceWindow& window, SurfaceMouseState& state, const MouseEventArgs& args) {
    // Cleared ahead of the early returns, so a press that is ignored, zooms or lands beside the
    // segments cannot leave an older permission to the double click after it.
    state.doubleClickAllowed = false;
    if (CurrentProject < 0 || DesignerOpen || HighlightDragActive)
        return;
    // SurfaceMouseMove drops its events without this focus, so a drag depends on it as much as
    // typing does.
    window.FocusDummy();
    if (ZoomMode) {
        Visu::ZoomStep(args.button == kLeftButton, false, args.x - window.ViewLeft(),
                       args.y - window.ViewTop());
        return;
    }
    switch (args.button) {
    case kLeftButton:
        LeftPress(window, state, args);
        break;
    case kMiddleButton:
        if (args.shift == kCtrlModifier)
            Visu::ToggleZoomMode();
        else
            Visu::ToggleWheelDirection();
        break;
    case kRightButton:
        if (HighlightAllPlates == FlagFalse)
            window.ShowPopupMenu();
        break;
    default:
        break;
    }
}

void SurfaceMouseMove(SurfaceWindow& window, SurfaceMouseState& state, const MouseEventArgs& args) {
    if (!window.DummyHasFocus() || CurrentProject < 0)
        return;
    // The edges themselves count as outside. A move out there leaves the rectangle at its last
    // corner inside.
    if (args.x <= window.ViewLeft() || args.x >= window.ViewRight() || args.y <= window.ViewTop() ||
        args.y >= window.ViewBottom())
        return;
    if (args.button != kLeftButton || args.shift == kShiftModifier)
        return;
    // Measured from the last accepted position, not the last event, so a slow drag still adds up:
    // from x 100, moves to 102 and 103 are dropped, and 104 is taken and becomes the new base.
    if (std::abs(args.x - state.lastMouseX) <= kDragThreshold &&
        std::abs(args.y - state.lastMouseY) <= kDragThreshold)
        return;
    // Without Alt the release selects within the current label's family, which needs a selected
    // label to start from.
    if (args.shift != kAltModifier && SelectedLabelName.empty())
        return;
    state.lastMouseX = args.x;
    state.lastMouseY = args.y;
    state.cornerX = ModelX(window, args.x);
    state.cornerY = ModelY(window, args.y);
    // Sorted afresh from the fixed press point, so the drag may cross it: start 500 and corner 200
    // give X1 200 and X2 500.
    HighlightRect = {std::min(state.startX, state.cornerX), std::min(state.startY, state.cornerY),
                     std::max(state.startX, state.cornerX), std::max(state.startY, state.cornerY)};
    // Taken off the rectangle just built, never off the stored corners, so the inset does not pile
    // up: an X1 of 6000 becomes 1000 on each such move.
    if (DeviceState.CurrentDeviceType == "Printer Endless") {
        HighlightRect.X1 -= kEndlessViewInset;
        HighlightRect.Y1 -= kEndlessViewInset;
        HighlightRect.X2 -= kEndlessViewInset;
        HighlightRect.Y2 -= kEndlessViewInset;
    }
    HighlightDragActive = true;
    Win32Api::RefreshView();
}

void SurfaceMouseUp(SurfaceWindow& window, SurfaceMouseState&, const MouseEventArgs& args) {
    if (!HighlightDragActive || args.button != kLeftButton)
        return;
    // The modifier held at the release decides between the free rectangle and the label's family,
    // whatever was held when the drag began.
    if (args.shift == kAltModifier) {
        Highlighting::HighlightByRectangle();
        window.DisableToolbar();
    } else if (!SelectedLabelName.empty()) {
        Highlighting::HighlightMouseUp(Highlighting::FamilyOfCurrentLabel());
    }
    // Must be cleared on every path through a finished drag, since SurfaceMouseDown refuses all
    // presses while it is set.
    HighlightDragActive = false;
    Win32Api::RefreshView();
    window.EnableMenuItems();
    window.DoEvents();
}

// The order of the tests picks the action: a segment without an element gets a new one, an element
// without a current marking is cut, and only then is the marking of a single selected tag edited
// or created.
void SurfaceDoubleClick(SurfaceWindow& window, SurfaceMouseState& state) {
    try {
        if (!state.doubleClickAllowed)
            return;
        if (CurrentSegmentRecord().ElementName.empty()) {
            if (project::NewElement(CurrentBasePlateRecord().BasePlateName)) {
                CurrentProjectRecord().Modified = FlagTrue;
                window.EnableMenuItems();
            }
            return;
        }
        if (CurrentMarking < 0) {
            project::CutElement(FlagFalse);
            return;
        }
        if (SelectedTagCount != 1)
            return;
        window.ClearDisplayedFormat();
        const LabelRecord& label = CurrentLabelRecord();
        // One index serves both lists, and RadialMarkingMode says which applies. An index past the
        // end throws in at(), which ends the double click before any undo state is saved.
        const auto index = static_cast<size_t>(CurrentMarking);
        const bool filled = RadialMarkingMode != FlagFalse
                                ? label.RadialMarkings.at(index).Filled != FlagFalse
                                : label.Markings.at(index).Filled != FlagFalse;
        if (filled) {
            Highlighting::HighlightRun(Highlighting::FamilyOfCurrentLabel(),
                                       Highlighting::Run::LinesMatching);
            const bool versalHeightsValid = window.CheckEditedVersalHeights();
            Win32Api::RefreshView();
            // Saved before the editor opens, so that undo returns to the marking as it was ahead
            // of the editor's changes.
            UndoRedo::SaveUndoState("mnuUndoEditMarking");
            ModelNeighbours::MarkingEditorOptions options;
            options.AddOption = false;
            options.EditOption = true;
            options.VersalHeightsOption = versalHeightsValid;
            ModelNeighbours::Current().ShowMarkingEditor(options);
        } else {
            project::NewMarking(FlagFalse);
        }
        Win32Api::RefreshView();
        window.DoEvents();
    } catch (...) {
    }
}

} // namespace MainWindow
