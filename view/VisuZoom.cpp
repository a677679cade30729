/*
 * Keeps the zoom, the scroll offsets, the visible area and the scroll bars in step with each
 * other. A zoom step sets Zoom, derives VisibleWidth and VisibleHeight from it, limits the offsets
 * with them, then sets the bars and redraws; each stage relies on the one before. Bar events, the
 * wheel and the ShowCurrentItem functions move the same offsets, which run from 0 at the start to
 * negative values, or EndlessScroll on an endless web. LastScrollH and LastScrollV remember the
 * bar values already applied, so that an event repeating one does nothing. The ShowCurrentItem
 * functions do not redraw; that is left to their caller.
 */
#include "view/VisuZoom.h"
#include "view/ViewState.h"

#include "data/CheckedMath.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/pump/Pump.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"
#include "view/ViewHost.h"
#include "view/VisuNavigation.h"
#include "view/Win32ApiView.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace Visu {

namespace {

// Scroll-bar events are ignored while a step sets the bars itself, and heard again however the step
// ends: an error inside it must not leave the bars deaf to the user.
class ScrollEventsSuppressed {
public:
    // This is a plain flag, not a counter: an inner instance would end the suppression of an outer
    // one. A function that holds one must therefore not call another that does.
    ScrollEventsSuppressed() { SuppressScrollEvents = true; }
    ~ScrollEventsSuppressed() { SuppressScrollEvents = false; }
    // Not copyable, because the end of a copy would switch the events on again while the original
    // still lives.
    ScrollEventsSuppressed(const ScrollEventsSuppressed&) = delete;
    ScrollEventsSuppressed& operator=(const ScrollEventsSuppressed&) = delete;
};

using Bar = ViewHost::Bar;
using CheckedMath::Add;
using CheckedMath::Sub;

bool ProjectOpen() {
    return CurrentProject >= 0 && CurrentBasePlate >= 0;
}

// The endless label (label 0 of segment 0) when the current base plate is an endless web.
const LabelRecord* EndlessLabel() {
    // The result points into the base plate's own records, so it must not be kept across a change
    // to the segments or labels. The device type is not consulted; a segment without an
    // ElementName counts as no web.
    const auto& segments = CurrentBasePlateRecord().Segments;
    if (segments.empty() || segments[0].ElementName.empty() || segments[0].Labels.empty()) {
        return nullptr;
    }
    const LabelRecord& label = segments[0].Labels[0];
    return label.LabelType.starts_with("Endless") ? &label : nullptr;
}

int32_t VCountOf(const LabelRecord& label) {
    // VCount is used as a divisor, and an integer division by zero is undefined in C++, so it is
    // raised as an error the handlers can catch.
    if (label.VCount == 0) {
        throw AppError(ErrDivisionByZero, "Division by zero");
    }
    return label.VCount;
}

int32_t StepsOf(int32_t offset) {
    // Part steps are dropped: an offset of -6200 gives 2. The 64-bit absolute value also holds for
    // the smallest 32-bit offset, whose positive counterpart does not fit into 32 bits.
    return static_cast<int32_t>(std::llabs(static_cast<int64_t>(offset)) / kScrollStep);
}

void SetBarValue(Bar bar, int32_t value) {
    if (ViewHost* host = Host()) {
        host->SetScrollBarValue(bar, CheckedMath::To16(value));
    }
}

int32_t BarValue(Bar bar) {
    ViewHost* host = Host();
    return host == nullptr ? 0 : host->ScrollBarValue(bar);
}

void Redraw() {
    // Scrolling callers store the offsets and the last bar values before they come here, so the
    // rebuilt view and the events pumped after it find the new state.
    Win32Api::RefreshView();
    Pump::DoEvents(Pump::Purpose::Redraw);
}

// The bar of one axis: Max and value from the work area, or disabled with value 0.
void RefreshBar(ViewHost& host, Bar bar, int32_t workArea, int32_t visible, int32_t max, int32_t pos) {
    if (workArea > visible) {
        host.SetScrollBarEnabled(bar, true);
        const int16_t max16 = CheckedMath::To16(max);
        // Max is set before the value, so that the value is never set against an outdated limit. A
        // position beyond Max leaves the bar's value alone, which is why RefreshScrollBars reads
        // the values back.
        host.SetScrollBarMax(bar, max16);
        // A position equal to Max is set too: at the far end the thumb follows the view.
        if (pos <= max16) {
            host.SetScrollBarValue(bar, CheckedMath::To16(pos));
        }
    } else {
        host.SetScrollBarEnabled(bar, false);
        host.SetScrollBarValue(bar, 0);
    }
}

// Moves one axis so that [low, high] (the item's edges) is in sight with a step of margin.
int32_t ShowRange(int32_t offset, int32_t low, int32_t high, int32_t visible, int32_t workArea, Bar bar) {
    if (Add(offset, low) >= 0 && Add(offset, high) > visible) {
        // Rounding to whole steps errs by at most half a step, and the extra step turns that into
        // a margin of 1250 to 3750. With offset 0, visible 10000 and an item from 12000 to 14000,
        // -4000 / 2500 rounds to -2, so the offset becomes -5000 - 2500 = -7500 and the item shows
        // at 4500 to 6500.
        offset =
            Sub(CheckedMath::Mul(CheckedMath::Round(Sub(visible, high) / double(kScrollStep)), kScrollStep),
                kScrollStep);
        // Near the far end the margin gives way, so the view stops at the end of the work area.
        if (Add(offset, workArea) < visible) {
            offset = Sub(visible, workArea);
        }
        SetBarValue(bar, StepsOf(offset));
    } else if (Add(offset, low) < 0) {
        // The mirrored case, with the item before the view's start: at offset -10000 and low 7000,
        // 2.8 rounds to 3, the offset becomes -7500 + 2500 = -5000 and the item starts at 2000.
        offset =
            Add(-CheckedMath::Mul(CheckedMath::Round(low / double(kScrollStep)), kScrollStep), kScrollStep);
        if (offset > 0) {
            offset = 0;
        }
        SetBarValue(bar, StepsOf(offset));
    }
    return offset;
}

// One wheel step on an axis that is not an endless web's.
int32_t WheelStep(int32_t offset, int32_t delta, int32_t workArea, int32_t visible) {
    // A positive delta moves back towards offset 0, any other one forwards. Both ends are limits:
    // with a work area of 100000 and 40000 visible, -59000 goes to -61500 and is pulled back to
    // -60000. A work area that fits into the view does not move forwards from 0.
    if (delta > 0) {
        if (offset < 0) {
            offset = Add(offset, kScrollStep);
            if (offset > 0) {
                offset = 0;
            }
        }
    } else if (Add(offset, workArea) > visible) {
        offset = Sub(offset, kScrollStep);
        if (Add(offset, workArea) < visible) {
            offset = Sub(visible, workArea);
        }
    }
    return offset;
}

float CoarseZoom(float zoom, bool zoomIn) {
    // Both loops compare strictly, so a zoom left between two levels by fine steps goes to its
    // neighbour: from 3 x DefaultZoom, in gives 4 x and out gives 2 x. Past the ends the outermost
    // level is returned.
    constexpr std::array<float, 5> kLevels{1, 2, 4, 7, 11};
    if (zoomIn) {
        for (float level : kLevels) {
            const auto z = static_cast<float>(level * DefaultZoom);
            if (z > zoom) {
                return z;
            }
        }
        return static_cast<float>(11 * DefaultZoom);
    }
    for (auto it = kLevels.rbegin(); it != kLevels.rend(); ++it) {
        const auto z = static_cast<float>(*it * DefaultZoom);
        if (z < zoom) {
            return z;
        }
    }
    return DefaultZoom;
}

} // namespace

void ZoomStep(bool zoomIn, bool fine, int32_t x, int32_t y) {
    if (!ProjectOpen() || GetSegmentAtPoint(x, y) == -1) {
        return;
    }
    const ScrollEventsSuppressed suppressed;
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    // Taken with the old zoom, before it is replaced below: the distance of the mouse point from
    // the view's corner in model units.
    const int32_t px = CheckedMath::Round(x / static_cast<double>(basePlate.Zoom));
    const int32_t py = CheckedMath::Round(y / static_cast<double>(basePlate.Zoom));
    float z = basePlate.Zoom;
    if (fine) {
        z = zoomIn ? std::min(z + DefaultZoom / 5, MaxZoom) : std::max(z - DefaultZoom / 5, DefaultZoom);
    } else {
        z = CoarseZoom(z, zoomIn);
    }
    basePlate.Zoom = z;
    // Has to follow the new Zoom and precede the limits below, which compare with the visible
    // size.
    SetVisibleArea();
    if (CurrentProjectRecord().DeviceType == "Printer Endless") {
        basePlate.ViewX = 0;
        basePlate.ViewY = 0;
    } else {
        // Keeps the model point under the mouse in place. With x 100, ViewX -1000 and a zoom from
        // 0.5 to 1, px is 200 and the new ViewX is 100 - 1000 - 200 = -1100; the point is 1200
        // before and after.
        int32_t viewX = CheckedMath::Round(x / static_cast<double>(z) + basePlate.ViewX - px);
        int32_t viewY = CheckedMath::Round(y / static_cast<double>(z) + basePlate.ViewY - py);
        if (Add(viewX, DeviceState.WorkAreaWidth) < VisibleWidth) {
            viewX = Sub(VisibleWidth, DeviceState.WorkAreaWidth);
        }
        if (Add(viewY, DeviceState.WorkAreaHeight) < VisibleHeight) {
            viewY = Sub(VisibleHeight, DeviceState.WorkAreaHeight);
        }
        // Applied last, so 0 wins when the work area is smaller than the view: 50000 visible and
        // 30000 wide gives 20000 above, then 0.
        basePlate.ViewX = std::min(viewX, 0);
        basePlate.ViewY = std::min(viewY, 0);
    }
    RefreshScrollBars();
    Redraw();
}

void ToggleZoomMode() {
    ViewHost* host = Host();
    if (ZoomMode) {
        ZoomMode = false;
        if (host != nullptr) {
            host->SetMousePointer(ViewHost::Pointer::Arrow);
            host->SetZoomChecked(false);
            host->SetZoomButtonPressed(false);
        }
        return;
    }
    // The highlighting is cleared and the view redrawn while ZoomMode is still false; the mode and
    // its pointer and buttons follow only then.
    ClearHighlighting(true);
    if (ProjectOpen()) {
        Redraw();
    }
    ZoomMode = true;
    if (host != nullptr) {
        host->SetMousePointer(ViewHost::Pointer::Zoom);
        host->SetZoomChecked(true);
        host->SetZoomButtonPressed(true);
    }
}

void SetVisibleArea() {
    ViewHost* host = Host();
    // Without a window or project the former visible size stays in place.
    if (host == nullptr || !ProjectOpen()) {
        return;
    }
    const double z = CurrentBasePlateRecord().Zoom;
    VisibleWidth = CheckedMath::Round((host->RightBottomLeft() - host->ViewLeft()) / z);
    VisibleHeight = CheckedMath::Round((host->RightBottomTop() - host->ViewTop()) / z);
}

void RefreshScrollBars() {
    ViewHost* host = Host();
    if (host == nullptr) {
        return;
    }
    if (!ProjectOpen() || DesignerOpen) {
        for (Bar bar : {Bar::Horizontal, Bar::Vertical}) {
            host->SetScrollBarEnabled(bar, false);
            host->SetScrollBarValue(bar, 0);
        }
    } else {
        const BasePlateRecord& basePlate = CurrentBasePlateRecord();
        const int32_t width = DeviceState.WorkAreaWidth;
        const int32_t height = DeviceState.WorkAreaHeight;
        if (const LabelRecord* endless = EndlessLabel()) {
            const int32_t v = VCountOf(*endless);
            // The last column is the largest value: 12 tags with a VCount of 3 give (12 - 1) / 3 =
            // 3, for columns 0 to 3. An EndlessScroll of 6 puts the thumb at 2.
            RefreshBar(*host, Bar::Horizontal, width, VisibleWidth,
                       (static_cast<int32_t>(endless->TagPositions.size()) - 1) / v, EndlessScroll / v);
        } else {
            // Rounded down like StepsOf, so both agree at the far end: a width of 101000 with
            // 40000 visible gives 24, and so does the offset -61000.
            RefreshBar(
                *host, Bar::Horizontal, width, VisibleWidth,
                static_cast<int32_t>(std::floor((static_cast<double>(width) - VisibleWidth) / kScrollStep)),
                StepsOf(basePlate.ViewX));
        }
        RefreshBar(
            *host, Bar::Vertical, height, VisibleHeight,
            static_cast<int32_t>(std::floor((static_cast<double>(height) - VisibleHeight) / kScrollStep)),
            StepsOf(basePlate.ViewY));
    }
    // Read back from the bars rather than computed, so that the next event is compared with what
    // they really show.
    LastScrollH = host->ScrollBarValue(Bar::Horizontal);
    LastScrollV = host->ScrollBarValue(Bar::Vertical);
}

void ScrollHorizontal(int16_t value) {
    if (value == LastScrollH) {
        return;
    }
    if (const LabelRecord* endless = EndlessLabel()) {
        EndlessScroll = CheckedMath::Mul(value, VCountOf(*endless));
    } else {
        CurrentBasePlateRecord().ViewX = CheckedMath::Mul(-value, kScrollStep);
    }
    // Stored before the redraw, so that an event with the same value arriving during it is
    // ignored.
    LastScrollH = value;
    Redraw();
}

void ScrollVertical(int16_t value) {
    if (value == LastScrollV) {
        return;
    }
    // An endless web scrolls vertically like any other base plate, so EndlessLabel is not asked
    // here.
    CurrentBasePlateRecord().ViewY = CheckedMath::Mul(-value, kScrollStep);
    LastScrollV = value;
    Redraw();
}

void ShowCurrentItem(bool endless) {
    const ScrollEventsSuppressed suppressed;
    LabelRecord& label = CurrentLabelRecord();
    if (!endless) {
        BasePlateRecord& basePlate = CurrentBasePlateRecord();
        // An index of -1 becomes a huge size_t, so at() raises an error instead of reading outside
        // the array.
        const TagPosition& tag = label.TagPositions.at(static_cast<size_t>(CurrentTag));
        basePlate.ViewX = ShowRange(basePlate.ViewX, tag.Left, tag.Right, VisibleWidth,
                                    DeviceState.WorkAreaWidth, Bar::Horizontal);
    } else {
        const int32_t v = VCountOf(label);
        const auto right = [&](int32_t t) { return label.TagPositions.at(static_cast<size_t>(t)).Right; };
        bool moved = false;
        if (EndlessScroll == 0) {
            if (right(CurrentTag) > VisibleWidth) {
                EndlessScroll = Add(EndlessScroll, v);
                moved = true;
            }
        } else if (CurrentTag >= EndlessScroll) {
            // The width is measured from the right edge of the column just before the first one
            // shown. With VCount 2, EndlessScroll 4, columns 10000 wide and 25000 visible, tag 8
            // gives 50000 - 20000 = 30000, so the web moves on to 6.
            if (Sub(right(CurrentTag), right(Sub(EndlessScroll, v))) > VisibleWidth) {
                EndlessScroll = Add(EndlessScroll, v);
                moved = true;
            }
        } else {
            EndlessScroll = Sub(EndlessScroll, v);
            moved = true;
        }
        if (moved) {
            SetBarValue(Bar::Horizontal, EndlessScroll / v);
        }
    }
    // Takes over the value set above, so that a later event carrying it is not applied as a new
    // scroll.
    if (BarValue(Bar::Horizontal) != LastScrollH) {
        LastScrollH = BarValue(Bar::Horizontal);
    }
}

void ShowCurrentItemX() {
    const ScrollEventsSuppressed suppressed;
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    // Strips are followed by marking, not by tag, so CurrentMarking has to be a valid index here.
    const MarkingRecord& marking = CurrentLabelRecord().Markings.at(static_cast<size_t>(CurrentMarking));
    basePlate.ViewX = ShowRange(basePlate.ViewX, marking.Left, marking.Right, VisibleWidth,
                                DeviceState.WorkAreaWidth, Bar::Horizontal);
    if (BarValue(Bar::Horizontal) != LastScrollH) {
        LastScrollH = BarValue(Bar::Horizontal);
    }
}

void ShowCurrentItemY() {
    const ScrollEventsSuppressed suppressed;
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    const TagPosition& tag = CurrentLabelRecord().TagPositions.at(static_cast<size_t>(CurrentTag));
    basePlate.ViewY = ShowRange(basePlate.ViewY, tag.Top, tag.Bottom, VisibleHeight,
                                DeviceState.WorkAreaHeight, Bar::Vertical);
    if (BarValue(Bar::Vertical) != LastScrollV) {
        LastScrollV = BarValue(Bar::Vertical);
    }
}

void MouseWheel(int32_t keys, int32_t delta, int32_t x, int32_t y) {
    ViewHost* host = Host();
    if (host == nullptr) {
        return;
    }
    // The window may have moved since its last resize: the origin is read for every turn.
    GetWindowOrigin();
    // The frame is in screen pixels like x and y. ZoomStep needs pixels from the drawing area's
    // corner, so the client origin and the area's own position are taken off: 900 with origin 300
    // and ViewLeft 50 gives 550.
    const Gdi::Rect frame = host->WindowRect();
    if (!(frame.Left < x && x < frame.Right && frame.Top < y && y < frame.Bottom)) {
        return;
    }
    if (ZoomMode) {
        ZoomStep(delta > 0, true, x - WindowOriginX - host->ViewLeft(), y - WindowOriginY - host->ViewTop());
    } else {
        ScrollByWheel(delta);
    }
}

void ScrollByWheel(int32_t delta) {
    if (!ProjectOpen()) {
        return;
    }
    const ScrollEventsSuppressed suppressed;
    BasePlateRecord& basePlate = CurrentBasePlateRecord();
    const int32_t viewX = basePlate.ViewX;
    const int32_t viewY = basePlate.ViewY;
    const int32_t endlessScroll = EndlessScroll;
    if (Orientation == "H") {
        if (const LabelRecord* endless = EndlessLabel()) {
            const int32_t v = VCountOf(*endless);
            const auto lastTag = static_cast<int32_t>(endless->TagPositions.size()) - 1;
            if (delta > 0) {
                if (EndlessScroll > 0) {
                    EndlessScroll = Sub(EndlessScroll, v);
                }
            } else if (EndlessScroll <= lastTag - v) {
                EndlessScroll = Add(EndlessScroll, v);
            }
            SetBarValue(Bar::Horizontal, EndlessScroll / v);
        } else {
            basePlate.ViewX = WheelStep(basePlate.ViewX, delta, DeviceState.WorkAreaWidth, VisibleWidth);
            SetBarValue(Bar::Horizontal, StepsOf(basePlate.ViewX));
        }
        LastScrollH = BarValue(Bar::Horizontal);
    } else {
        basePlate.ViewY = WheelStep(basePlate.ViewY, delta, DeviceState.WorkAreaHeight, VisibleHeight);
        SetBarValue(Bar::Vertical, StepsOf(basePlate.ViewY));
        LastScrollV = BarValue(Bar::Vertical);
    }
    // Whenever an offset moved, also by less than a bar step: clicks must land on what is shown.
    if (basePlate.ViewX != viewX || basePlate.ViewY != viewY || EndlessScroll != endlessScroll) {
        Redraw();
    }
}

void ToggleWheelDirection() {
    // Any value other than "H" turns into "H", so the text holds one of the two letters after the
    // first call.
    Orientation.assign(1, Orientation == "H" ? 'V' : 'H');
}

void GetWindowOrigin() {
    // Without a window the former origin is kept.
    if (ViewHost* host = Host()) {
        const Gdi::Point origin = host->ClientOrigin();
        WindowOriginX = origin.X;
        WindowOriginY = origin.Y;
    }
}

} // namespace Visu
