/*
 * Turns key presses into tag or marking indices, and mouse points into the segment, tag and
 * marking beneath them. The key functions only compute an index and leave its limits to the
 * caller. The point functions convert pixels to model coordinates, then search the current records
 * for a tag and, from its index, for its markings. FindTagAtPoint and GetSelectedSegment store
 * their result in the shared current indices; since FindTagAtPoint searches CurrentSegmentRecord,
 * a segment has to be current before it is called.
 */
#include "view/VisuNavigation.h"

#include "view/ViewState.h"

#include "data/CheckedMath.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Visu {

namespace {

struct ModelPoint {
    int32_t x;
    int32_t y;
};

// Dividing by the zoom gives model units, then the scroll offset is taken off: with Zoom 0.5 and
// ViewX -2500, pixel 100 becomes 200 + 2500 = 2700. With endlessMargin both axes lose the fixed
// margin instead, and ViewX and ViewY play no part.
ModelPoint ToModel(double x, double y, bool endlessMargin) {
    const BasePlateRecord& basePlate = CurrentBasePlateRecord();
    const double z = basePlate.Zoom;
    if (endlessMargin) {
        return {CheckedMath::Round(x / z - kEndlessMargin), CheckedMath::Round(y / z - kEndlessMargin)};
    }
    return {CheckedMath::Round(x / z - basePlate.ViewX), CheckedMath::Round(y / z - basePlate.ViewY)};
}

// A point on an edge is outside, so where two boxes share an edge, a point on it hits neither.
template <class Box> bool StrictlyInside(const Box& box, const ModelPoint& p) {
    return box.Left < p.x && p.x < box.Right && box.Top < p.y && p.y < box.Bottom;
}

// Steps of the arrow keys Left, Right, Up and Down by orientation: +-1 or +-V or +-H.
enum Step { Minus1, Plus1, MinusV, PlusV, MinusH, PlusH };
// Rows are Orientation - 1 and columns the result of ArrowColumn, so the two have to change
// together. With Orientation 2 and VCount 4, Right reads PlusV and moves from tag 3 to tag 7.
constexpr std::array<std::array<Step, 4>, 8> kSteps{{
    {Minus1, Plus1, MinusH, PlusH},
    {MinusV, PlusV, Minus1, Plus1},
    {Plus1, Minus1, MinusH, PlusH},
    {PlusV, MinusV, Minus1, Plus1},
    {Minus1, Plus1, PlusH, MinusH},
    {MinusV, PlusV, Plus1, Minus1},
    {Plus1, Minus1, PlusH, MinusH},
    {PlusV, MinusV, Plus1, Minus1},
}};

int ArrowColumn(int16_t keyCode) {
    switch (keyCode) {
    case kKeyLeft:
        return 0;
    case kKeyRight:
        return 1;
    case kKeyUp:
        return 2;
    case kKeyDown:
        return 3;
    default:
        return -1;
    }
}

int32_t StepValue(Step step, const LabelRecord& label) {
    switch (step) {
    case Minus1:
        return -1;
    case Plus1:
        return 1;
    case MinusV:
        return -label.VCount;
    case PlusV:
        return label.VCount;
    case MinusH:
        return -label.HCount;
    case PlusH:
        break;
    }
    return label.HCount;
}

// The angle of a point about a ring's centre in whole degrees: up 360, left 90, down 180, right 270.
int32_t AngleOf(int32_t dx, int32_t dy) {
    // Handled apart because the quotient below would divide by zero; the centre itself counts as
    // 270.
    if (dy == 0) {
        return dx < 0 ? 90 : 270;
    }
    // atan covers only -90 to 90 degrees, so k shifts the result into the right half. With y
    // growing downwards, (-10, -10) gives 45 + 0 = 45 and (10, -10) gives -45 + 360 = 315. A point
    // just left of straight up can round to 0, while straight up itself is 360.
    const double k = dy > 0 ? 180.0 : (dx < 0 ? 0.0 : 360.0);
    return CheckedMath::Round(std::atan(static_cast<double>(dx) / dy) * 180.0 / std::numbers::pi + k);
}

bool OnRing(const RadialMarkingRecord& radial, const ModelPoint& p) {
    const int32_t cx = CheckedMath::Round((static_cast<double>(radial.OuterLeft) + radial.OuterRight) / 2);
    const int32_t cy = CheckedMath::Round((static_cast<double>(radial.OuterTop) + radial.OuterBottom) / 2);
    const double dx = static_cast<double>(p.x) - cx;
    const double dy = static_cast<double>(p.y) - cy;
    const int32_t d = CheckedMath::Round(std::sqrt(dx * dx + dy * dy));
    // Both radii are measured from the centre to a left edge, so the boxes are taken as circles
    // about one centre. A point exactly on either circle is outside.
    if (d >= CheckedMath::Sub(cx, radial.OuterLeft) || d <= CheckedMath::Sub(cx, radial.InnerLeft)) {
        return false;
    }
    const int32_t a = AngleOf(CheckedMath::Sub(p.x, cx), CheckedMath::Sub(p.y, cy));
    const int32_t s = radial.DegreesBegin;
    const int32_t e = radial.DegreesEnd;
    if (s <= e) {
        return s < a && a < e;
    }
    // Here the sector runs through the top: from 300 to 60, the angles 330 and 30 are inside and
    // 180 is not. Both 360 and 0 are accepted because AngleOf can return either.
    return (s < a && a <= 360) || (0 <= a && a < e);
}

// The tag can be set while marking stays -1, when the point lies in a tag but on none of its
// markings.
struct Hit {
    int32_t label = -1;
    int32_t tag = -1;
    int32_t marking = -1;
    bool radial = false;
};

Hit FindOnEndlessWeb(const LabelRecord& label, const ModelPoint& p) {
    Hit hit;
    if (label.HasMarkings == FlagFalse) {
        return hit;
    }
    const auto n = static_cast<int32_t>(label.TagPositions.size());
    // Only frames that show a tag count: scrolled to the end, the frames past the last tag are empty.
    for (int32_t t = 0; t <= label.LastTagInUse && CheckedMath::Add(t, EndlessScroll) <= n - 1; ++t) {
        if (StrictlyInside(label.TagPositions.at(static_cast<size_t>(t)), p)) {
            hit.tag = t + EndlessScroll;
            hit.label = 0;
            break;
        }
    }
    if (hit.tag < 0) {
        return hit;
    }
    const auto entries = static_cast<int32_t>(label.Markings.size());
    // The rectangles are looked up by frame, while the results count from the start of the web,
    // EndlessScroll higher. With n 50, EndlessScroll 10 and frame 3, the tag is 13 and entries 3,
    // 53, 103 are tried; a hit at 53 is returned as marking 63. The step n is not 0 here, because
    // a tag was found.
    for (int32_t m = hit.tag - EndlessScroll; m < entries; m += n) {
        if (StrictlyInside(label.Markings[static_cast<size_t>(m)], p)) {
            hit.marking = m + EndlessScroll;
            break;
        }
    }
    return hit;
}

Hit FindInSegment(const SegmentRecord& segment, const ModelPoint& p) {
    Hit hit;
    for (size_t l = 0; l < segment.Labels.size(); ++l) {
        const LabelRecord& label = segment.Labels[l];
        if (label.HasMarkings == FlagFalse && label.HasRadialMarkings == FlagFalse) {
            continue;
        }
        // The search goes on after a hit, so where tags overlap the last one of the last label
        // wins.
        for (size_t t = 0; t < label.TagPositions.size(); ++t) {
            if (StrictlyInside(label.TagPositions[t], p)) {
                hit.label = static_cast<int32_t>(l);
                hit.tag = static_cast<int32_t>(t);
            }
        }
    }
    if (hit.tag < 0) {
        return hit;
    }
    const LabelRecord& label = segment.Labels[static_cast<size_t>(hit.label)];
    const size_t n = label.TagPositions.size();
    if (label.HasMarkings != FlagFalse) {
        // The entries of one tag lie n apart: with 4 tags, tag 2 owns 2, 6, 10 and so on. Ordinary
        // markings are tried before radial ones and win where both are hit.
        for (size_t m = static_cast<size_t>(hit.tag); m < label.Markings.size(); m += n) {
            if (StrictlyInside(label.Markings[m], p)) {
                hit.marking = static_cast<int32_t>(m);
                return hit;
            }
        }
    }
    if (label.HasRadialMarkings != FlagFalse) {
        for (size_t m = static_cast<size_t>(hit.tag); m < label.RadialMarkings.size(); m += n) {
            if (OnRing(label.RadialMarkings[m], p)) {
                hit.marking = static_cast<int32_t>(m);
                hit.radial = true;
                return hit;
            }
        }
    }
    return hit;
}

} // namespace

int32_t FindNextTag(int16_t keyCode, int16_t shift, int32_t tag) {
    if (keyCode == kKeyEnter || keyCode == kKeyTab) {
        return shift == kShiftOnly ? CheckedMath::Sub(tag, 1) : CheckedMath::Add(tag, 1);
    }
    const LabelRecord& label = CurrentLabelRecord();
    const int column = ArrowColumn(keyCode);
    if (column < 0 || label.Orientation < 1 || label.Orientation > 8) {
        return 0;
    }
    return CheckedMath::Add(tag,
                            StepValue(kSteps[static_cast<size_t>(label.Orientation - 1)][column], label));
}

int32_t GetStripNextTag(int16_t keyCode, int16_t shift, int32_t index) {
    if (keyCode == kKeyEnter || keyCode == kKeyTab) {
        return shift == kShiftOnly ? CheckedMath::Sub(index, 1) : CheckedMath::Add(index, 1);
    }
    const LabelRecord& label = CurrentLabelRecord();
    const auto afterLast = static_cast<int32_t>(label.Markings.size());
    // Orientation 1 runs left to right and 6 runs bottom to top, so there Up is the next entry.
    // With 5 entries, Right from entry 4 gives 5, the same value Down gives for leaving the strip.
    if (label.Orientation == 1) {
        switch (keyCode) {
        case kKeyLeft:
            return CheckedMath::Sub(index, 1);
        case kKeyRight:
            return CheckedMath::Add(index, 1);
        case kKeyUp:
            return -1;
        case kKeyDown:
            return afterLast;
        default:
            return 0;
        }
    }
    if (label.Orientation == 6) {
        switch (keyCode) {
        case kKeyLeft:
            return -1;
        case kKeyRight:
            return afterLast;
        case kKeyUp:
            return CheckedMath::Add(index, 1);
        case kKeyDown:
            return CheckedMath::Sub(index, 1);
        default:
            return 0;
        }
    }
    return 0;
}

bool FindTagAtPoint(float x, float y) {
    const SegmentRecord& segment = CurrentSegmentRecord();
    const bool endlessDevice = CurrentProjectRecord().DeviceType == "Printer Endless";
    const ModelPoint p = ToModel(x, y, endlessDevice);
    Hit hit;
    if (!segment.Labels.empty() && segment.Labels[0].LabelType.starts_with("Endless")) {
        hit = FindOnEndlessWeb(segment.Labels[0], p);
    } else {
        hit = FindInSegment(segment, p);
    }
    // The current indices are written only after the search, so an error raised in it leaves the
    // former selection as it was. A tag hit without a marking counts as a miss.
    if (hit.marking >= 0) {
        CurrentLabel = hit.label;
        CurrentTag = hit.tag;
        CurrentMarking = hit.marking;
        RadialMarkingMode = ToFlag(hit.radial);
        return true;
    }
    CurrentLabel = -1;
    CurrentTag = -1;
    CurrentMarking = -1;
    RadialMarkingMode = FlagFalse;
    return false;
}

int32_t GetSegmentAtPoint(int32_t x, int32_t y) {
    const ModelPoint p = ToModel(x, y, false);
    const auto& segments = CurrentBasePlateRecord().Segments;
    for (size_t s = 0; s < segments.size(); ++s) {
        const SegmentRecord& segment = segments[s];
        if (segment.Left <= p.x && p.x <= segment.Right && segment.Top <= p.y && p.y <= segment.Bottom) {
            return static_cast<int32_t>(s);
        }
    }
    return -1;
}

bool GetSelectedSegment(int32_t x, int32_t y) {
    // Cleared first, so an error during the search leaves no segment current.
    CurrentSegment = -1;
    const auto& segments = CurrentBasePlateRecord().Segments;
    // The endless web shows its tags far beyond its segment's rectangle: a press on any tag it
    // shows selects the web's segment.
    if (CurrentProjectRecord().DeviceType == "Printer Endless" && !segments.empty() &&
        !segments[0].Labels.empty() && segments[0].Labels[0].LabelType.starts_with("Endless") &&
        FindOnEndlessWeb(segments[0].Labels[0], ToModel(x, y, true)).tag >= 0) {
        CurrentSegment = 0;
        return true;
    }
    // Segment rectangles move with ViewX and ViewY, so the point is converted again without the
    // endless margin.
    const ModelPoint p = ToModel(x, y, false);
    for (size_t s = 0; s < segments.size(); ++s) {
        if (StrictlyInside(segments[s], p)) {
            CurrentSegment = static_cast<int32_t>(s);
            return true;
        }
    }
    return false;
}

} // namespace Visu
