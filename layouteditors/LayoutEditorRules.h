#pragma once
// What both layout editors' rules are over their windows: the working layout seen through the view,
// the selection, the drag and the rubber band; the zoom steps, scrolling and the window's size; a
// command's designer undo step, recorded before the command changes the layout; and the steps back
// and forth through that history. Each editor says what its controls show after a step. The window
// as both editors reach it is LayoutEditorHost; each editor's host adds its own controls.

#include "data/LabelLayout.h"
#include "layouteditors/CanvasRules.h"
#include "layouteditors/LayoutDrag.h"
#include "layouteditors/LayoutSelection.h"
#include "layouteditors/LayoutView.h"
#include "layouteditors/RubberBand.h"
#include "layouteditors/ScreenMetrics.h"
#include "model/DesignerUndo.h"
#include "platform/gdi/Surface.h"

#include <cstdint>

namespace LayoutEditors {

// The window as both editors' rules reach it: the canvas they draw on, the zoom buttons and where it
// keeps the designer undo history.
class LayoutEditorHost {
public:
    virtual ~LayoutEditorHost() = default;
    virtual Gdi::Surface& Canvas() = 0;
    // The canvas was drawn: show it.
    virtual void CanvasChanged() = 0;
    virtual void SetZoomButtons(const ZoomButtons& buttons) = 0;
    virtual UndoRedo::DesignerUndoForm& UndoForm() = 0;
};

class LayoutEditorRules : public CanvasRules {
public:
    // The caller's properties of the label, micrometres; each editor adds its label's name.
    void SetFrameType(int16_t frameType) { layout.FrameType = frameType; }
    void SetLabelWidth(int32_t micrometres) { layout.LabelWidth = static_cast<float>(micrometres / 10.0); }
    void SetLabelHeight(int32_t micrometres) { layout.LabelHeight = static_cast<float>(micrometres / 10.0); }
    void SetFrameRadius(int32_t micrometres) { layout.FrameRadius = static_cast<float>(micrometres / 10.0); }

    // The zoom steps: the label drawn at the new zoom, and the zoom buttons shown.
    void Enlarge() override;
    void Reduce() override;
    int32_t WindowWidthTwips() const override;
    int32_t ScrollMaximum(int32_t clientHeight) const override;
    void ScrollTo(int32_t position) override;

    // cmdUndo and cmdRedo: nothing selected, and the layout as recorded there placed at the view of
    // now (a step recorded before a zoom or a scroll holds the canvas of then), drawn.
    void Undo();
    void Redo();

    LabelLayout layout;
    LayoutView view;
    LayoutSelection selection;
    LayoutDrag drag;
    RubberBand band;

protected:
    LayoutEditorRules(LayoutEditorHost& host, const ScreenMetrics& metrics, ViewDesign design)
        : view(metrics, design), window_(host) {}
    ~LayoutEditorRules() = default;

    // A command's undo step: the layout as it is now, recorded before the command changes it.
    void RecordStep() { UndoRedo::SaveDesignerUndoState(window_.UndoForm(), layout); }
    // The zoom buttons as the view leaves them.
    void ShowZoomButtons() { window_.SetZoomButtons(view.buttons); }
    // What the controls show after a step through the history.
    virtual void AfterStep() = 0;

private:
    void AfterZoom();
    void StepHistory(bool undo);

    LayoutEditorHost& window_;
};

} // namespace LayoutEditors
