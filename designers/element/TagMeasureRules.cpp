/*
 * Lets the operator measure a label group with the device's pen. A Session reads the page's boxes
 * into micrometres, GoTo sends the pen to one of three points (the first label's two opposite
 * corners and the last label's first corner), and Jog shifts that point step by step while size,
 * pitch and the other points follow. Apply writes the values back into the same boxes. The Reset
 * functions then compare the boxes with the sizes loaded at the start, so they need the Values of
 * that session.
 */
#include "designers/element/TagMeasureRules.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "designers/element/DesignerNumbers.h"
#include "model/ProjectState.h"
#include "output/device/PenJog.h"
#include "output/device/SpecialFeaturesRules.h"
#include "output/plot/OutputCoordinates.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"

#include <cstdlib>

using ElementDesigner::ElementDesignerForm;
using OutputCoordinates::BedHeight;

namespace TagMeasure {

namespace {

// Unlike the reading for storing, a text that is no number is not taken as 0 here but raises a
// type mismatch.
double BoxMicrometres(const ElementDesignerForm& form, int32_t box) {
    const auto value = NumberText::Parse(form.BoxText(box));
    if (!value)
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return *value * 1000.0;
}

// Raised to SmallestSize so that the label always has an extent the corner can be jogged from.
int32_t Size(const ElementDesignerForm& form, int32_t box) {
    return std::max(DesignerNumbers::Micrometres(form.BoxText(box)), SmallestSize);
}

int32_t Count(const ElementDesignerForm& form, int32_t box) {
    return DesignerNumbers::Count(form.BoxText(box));
}

// A gap box plus the size, summed before rounding.
int32_t Pitch(const ElementDesignerForm& form, int32_t gapBox, int32_t size) {
    return CheckedMath::Round(BoxMicrometres(form, gapBox) + size);
}

// Also used for positions, which have two decimals like the sizes.
void SetSize(ElementDesignerForm& form, int32_t box, int32_t micrometres) {
    form.SetBoxText(box, DesignerNumbers::MillimetreText(micrometres, 2));
}

void SetGap(ElementDesignerForm& form, int32_t box, int32_t micrometres) {
    form.SetBoxText(box, DesignerNumbers::MillimetreText(micrometres, 3));
}

// Compares in micrometres: a loaded 12500 matches a box of 12.5 and not one of 12.6.
bool Differs(const ElementDesignerForm& form, int32_t box, int32_t loaded) {
    return BoxMicrometres(form, box) != static_cast<double>(loaded);
}

} // namespace

int32_t WorkAreaWidth(int32_t typeCode, int32_t designerKind) {
    return PenJog::WorkAreaWidth(typeCode, designerKind == DesignerPlotterElement);
}

// The segment's corner plus the design area's offset: 20000 and 5000 give 25000.
void DesignOrigin(int32_t& originX, int32_t& originY) {
    const SegmentRecord& segment = CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
    originX = segment.Left + CurrentDesignRect.LeftOffset;
    originY = segment.Top + CurrentDesignRect.TopOffset;
}

// The order matters: sizes are read before the pitches built on them, and the corners and the last
// label follow once all of these are known. A box that raises an error leaves no session behind.
Session::Session(const Environment& environment) : env_(environment) {
    Values& v = values_;
    const DesignRect& area = env_.area;
    // Limits.
    if (area.LeftOffset < 0 || area.TopOffset < 0)
        v.minX = v.minY = OffsetMinimum;
    // Limits are kept in design area coordinates, so the offset is taken off the work area: 300000
    // less 5000 gives 295000.
    const int32_t width = WorkAreaWidth(env_.plotter.TypeCode, env_.designerKind);
    // A device type without a known work area is held to the design area.
    v.maxX = width > 0 ? width - area.LeftOffset : area.Width;
    v.maxY = BedHeight - area.TopOffset;

    // Parameters.
    ElementDesignerForm& form = env_.form;
    if (form.CurrentPage() == ElementDesigner::TagGroupPage) {
        v.labelSizeX = Size(form, 0);
        v.labelSizeY = Size(form, 1);
        v.labelCountX = Count(form, 2);
        v.labelCountY = Count(form, 3);
        v.pitchX = Pitch(form, 6, v.labelSizeX);
        v.pitchY = Pitch(form, 7, v.labelSizeY);
        v.firstLeft = DesignerNumbers::Micrometres(form.BoxText(4));
        v.firstTop = DesignerNumbers::Micrometres(form.BoxText(5));
        // The loaded sizes follow the order of the boxes, not of the axes, because the Reset
        // functions compare them box by box.
        v.loadedSize1 = v.labelSizeX;
        v.loadedSize2 = v.labelSizeY;
    } else {
        // With direction 0 the labels repeat downwards and box 8 is the horizontal size. Otherwise
        // they repeat across and boxes 8 and 9 swap their axes, and Apply has to make the same
        // swap. The direction with one label needs no pitch from a box.
        if (form.DirectionIndex() == 0) {
            v.labelSizeX = Size(form, 8);
            v.labelSizeY = Size(form, 9);
            v.labelCountX = 1;
            v.labelCountY = Count(form, 10);
            v.pitchY = Pitch(form, 13, v.labelSizeY);
            v.loadedSize1 = v.labelSizeX;
            v.loadedSize2 = v.labelSizeY;
        } else {
            v.labelSizeX = Size(form, 9);
            v.labelSizeY = Size(form, 8);
            v.labelCountX = Count(form, 10);
            v.labelCountY = 1;
            v.pitchX = Pitch(form, 13, v.labelSizeX);
            v.loadedSize1 = v.labelSizeY;
            v.loadedSize2 = v.labelSizeX;
        }
        v.firstLeft = DesignerNumbers::Micrometres(form.BoxText(11));
        v.firstTop = DesignerNumbers::Micrometres(form.BoxText(12));
    }
    v.firstRight = v.firstLeft + v.labelSizeX;
    v.firstBottom = v.firstTop + v.labelSizeY;
    // With firstLeft 5000, 4 labels and a pitch of 12000 the last label starts at 41000; with one
    // label it is the first label itself.
    v.lastLeft = v.firstLeft + (v.labelCountX - 1) * v.pitchX;
    v.lastTop = v.firstTop + (v.labelCountY - 1) * v.pitchY;

    // Controls.
    controls_.step = v.labelSizeX == SmallestSize && v.labelSizeY == SmallestSize ? 0 : 2;
    // Sets the step size belonging to the option just chosen, which MayJog and MovePen depend on.
    SelectStep(controls_.step);
    const bool copy = form.State().isCopy;
    controls_.goTo[0] = true;
    // A copy shares size and pitch with its group, so only its position can be measured; the last
    // label is a point of its own only with more than one label.
    controls_.goTo[1] = !copy;
    controls_.goTo[2] = !copy && (v.labelCountX > 1 || v.labelCountY > 1);
    controls_.pen = SpecialFeatures::PenButtonsEnabled(env_.plotter);
}

void Session::SelectStep(int32_t option) {
    controls_.step = option;
    // An option outside the step table throws here and leaves the old step size in place.
    values_.stepSize = SpecialFeatures::kSteps.at(static_cast<std::size_t>(option));
}

void Session::MoveTo(int32_t x, int32_t y) {
    // Design coordinates run down from the top while the pen's run up from the bottom: on a bed
    // 300000 high, y 5000 with an origin of 10000 becomes 285000.
    PenJog::MoveTo(x + env_.originX, BedHeight - y - env_.originY);
}

void Session::GoTo(int32_t point) {
    Values& v = values_;
    bool(&jog)[3][4] = controls_.jog;
    // The operator is asked only when both coordinates lie below their minimum. Agreeing shifts
    // the first label to the minimum with its size kept; declining returns before the jog buttons
    // or the pen change.
    if (point == 0 && v.firstLeft < v.minX && v.firstTop < v.minY) {
        if (!Messages::ShowExtendedQuestion("msg130", "msg135", "", Messages::MbDefaultButton2))
            return;
        v.firstLeft = v.minX;
        v.firstTop = v.minY;
        v.firstRight = v.firstLeft + v.labelSizeX;
        v.firstBottom = v.firstTop + v.labelSizeY;
        controls_.apply = true;
    }
    for (int32_t p = 0; p < 3; ++p)
        for (int32_t direction = 0; direction < 4; ++direction)
            jog[p][direction] = p == point;
    // Directions 0 and 1 are horizontal, 2 and 3 vertical; the last label can be moved only where
    // it differs from the first.
    if (point == 2) {
        jog[2][0] = jog[2][1] = v.labelCountX > 1;
        jog[2][2] = jog[2][3] = v.labelCountY > 1;
    }
    switch (point) {
    case 0:
        MoveTo(v.firstLeft, v.firstTop);
        break;
    case 1:
        MoveTo(v.firstRight, v.firstBottom);
        break;
    default:
        MoveTo(v.lastLeft, v.lastTop);
        break;
    }
}

// The sign of the code gives the direction, its amount the point and axis: 9 and 17 move the whole
// group, 10 and 18 the first label's far corner, 12 and 20 the last label. Codes here and in
// MovePen must stay in step.
bool Session::MayJog(int16_t code) const {
    const Values& v = values_;
    const int32_t step = v.stepSize;
    switch (code) {
    case -9:
        return v.firstLeft - step >= v.minX;
    case 9:
        // The whole group moves, so both the first label's right edge and the last label's left
        // edge have to stay within the limit.
        return v.firstRight + step <= v.maxX && v.lastLeft + step <= v.maxX;
    case -17:
        return v.firstTop - step >= v.minY;
    case 17:
        return v.firstBottom + step <= v.maxY && v.lastTop + step <= v.maxY;
    case -10:
        // Keeps the corner at least SmallestSize from the opposite one, so the size cannot reach
        // zero or turn negative.
        return v.firstRight - step >= v.firstLeft + SmallestSize;
    case 10:
        return v.firstRight + step <= v.maxX;
    case -18:
        return v.firstBottom - step >= v.firstTop + SmallestSize;
    case 18:
        return v.firstBottom + step <= v.maxY;
    // The last label's corner moves only in a direction with more than one label.
    case -12:
        return v.labelCountX > 1 && v.lastLeft - step >= v.minX;
    case 12:
        return v.labelCountX > 1 && v.lastLeft + step <= v.maxX;
    case -20:
        return v.labelCountY > 1 && v.lastTop - step >= v.minY;
    case 20:
        return v.labelCountY > 1 && v.lastTop + step <= v.maxY;
    default:
        return false;
    }
}

void Session::Jog(int16_t code) {
    if (MayJog(code))
        MovePen(code);
}

// Does not check the limits itself; Jog asks MayJog first. When the device does not take the step,
// the values stay as they are and still match the pen.
void Session::MovePen(int16_t code) {
    Values& v = values_;
    if (!PenJog::Step(code, v.stepSize))
        return;
    const int32_t d = code < 0 ? -v.stepSize : v.stepSize;
    const int16_t move = static_cast<int16_t>(std::abs(code));
    switch (move) {
    case 9:
        v.firstLeft += d;
        v.firstRight += d;
        v.lastLeft += d;
        break;
    case 17:
        v.firstTop += d;
        v.firstBottom += d;
        v.lastTop += d;
        break;
    case 10:
        v.firstRight += d;
        v.labelSizeX = v.firstRight - v.firstLeft;
        // Labels must not overlap, so the pitch grows with the size: 3 labels of 10000 without a
        // gap, widened by 1000, get a pitch of 11000 and the last one starts 22000 after the
        // first.
        if (v.pitchX < v.labelSizeX) {
            v.pitchX = v.labelSizeX;
            v.lastLeft = v.firstLeft + v.pitchX * (v.labelCountX - 1);
        }
        break;
    case 18:
        v.firstBottom += d;
        v.labelSizeY = v.firstBottom - v.firstTop;
        if (v.pitchY < v.labelSizeY) {
            v.pitchY = v.labelSizeY;
            v.lastTop = v.firstTop + v.pitchY * (v.labelCountY - 1);
        }
        break;
    case 12:
        v.lastLeft += d;
        // MayJog lets this code through only with more than one label, which keeps the divisor
        // above zero. The division drops the remainder: 25000 over 4 labels gives a pitch of 8333.
        v.pitchX = (v.lastLeft - v.firstLeft) / (v.labelCountX - 1);
        // Here the pitch leads and the size gives way: labels of 10000 shrink to 8333 and the
        // first right edge follows.
        if (v.pitchX < v.labelSizeX) {
            v.labelSizeX = v.pitchX;
            v.firstRight = v.firstLeft + v.labelSizeX;
        }
        break;
    case 20:
        v.lastTop += d;
        v.pitchY = (v.lastTop - v.firstTop) / (v.labelCountY - 1);
        if (v.pitchY < v.labelSizeY) {
            v.labelSizeY = v.pitchY;
            v.firstBottom = v.firstTop + v.labelSizeY;
        }
        break;
    default:
        break;
    }
    UpdateApply();
}

void Session::UpdateApply() {
    const Values& v = values_;
    const DesignRect& area = env_.area;
    // Apply is measured against the design area, not the wider limits of MayJog, so the pen may go
    // where Apply is off. With the tag count considered the far edge of the last label has to fit,
    // otherwise that of the first.
    if (env_.form.ConsiderTagCount())
        controls_.apply = v.firstLeft + (v.labelCountX - 1) * v.pitchX + v.labelSizeX <= area.Width &&
                          v.firstTop + (v.labelCountY - 1) * v.pitchY + v.labelSizeY <= area.Height;
    else
        controls_.apply =
            v.firstLeft + v.labelSizeX <= area.Width && v.firstTop + v.labelSizeY <= area.Height;
}

void Session::Pen(bool down) {
    PenJog::Pen(down);
}

// The pitch goes back as a gap, pitch less size: 12500 and 10000 give 2.5 mm. A direction with a
// single label leaves its gap box untouched.
void Session::Apply() {
    const Values& v = values_;
    ElementDesignerForm& form = env_.form;
    if (form.CurrentPage() == ElementDesigner::TagGroupPage) {
        SetSize(form, 0, v.labelSizeX);
        SetSize(form, 1, v.labelSizeY);
        SetSize(form, 4, v.firstLeft);
        SetSize(form, 5, v.firstTop);
        if (v.labelCountX > 1)
            SetGap(form, 6, v.pitchX - v.labelSizeX);
        if (v.labelCountY > 1)
            SetGap(form, 7, v.pitchY - v.labelSizeY);
    } else {
        if (form.DirectionIndex() == 0) {
            SetSize(form, 8, v.labelSizeX);
            SetSize(form, 9, v.labelSizeY);
            if (v.labelCountY > 1)
                SetGap(form, 13, v.pitchY - v.labelSizeY);
        } else {
            SetSize(form, 8, v.labelSizeY);
            SetSize(form, 9, v.labelSizeX);
            if (v.labelCountX > 1)
                SetGap(form, 13, v.pitchX - v.labelSizeX);
        }
        SetSize(form, 11, v.firstLeft);
        SetSize(form, 12, v.firstTop);
    }
    // Cleared last, so an error while the boxes are written does not mark the measurement as taken
    // over.
    values_.CancelMeasure = false;
}

std::string Session::Shown(int32_t point, bool x) const {
    const Values& v = values_;
    const int32_t values[3][2] = {
        {v.firstLeft, v.firstTop}, {v.firstRight, v.firstBottom}, {v.lastLeft, v.lastTop}};
    // Three decimals show every micrometre: 12345 gives 12.345. The point must be 0 to 2, since
    // the array access is not checked.
    return NumberText::FormatHalfAway(values[point][x ? 0 : 1] / 1000.0, 3);
}

bool ResetLayout(const ElementDesignerForm& form, const Values& values) {
    return Differs(form, 0, values.loadedSize1) || Differs(form, 1, values.loadedSize2);
}

// Box 8 was loaded into loadedSize1 in both directions, so no swap is needed here.
bool ResetLayouts(const ElementDesignerForm& form, const Values& values) {
    return Differs(form, 8, values.loadedSize1) || Differs(form, 9, values.loadedSize2);
}

bool ResetSections(const ElementDesignerForm& form, const Values& values) {
    return Differs(form, 9, values.loadedSize2);
}

} // namespace TagMeasure
