// The layout editor's view: the scale and the zoom steps, the canvas geometry of the label, the
// window's width and scrolling, and what the coordinate boxes and the measuring items show.

#include "layouteditors/TagLayoutEditor.h"

#include "layouteditors/LabelOutline.h"

#include "data/CheckedMath.h"
#include "data/DesignerState.h"
#include "data/DeviceClasses.h"
#include "data/FrameTypes.h"
#include "model/DeviceTypes.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>
#include <cmath>

namespace LayoutEditors {

namespace {

// The control column's share of the screen and the label's height on the canvas, pixels.
constexpr double ColumnPixels = 300;
constexpr double FitHeightPixels = 680;
constexpr double ZoomStep = 0.01;
constexpr double DefaultScale = 0.05;
// Design geometry, twips.
constexpr double CanvasLeftTwips = 4050;
constexpr double CanvasMiddleTwips = 5250;
constexpr double DesignClientHeightTwips = 10500;
constexpr double ColumnWidthTwips = 4200;
constexpr double LineSeparatorTwips = 3900;

using CheckedMath::Round;

std::string Millimetres(double hundredths) {
    return NumberText::Format(hundredths / 100.0, 2);
}

std::string Degrees(int32_t degrees) {
    return NumberText::Format(Bearing(degrees), 0);
}

} // namespace

const std::array<const char*, CoordinateCaptionCount> CoordinateCaptions = {
    "lblLeft",         "lblTop",        "lblWidth",       "lblHeight",     "lblCenterX", "lblCenterY",
    "lblDiameterX",    "lblDiameterY",  "lblX1",          "lblY1",         "lblX2",      "lblY2",
    "lblDegreesBegin", "lblDegreesEnd", "lblInnerRadius", "lblOuterRadius"};

bool BoxVisible(const CoordinateRow& r, int box) {
    if (box <= 1)
        return r.rectValues || r.centreValues || r.separatorValues;
    if (box <= 3)
        return r.rectValues || r.radialValues || r.centreValues || r.separatorValues;
    return r.radialValues;
}

bool CaptionVisible(const CoordinateRow& r, std::string_view caption) {
    if (caption == "lblLeft" || caption == "lblTop")
        return r.rectValues && !r.centreValues;
    if (caption == "lblWidth" || caption == "lblHeight")
        return r.rectValues;
    if (caption == "lblCenterX" || caption == "lblCenterY")
        return r.centreValues;
    if (caption == "lblDiameterX" || caption == "lblDiameterY")
        return r.centreValues && !r.rectValues;
    if (caption == "lblX1" || caption == "lblY1" || caption == "lblX2" || caption == "lblY2")
        return r.separatorValues;
    return r.radialValues;
}

int32_t Bearing(int32_t a) {
    return a < 90 ? std::abs(a + 270 - 360) : std::abs(a - 90 - 360);
}

bool TagLayoutEditor::InitScale() {
    if (layout.LabelWidth == 0 || layout.LabelHeight == 0) {
        Messages::ShowErrFunction("TagLayout.InitScale", ErrDivisionByZero, "Division by zero");
        return false;
    }
    const double widthFit = (metrics_.screenWidth - ColumnPixels) / layout.LabelWidth;
    const double heightFit = FitHeightPixels / layout.LabelHeight;
    MinScale = 0.01;
    MaxScale = widthFit < heightFit ? widthFit : heightFit;
    Scale = MaxScale < DefaultScale ? MaxScale : DefaultScale;
    return true;
}

void TagLayoutEditor::ComputeViewGeometry() {
    LabelLayout& l = layout;
    const double tpx = metrics_.twipsPerPixelX;
    const double tpy = metrics_.twipsPerPixelY;
    l.FrameLeft = static_cast<float>(CanvasLeftTwips / tpx);
    l.FrameTop = static_cast<float>(CanvasMiddleTwips / tpy - (l.LabelHeight * Scale / 2 + ScrollY));
    l.FrameRight = static_cast<float>(l.FrameLeft + l.LabelWidth * Scale);
    l.FrameBottom = static_cast<float>(l.FrameTop + l.LabelHeight * Scale);
    ComputeOutlineGeometry(l, Margin, Scale);
}

int32_t TagLayoutEditor::WindowWidthTwips() const {
    return Round((layout.LabelWidth * Scale + 2 * metrics_.frameWidth + metrics_.scrollBarExtent) *
                     metrics_.twipsPerPixelX +
                 ColumnWidthTwips);
}

double TagLayoutEditor::LineSeparatorX() const {
    return LineSeparatorTwips / metrics_.twipsPerPixelX;
}

int32_t TagLayoutEditor::ScrollMaximum(int32_t clientHeight) const {
    return std::max(0, Round(DesignClientHeightTwips / metrics_.twipsPerPixelY - clientHeight));
}

void TagLayoutEditor::ScrollTo(int32_t position) {
    ScrollY = CheckedMath::To16(position);
    ComputeViewGeometry();
    DrawLayout();
}

ZoomButtons TagLayoutEditor::OpeningZoom() const {
    return {Scale + ZoomStep<MaxScale, Scale - ZoomStep> MinScale};
}

void TagLayoutEditor::AfterZoom() {
    ComputeViewGeometry();
    DrawLayout();
    zoomButtons = {Scale + ZoomStep <= MaxScale, Scale - ZoomStep >= MinScale};
    host_.SetZoomButtons(zoomButtons);
}

void TagLayoutEditor::Enlarge() {
    Scale += ZoomStep;
    AfterZoom();
}

void TagLayoutEditor::Reduce() {
    Scale -= ZoomStep;
    AfterZoom();
}

std::optional<bool> TagLayoutEditor::RadialMarkingAllowed() const {
    switch (layout.FrameType) {
    case FrameTypes::Ellipse:
        return layout.LabelWidth == layout.LabelHeight;
    case FrameTypes::Rectangle:
        return false;
    case FrameTypes::Arched:
        return layout.LabelWidth / 2 <= layout.LabelHeight;
    default:
        return std::nullopt;
    }
}

void TagLayoutEditor::ShowSelectedCoordinates() {
    CoordinateView view;
    CoordinateRow& row = view.row;
    if (SelectedType == "Marking")
        row.rectValues = true;
    else if (SelectedType == "Rectangle")
        row.rectValues = row.centreValues = true;
    else if (SelectedType == "Ellipse")
        row.centreValues = true;
    else if (SelectedType == "Separator")
        row.separatorValues = true;
    else if (SelectedType == "RadialMarking")
        row.radialValues = true;
    auto& t = view.texts;
    const auto index = static_cast<size_t>(SelectedIndex);
    if (SelectedIndex == -1) {
        for (int box = 0; box < CoordinateBoxCount; ++box)
            if (BoxVisible(row, box))
                t[box] = box >= 4 ? "0" : Millimetres(0);
    } else if (SelectedType == "Marking" && index < layout.Markings.size()) {
        const LayoutComponent& e = layout.Markings[index];
        t = {Millimetres(e.Left), Millimetres(e.Top), Millimetres(e.Right - e.Left),
             Millimetres(e.Bottom - e.Top)};
    } else if ((SelectedType == "Rectangle" || SelectedType == "Ellipse") && index < layout.Shapes.size()) {
        const LayoutComponent& e = layout.Shapes[index];
        t = {Millimetres(e.Left + (e.Right - e.Left) / 2.0), Millimetres(e.Top + (e.Bottom - e.Top) / 2.0),
             Millimetres(e.Right - e.Left), Millimetres(e.Bottom - e.Top)};
    } else if (SelectedType == "Separator" && index < layout.Separators.size()) {
        const LayoutComponent& e = layout.Separators[index];
        t = {Millimetres(e.Left), Millimetres(e.Top), Millimetres(e.Right), Millimetres(e.Bottom)};
    } else if (SelectedType == "RadialMarking" && index < layout.RadialMarkings.size()) {
        const LayoutRadialMarking& e = layout.RadialMarkings[index];
        t[2] = Millimetres(e.InnerRadius);
        t[3] = Millimetres(e.OuterRadius);
        t[4] = Degrees(e.DegreesEnd);
        t[5] = Degrees(e.DegreesBegin);
    }
    host_.ShowCoordinates(view);
}

void TagLayoutEditor::ShowRubberBandCoordinates() {
    CoordinateView view;
    const float ppm = static_cast<float>(Scale * 100);
    const LabelLayout& l = layout;
    const auto mm = [ppm](float pixels) { return NumberText::Format(pixels / ppm, 2); };
    auto& t = view.texts;
    if (choice == ComponentChoice::Separator) {
        view.row.separatorValues = true;
        t = {mm(PendingLeft - l.FrameLeft), mm(PendingTop - l.FrameTop), mm(PendingRight - l.FrameLeft),
             mm(PendingBottom - l.FrameTop)};
    } else if (choice == ComponentChoice::RadialMarking) {
        view.row.radialValues = true;
        t[2] = mm(PendingInnerRadius);
        t[3] = mm(PendingOuterRadius);
        t[4] = Degrees(PendingDegreesEnd);
        t[5] = Degrees(PendingDegreesBegin);
    } else {
        view.row.rectValues = true;
        t = {mm(PendingLeft - l.FrameLeft), mm(PendingTop - l.FrameTop), mm(PendingRight - PendingLeft),
             mm(PendingBottom - PendingTop)};
    }
    host_.ShowCoordinates(view);
}

void TagLayoutEditor::ShowMeasureItems() {
    bool show = false;
    if (!DesignerOpen) {
        const std::string& type = DeviceState.CurrentDeviceType;
        show = Common::IsDeviceClass(type, Common::DeviceClass::Plotter) ||
               Common::IsDeviceClass(type, Common::DeviceClass::Engraver);
    } else {
        show = DesignerKind == DesignerPlotterElement || DesignerKind == DesignerEngraverElement;
    }
    if (show)
        host_.SetMeasureItemsVisible(true);
}

void TagLayoutEditor::ResetSelectionView() {
    SelectedType.clear();
    SelectedIndex = -1;
    DragIndex = -1;
    DrawLayout();
    UpdateButtons();
}

} // namespace LayoutEditors
