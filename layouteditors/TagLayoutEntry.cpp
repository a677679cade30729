// Typing the selected component's coordinates: Enter in a box, or leaving it, formats it, reads every
// box of the component's kind, tests the values against the label and stores them as one undoable step.

#include "layouteditors/TagLayoutEditor.h"

#include "data/CheckedMath.h"
#include "layouteditors/CoordinateBoxes.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <algorithm>
#include <cstdlib>

namespace LayoutEditors {

namespace {

// The boxes a radial marking uses: 2 and 3 hold its inner and outer radius, 4 and 5 the two
// bearings. The order also sets the way the focus moves.
constexpr std::array<int, 4> RadialBoxes = {2, 3, 4, 5};

using CheckedMath::Round;

} // namespace

// Boxes up to 3 hold millimetres and get two decimals, boxes 4 and 5 hold whole degrees. Text that
// does not parse as a number gives nullopt.
std::optional<std::string> FormatCoordinate(int box, const std::string& text) {
    const std::optional<double> value = NumberText::Parse(text);
    if (!value)
        return std::nullopt;
    return NumberText::Format(*value, box <= 3 ? 2 : 0);
}

// Turns a bearing, clockwise from the top, into an editor angle, counterclockwise from the right.
// Bearing 80 gives t = 280 and so 10; bearing 180 gives 270. Bearing 90 gives 360, not 0, so
// bearings from 0 to 360 yield 1 to 360.
int32_t EditorAngleOfBearing(double bearing) {
    const int64_t t = std::abs(int64_t{Round(bearing)} - 360);
    return static_cast<int32_t>(t <= 270 ? t + 90 : t - 270);
}

// An empty result means the entry was refused. True without a box means the text was only
// formatted, true with a box names the one to go to next. The layout changes only after every test
// has passed.
CoordinateEntry TagLayoutEditor::EnterCoordinate(int box,
                                                 std::array<std::string, CoordinateBoxCount>& texts) {
    const std::optional<std::string> formatted = FormatCoordinate(box, texts.at(static_cast<size_t>(box)));
    if (!formatted)
        return {};
    // Written back before the other tests, so the caller's text stays formatted even when the
    // values are refused later.
    texts[static_cast<size_t>(box)] = *formatted;

    const bool radial = selection.type == "RadialMarking";
    const bool straight = selection.type == "Marking" || selection.type == "Rectangle" ||
                          selection.type == "Ellipse" || selection.type == "Separator";
    const auto index = static_cast<size_t>(selection.index);
    // With nothing selected, or several components (index -1), there is no single component to
    // change.
    if ((!radial && !straight) || selection.index < 0)
        return {true, std::nullopt};
    const std::array<int, 4>& used = radial ? RadialBoxes : FirstFourBoxes;
    const auto at = std::find(used.begin(), used.end(), box);
    // The focus runs round the kind's own boxes: for a radial marking box 5 leads back to 2, and a
    // box the kind does not use leads to the first one.
    const int next = at == used.end() || at + 1 == used.end() ? used.front() : *(at + 1);
    const auto numbers =
        BoxNumbers<CoordinateBoxCount>(used, [&](int k) { return texts[static_cast<size_t>(k)]; });
    if (!numbers)
        return {};
    const CoordinateView shown = SelectedCoordinates();
    // Leaving a box without a change must not create an undo step. Comparing texts rather than
    // values also keeps the display's rounding from shifting the component.
    if (std::all_of(used.begin(), used.end(), [&](int k) {
            return shown.texts.at(static_cast<size_t>(k)) == texts.at(static_cast<size_t>(k));
        }))
        return {true, next};
    const std::array<double, CoordinateBoxCount>& t = *numbers;

    // The component's new values, 1/100 mm, and the test on the canvas.
    const LabelLayout& l = layout;
    const auto x = [&](double v) { return view.CanvasX(l, v); };
    const auto y = [&](double v) { return view.CanvasY(l, v); };
    double left = 0, top = 0, right = 0, bottom = 0;
    if (selection.type == "Marking") {
        // A text area is entered as corner and size: 10, 5, 20, 8 gives 1000, 500, 3000, 1300.
        left = t[0] * 100, top = t[1] * 100, right = t[0] * 100 + t[2] * 100,
        bottom = t[1] * 100 + t[3] * 100;
    } else if (selection.type == "Separator") {
        // A separator is entered as its two end points, so right may be smaller than left.
        left = t[0] * 100, top = t[1] * 100, right = t[2] * 100, bottom = t[3] * 100;
    } else if (!radial) {
        // A shape is entered as centre and size, and half the size in 1/100 mm is the value times
        // 50: 10, 5, 20, 8 gives 0, 100, 2000, 900.
        left = t[0] * 100 - t[2] * 50, top = t[1] * 100 - t[3] * 50;
        right = t[0] * 100 + t[2] * 50, bottom = t[1] * 100 + t[3] * 50;
    }
    // Bearings and editor angles turn in opposite directions, so begin and end change places:
    // bearings 10 in box 4 and 80 in box 5 give begin 10 and end 80.
    const int32_t begin = radial ? EditorAngleOfBearing(t[5]) : 0;
    const int32_t end = radial ? EditorAngleOfBearing(t[4]) : 0;
    int32_t code = AreaFits;
    if (radial)
        code = CheckRadialMarking(layout, view.zoom, begin, end, static_cast<float>(t[2] * 100 * view.zoom),
                                  static_cast<float>(t[3] * 100 * view.zoom));
    else if (selection.type == "Ellipse")
        code = CheckEllipseInArea(layout, view.zoom, x(left), y(top), x(right), y(bottom));
    else if (selection.type == "Separator")
        code = CheckSeparatorInArea(layout, view.zoom, x(left), y(top), x(right), y(bottom));
    else
        code = CheckRectangleInArea(layout, view.zoom, x(left), y(top), x(right), y(bottom));

    if (code == AreaOutside) {
        Messages::ShowMessageWith("msg108", NumberText::Format(view.margin / 100.0, 2));
    } else if (code == AreaTooSmall) {
        const std::string ringWidth = NumberText::Format(100 / 100.0, 1);
        Messages::ShowMessageWith("msg109",
                                  radial ? NumberText::Format(10, 0) + "\u00B0 / " + ringWidth : ringWidth);
    } else if (code == AreaBadAngle) {
        Messages::ShowMessage("ms052");
    }
    // Any code other than AreaFits refuses the entry, with the layout still untouched.
    if (code != AreaFits)
        return {};

    // Stands after the last test and before the first write, so a refused entry leaves no undo
    // step.
    RecordStep();
    if (radial) {
        LayoutRadialMarking& r = layout.RadialMarkings.at(index);
        r.DegreesBegin = begin;
        r.DegreesEnd = end;
        r.InnerRadius = Round(t[2] * 100);
        r.OuterRadius = Round(t[3] * 100);
    } else {
        auto& list = selection.type == "Marking"     ? layout.Markings
                     : selection.type == "Separator" ? layout.Separators
                                                     : layout.Shapes;
        LayoutComponent& c = list.at(index);
        c.Left = Round(left);
        c.Top = Round(top);
        c.Right = Round(right);
        c.Bottom = Round(bottom);
        // FrameShape is an index into Shapes, negative for a text area without a frame; the frame
        // has to take over the new bounds.
        if (selection.type == "Marking" && c.FrameShape >= 0)
            SyncFrameShape(layout, c);
    }
    DrawLayout();
    return {true, next};
}

} // namespace LayoutEditors
