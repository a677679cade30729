#pragma once
// What both layout editors' rules are over their windows: the working layout seen through the view,
// the selection, the drag and the rubber band; the zoom steps, scrolling and the window's size; a
// command's designer undo step, recorded before the command changes the layout; and the steps back
// and forth through that history. Each editor says what its controls show after a zoom and after a
// step, and where its window keeps the history.

#include "data/LabelLayout.h"
#include "layouteditors/CanvasRules.h"
#include "layouteditors/LayoutDrag.h"
#include "layouteditors/LayoutSelection.h"
#include "layouteditors/LayoutView.h"
#include "layouteditors/RubberBand.h"
#include "layouteditors/ScreenMetrics.h"
#include "model/DesignerUndo.h"

#include <cstdint>

namespace LayoutEditors {

class LayoutEditorRules : public CanvasRules {
public:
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
    LayoutEditorRules(const ScreenMetrics& metrics, ViewDesign design) : view(metrics, design) {}
    ~LayoutEditorRules() = default;

    // A command's undo step: the layout as it is now, recorded before the command changes it.
    void RecordStep() { UndoRedo::SaveDesignerUndoState(UndoForm(), layout); }

    virtual UndoRedo::DesignerUndoForm& UndoForm() = 0;
    virtual void ShowZoomButtons() = 0;
    // What the controls show after a step through the history.
    virtual void AfterStep() = 0;

private:
    void AfterZoom();
    void StepHistory(bool undo);
};

} // namespace LayoutEditors
