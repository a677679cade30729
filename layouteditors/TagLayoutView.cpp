// The layout editor's view: the zoom limits of its label and its opening zoom, and what the
// coordinate boxes and the measuring items show.

#include "layouteditors/TagLayoutEditor.h"

#include "layouteditors/LabelOutline.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "data/DeviceClasses.h"
#include "data/FrameTypes.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>
#include <cmath>

namespace LayoutEditors {

namespace {

using CheckedMath::Round;

// Stored positions are 1/100 mm; dividing by 100.0 rather than 100 keeps the fraction, so 1234 is
// formatted from 12.34.
std::string Millimetres(double hundredths) {
    return NumberText::Format(hundredths / 100.0, 2);
}

// Stored angles pass through Bearing before they are shown, so a stored 0 reads as 90.
std::string Degrees(int32_t degrees) {
    return NumberText::Format(Bearing(degrees), 0);
}

} // namespace

// These names must match the literals in CaptionVisible exactly. The two degree and two radius
// captions are not tested there by name and get their answer from its last return.
const std::array<const char*, CoordinateCaptionCount> CoordinateCaptions = {
    "lblLeft",         "lblTop",        "lblWidth",       "lblHeight",     "lblCenterX", "lblCenterY",
    "lblDiameterX",    "lblDiameterY",  "lblX1",          "lblY1",         "lblX2",      "lblY2",
    "lblDegreesBegin", "lblDegreesEnd", "lblInnerRadius", "lblOuterRadius"};

// Boxes 0 and 1 hold a position, 2 and 3 a size, a second end or the two radii, 4 and 5 the
// angles. A radial marking has no position of its own to show, so it leaves 0 and 1 hidden.
bool BoxVisible(const CoordinateRow& r, int box) {
    if (box <= 1)
        return r.rectValues || r.centreValues || r.separatorValues;
    if (box <= 3)
        return r.rectValues || r.radialValues || r.centreValues || r.separatorValues;
    return r.radialValues;
}

// Several captions share one box, and the row's flags decide which is seen. A rectangle sets both
// rectValues and centreValues: the centre captions then replace left and top, while width and
// height win over the diameters. An ellipse sets centreValues alone and gets the diameters.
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

// Turns the angle's sense round and moves its zero: 90 - a below 90, 450 - a from there on. So 0
// gives 90, 89 gives 1, 90 gives 360 (not 0), 180 gives 270 and 360 gives 90. For inputs from 0 to
// 360 the result stays within 1 to 360.
int32_t Bearing(int32_t a) {
    return a < 90 ? std::abs(a + 270 - 360) : std::abs(a - 90 - 360);
}

// A label with no width or height cannot be fitted: the error is shown, FitLabel is not called,
// and false tells the caller that no zoom was set.
bool TagLayoutEditor::InitScale() {
    if (layout.LabelWidth == 0 || layout.LabelHeight == 0) {
        Messages::ShowErrFunction("TagLayout.InitScale", ErrDivisionByZero, "Division by zero");
        return false;
    }
    view.FitLabel(layout.LabelWidth, layout.LabelHeight);
    return true;
}

// Both comparisons are strict, so a step that would land exactly on a limit already counts as not
// possible.
ZoomButtons TagLayoutEditor::OpeningZoom() const {
    return {view.zoom + ZoomStep<view.maxZoom, view.zoom - ZoomStep> view.minZoom};
}

// Three answers: yes, no, and nullopt for a frame type without a rule here, which a caller must
// keep apart from false. An ellipse has to be a circle. An arched label needs a height of at least
// half its width: 4000 wide takes 2000 high, but not 1999.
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
    host_.ShowCoordinates(SelectedCoordinates());
}

// The type alone picks the visible row; the index then picks the values. An unknown type leaves
// the row hidden, and an index past the end of its list leaves the row visible with no texts
// filled in.
CoordinateView TagLayoutEditor::SelectedCoordinates() const {
    CoordinateView shown;
    CoordinateRow& row = shown.row;
    if (selection.type == "Marking")
        row.rectValues = true;
    else if (selection.type == "Rectangle")
        row.rectValues = row.centreValues = true;
    else if (selection.type == "Ellipse")
        row.centreValues = true;
    else if (selection.type == "Separator")
        row.separatorValues = true;
    else if (selection.type == "RadialMarking")
        row.radialValues = true;
    auto& t = shown.texts;
    // A negative index turns into a huge number here, so it fails the size tests below; -1 has its
    // own branch before them.
    const auto index = static_cast<size_t>(selection.index);
    if (selection.index == -1) {
        // The angle boxes take a literal "0", because Degrees(0) would show 90.
        for (int box = 0; box < CoordinateBoxCount; ++box)
            if (BoxVisible(row, box))
                t[box] = box >= 4 ? "0" : Millimetres(0);
    } else if (selection.type == "Marking" && index < layout.Markings.size()) {
        const LayoutComponent& e = layout.Markings[index];
        t = {Millimetres(e.Left), Millimetres(e.Top), Millimetres(e.Right - e.Left),
             Millimetres(e.Bottom - e.Top)};
    } else if ((selection.type == "Rectangle" || selection.type == "Ellipse") &&
               index < layout.Shapes.size()) {
        const LayoutComponent& e = layout.Shapes[index];
        // Shapes show their centre, not their corner: left 1000 and right 3000 give 20 mm. Halving
        // by 2.0 keeps the half unit of an odd width. The sizes in boxes 2 and 3 serve as width
        // and height or as diameters.
        t = {Millimetres(e.Left + (e.Right - e.Left) / 2.0), Millimetres(e.Top + (e.Bottom - e.Top) / 2.0),
             Millimetres(e.Right - e.Left), Millimetres(e.Bottom - e.Top)};
    } else if (selection.type == "Separator" && index < layout.Separators.size()) {
        const LayoutComponent& e = layout.Separators[index];
        // A separator shows its two ends as they are, so boxes 2 and 3 are positions here and not
        // spans.
        t = {Millimetres(e.Left), Millimetres(e.Top), Millimetres(e.Right), Millimetres(e.Bottom)};
    } else if (selection.type == "RadialMarking" && index < layout.RadialMarkings.size()) {
        const LayoutRadialMarking& e = layout.RadialMarkings[index];
        t[2] = Millimetres(e.InnerRadius);
        t[3] = Millimetres(e.OuterRadius);
        // The end comes before the beginning: Bearing reverses the sense of rotation, so the
        // stored order is swapped for display.
        t[4] = Degrees(e.DegreesEnd);
        t[5] = Degrees(e.DegreesBegin);
    }
    return shown;
}

void TagLayoutEditor::ShowRubberBandCoordinates() {
    CoordinateView shown;
    // Pixels per millimetre, the zoom being pixels per 1/100 mm: at zoom 0.05 this is 5, and 50
    // pixels read as 10 mm.
    const float ppm = static_cast<float>(view.zoom * 100);
    const LabelLayout& l = layout;
    const auto mm = [ppm](float pixels) { return NumberText::Format(pixels / ppm, 2); };
    auto& t = shown.texts;
    // While drawing, anything but a separator or a radial marking is shown by left, top, width and
    // height, even a shape that shows its centre once it is selected.
    if (choice == ComponentChoice::Separator) {
        shown.row.separatorValues = true;
        t = {mm(band.left - l.FrameLeft), mm(band.top - l.FrameTop), mm(band.right - l.FrameLeft),
             mm(band.bottom - l.FrameTop)};
    } else if (choice == ComponentChoice::RadialMarking) {
        shown.row.radialValues = true;
        // The pending radii are still in pixels and go through mm, unlike the stored radii in
        // SelectedCoordinates, which are 1/100 mm.
        t[2] = mm(PendingInnerRadius);
        t[3] = mm(PendingOuterRadius);
        t[4] = Degrees(PendingDegreesEnd);
        t[5] = Degrees(PendingDegreesBegin);
    } else {
        shown.row.rectValues = true;
        t = {mm(band.left - l.FrameLeft), mm(band.top - l.FrameTop), mm(band.right - band.left),
             mm(band.bottom - band.top)};
    }
    host_.ShowCoordinates(shown);
}

// Only switches the items on; in the other case their visibility is left as it is. With the
// designer closed the current device's class decides, with it open the kind of element being
// designed.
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
    // Cleared first, so that the drawing and the buttons both see the empty selection.
    selection.Clear();
    DrawLayout();
    UpdateButtons();
}

} // namespace LayoutEditors
