/*
 * Steers the plotter pen to two points and keeps their coordinates in step with it. The setters
 * turn values relative to the first tag into absolute corners; GoTo drives to one of them and
 * makes it active; Jog checks a step against the limits and hands it to MovePen, which moves the
 * pen first and updates the corner and its box afterwards. AppliedTexts turns the corners back
 * into relative millimetres. The limits start at zero, so SetLabelMargin has to run before the
 * first jog. The reference tag is looked up on each use, so the current label must stay the same
 * throughout.
 */
#include "layouteditors/TextMeasureRules.h"

#include "data/CheckedMath.h"
#include "model/ProjectState.h"
#include "output/plot/OutputCoordinates.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"

#include <cstdlib>

namespace LayoutEditors {

namespace {

// The first tag of the current label: the points' reference; none gives the base plate's corner.
TagPosition ReferenceTag() {
    const LabelRecord& label = CurrentLabelRecord();
    return label.TagPositions.empty() ? TagPosition{} : label.TagPositions.front();
}

// Boxes 0 and 2 hold X, 1 and 3 hold Y.
bool XAxis(int32_t box) {
    return box % 2 == 0;
}

// A drawing call's result as the program reads it; a failure is shown.
void Checked(int32_t result, bool failedWhenNotZero = false) {
    // A negative result is a failure in either mode; a positive one counts only if the caller asks
    // for it, as MovePen does.
    LastPlotterResult = NVPlotLibrary::Result16(result);
    if (LastPlotterResult < 0 || (failedWhenNotZero && LastPlotterResult != 0))
        Messages::ShowErrPlotter();
}

} // namespace

// Takes an absolute position and shows it relative to the tag: 7500 on a tag starting at 5000 is
// 2.5 mm.
void TextMeasureRules::SetBox(int box, int32_t absolute, int decimals) {
    const TagPosition tag = ReferenceTag();
    boxes[static_cast<size_t>(box)] =
        NumberText::Format((absolute - (XAxis(box) ? tag.Left : tag.Top)) / 1000.0, decimals);
}

void TextMeasureRules::SetMarkingLeft(int32_t value) {
    firstCornerX = CheckedMath::Add(ReferenceTag().Left, value);
    SetBox(0, firstCornerX, 2);
}

void TextMeasureRules::SetMarkingTop(int32_t value) {
    firstCornerY = CheckedMath::Add(ReferenceTag().Top, value);
    SetBox(1, firstCornerY, 2);
}

void TextMeasureRules::SetMarkingRight(int32_t value) {
    secondCornerX = CheckedMath::Add(ReferenceTag().Left, value);
    SetBox(2, secondCornerX, 2);
}

void TextMeasureRules::SetMarkingBottom(int32_t value) {
    secondCornerY = CheckedMath::Add(ReferenceTag().Top, value);
    SetBox(3, secondCornerY, 2);
}

// Insets the tag by the margin on each side: a tag from 0 to 40000 with margin 1000 leaves 1000 to
// 39000.
void TextMeasureRules::SetLabelMargin(int32_t value) {
    const TagPosition tag = ReferenceTag();
    limitLeft = tag.Left + value;
    limitTop = tag.Top + value;
    limitRight = tag.Right - value;
    limitBottom = tag.Bottom - value;
}

void TextMeasureRules::Open() {
    int32_t penOption = 0;
    const int32_t direct = 1;
    NVPlotLibrary::PreparePenOption(&penOption);
    NVPlotLibrary::Ausgabemodus(&direct);
}

void TextMeasureRules::Close() {
    const int32_t buffered = 0;
    NVPlotLibrary::Ausgabemodus(&buffered);
    NVPlotLibrary::Plot_Job_beenden();
}

void TextMeasureRules::GoTo(int point) {
    activePoint = point;
    const int32_t x = point == 1 ? firstCornerX : secondCornerX;
    // Flips Y for the device: on a bed 200000 high, a point 30000 from the top is at 170000. Any
    // point number but 1 means the second corner.
    const int32_t y = OutputCoordinates::BedHeight - (point == 1 ? firstCornerY : secondCornerY);
    Checked(NVPlotLibrary::Plotter_positionieren(&x, &y));
}

// Bits 1 and 2 name the point, 4 and 8 the axis: -6 is 4 + 2 with a minus, the second point to the
// left. A jog for the point that is not active is ignored, because the pen stands at the other
// one.
void TextMeasureRules::Jog(int32_t direction) {
    const int32_t a = std::abs(direction);
    const bool first = (a & 1) != 0;
    if (activePoint != (first ? 1 : 2))
        return;
    const bool xAxis = (a & 4) != 0;
    const int32_t position =
        xAxis ? (first ? firstCornerX : secondCornerX) : (first ? firstCornerY : secondCornerY);
    // Only the moved axis is tested, and the limit itself still fits: 38000 plus 1000 is allowed
    // with a right limit of 39000.
    const bool fits = direction < 0 ? position - jogStep >= (xAxis ? limitLeft : limitTop)
                                    : position + jogStep <= (xAxis ? limitRight : limitBottom);
    if (fits)
        MovePen(direction);
}

void TextMeasureRules::MovePen(int32_t direction) {
    const int32_t d = (direction < 0 ? -1 : 1) * jogStep;
    const int32_t a = std::abs(direction);
    const int32_t zero = 0;
    int32_t result = 0;
    if ((a & 4) != 0) {
        result = NVPlotLibrary::Plotter_Strecke_ausgeben(&d, &zero);
    } else if ((a & 8) != 0) {
        // The device's Y grows upwards, so a step down the base plate is sent with the opposite
        // sign.
        const int32_t up = -d;
        result = NVPlotLibrary::Plotter_Strecke_ausgeben(&zero, &up);
    } else {
        return;
    }
    Checked(result, true);
    // A step that did not succeed must not change the corner, or the stored point would drift from
    // the pen.
    if (NVPlotLibrary::Result16(result) != 0)
        return;
    switch (a) {
    case 5:
        firstCornerX += d;
        // Three decimals here, two in the setters: the smallest jog step of 25 micrometres is
        // 0.025 mm.
        SetBox(0, firstCornerX, 3);
        break;
    case 6:
        secondCornerX += d;
        SetBox(2, secondCornerX, 3);
        break;
    case 9:
        firstCornerY += d;
        SetBox(1, firstCornerY, 3);
        break;
    case 10:
        secondCornerY += d;
        SetBox(3, secondCornerY, 3);
        break;
    default:
        break;
    }
    // The spans are signed, so a second corner left of or above the first fails as well. A span of
    // 1600 passes, 1575 does not; components other than a text area have no minimum.
    applyEnabled = componentType != "Marking" || (secondCornerX - firstCornerX >= MinimumMeasuredSpan &&
                                                  secondCornerY - firstCornerY >= MinimumMeasuredSpan);
}

void TextMeasureRules::PenDown() {
    Checked(NVPlotLibrary::PenDown());
}

void TextMeasureRules::PenUp() {
    Checked(NVPlotLibrary::PenUp());
}

// Works from the corners, not from the box texts, so the third decimal of a jogged box is not
// carried along. With x1 at 5 mm and x2 at 25 mm a text area gets 20 as its width, a separator 25
// as its end.
std::array<std::string, 4> TextMeasureRules::AppliedTexts() const {
    const TagPosition tag = ReferenceTag();
    const double x1 = (firstCornerX - tag.Left) / 1000.0;
    const double y1 = (firstCornerY - tag.Top) / 1000.0;
    const double x2 = (secondCornerX - tag.Left) / 1000.0;
    const double y2 = (secondCornerY - tag.Top) / 1000.0;
    const auto mm = [](double value) { return NumberText::Format(value, 2); };
    if (componentType == "Marking")
        return {mm(x1), mm(y1), mm(x2 - x1), mm(y2 - y1)};
    return {mm(x1), mm(y1), mm(x2), mm(y2)};
}

} // namespace LayoutEditors
