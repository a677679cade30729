// The drillings editor's view: the zoom limits and steps, the canvas geometry of the label, the
// window's width and scrolling, and stepping through the designer undo history.

#include "layouteditors/DrillingEditor.h"

#include "data/CheckedMath.h"
#include "layouteditors/LabelOutline.h"

#include <algorithm>

namespace LayoutEditors {

namespace {

// The control column's share of the screen and the label's greatest height on the canvas, pixels.
constexpr double ColumnPixels = 300;
constexpr double FitHeightPixels = 720;
constexpr double ZoomStep = 0.01;
constexpr double DefaultZoom = 0.05;
// Design geometry, twips.
constexpr double CanvasLeftTwips = 4050;
constexpr double CanvasMiddleTwips = 5400;
constexpr double DesignClientHeightTwips = 10800;
constexpr double ColumnWidthTwips = 4200;
constexpr double LineSeparatorTwips = 3900;

} // namespace

void DrillingEditor::InitZoomLimits() {
    const double fitWidth = (metrics_.screenWidth - ColumnPixels) / layout.LabelWidth;
    const double fitHeight = FitHeightPixels / layout.LabelHeight;
    minZoomFactor = 0.01;
    maxZoomFactor = fitWidth < fitHeight ? fitWidth : fitHeight;
    zoomFactor = maxZoomFactor < DefaultZoom ? maxZoomFactor : DefaultZoom;
}

void DrillingEditor::CalculateViewGeometry() {
    LabelLayout& l = layout;
    l.FrameLeft = static_cast<float>(CanvasLeftTwips / metrics_.twipsPerPixelX);
    l.FrameTop = static_cast<float>(CanvasMiddleTwips / metrics_.twipsPerPixelY - scrollOffset -
                                    l.LabelHeight * zoomFactor / 2);
    l.FrameRight = static_cast<float>(l.FrameLeft + l.LabelWidth * zoomFactor);
    l.FrameBottom = static_cast<float>(l.FrameTop + l.LabelHeight * zoomFactor);
    ComputeOutlineGeometry(l, labelMargin, zoomFactor);
}

int32_t DrillingEditor::WindowWidthTwips() const {
    return CheckedMath::Round(
        (layout.LabelWidth * zoomFactor + 2 * metrics_.frameWidth + metrics_.scrollBarExtent) *
            metrics_.twipsPerPixelX +
        ColumnWidthTwips);
}

double DrillingEditor::LineSeparatorX() const {
    return LineSeparatorTwips / metrics_.twipsPerPixelX;
}

int32_t DrillingEditor::ScrollMaximum(int32_t clientHeight) const {
    return std::max(0, CheckedMath::Round(DesignClientHeightTwips / metrics_.twipsPerPixelY - clientHeight));
}

void DrillingEditor::ScrollTo(int32_t position) {
    scrollOffset = position;
    CalculateViewGeometry();
    DrawLayout();
}

void DrillingEditor::AfterZoom() {
    CalculateViewGeometry();
    DrawLayout();
    enlargeEnabled_ = zoomFactor + ZoomStep <= maxZoomFactor;
    reduceEnabled_ = zoomFactor - ZoomStep >= minZoomFactor;
    host_.SetZoomButtons(enlargeEnabled_, reduceEnabled_);
}

void DrillingEditor::Enlarge() {
    zoomFactor += ZoomStep;
    AfterZoom();
}

void DrillingEditor::Reduce() {
    zoomFactor -= ZoomStep;
    AfterZoom();
}

void DrillingEditor::StepHistory(bool undo) {
    selectedComponent.clear();
    selectedIndex = -1;
    dragIndex = -1;
    layout = undo ? UndoRedo::UndoDesigner(host_.UndoForm(), layout)
                  : UndoRedo::RedoDesigner(host_.UndoForm(), layout);
    // A step recorded before a zoom or a scroll holds the canvas of then: drawn at the current zoom.
    CalculateViewGeometry();
    DrawLayout();
    recordUndo = false;
    ShowCoordinateCaptions(false, false, false, false);
    UpdateDrillingOptions();
    EnableEditButtons();
}

void DrillingEditor::Undo() {
    StepHistory(true);
}

void DrillingEditor::Redo() {
    StepHistory(false);
}

} // namespace LayoutEditors
