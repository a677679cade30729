#include "mainwindow/SurfaceKeys.h"

#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"
#include "view/VisuNavigation.h"
#include "view/VisuZoom.h"
#include "view/Win32ApiView.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace MainWindow {

namespace {

using Messages::IgnoreErrors;

int32_t LastIndex(const LabelRecord& label, bool strip) {
    return static_cast<int32_t>(strip ? label.Markings.size() : label.TagPositions.size()) - 1;
}

// The nearest label of the current one's name from CurrentLabel in the direction step (-1 or +1);
// on strips also with its separator flag. -1 for none.
int32_t NeighbourLabel(int32_t step, bool strip) {
    const std::vector<LabelRecord>& labels = CurrentSegmentRecord().Labels;
    const LabelRecord& current = labels.at(static_cast<size_t>(CurrentLabel));
    for (int32_t l = CurrentLabel + step; l >= 0 && l < static_cast<int32_t>(labels.size()); l += step) {
        const LabelRecord& label = labels[static_cast<size_t>(l)];
        if (label.LabelName == current.LabelName && (!strip || label.HasSeparators == current.HasSeparators))
            return l;
    }
    return -1;
}

// A strip moves by marking entry. True when CurrentMarking moved to an entry of the (maybe new) label.
bool StepOnStrip(int16_t keyCode, int16_t shift) {
    int32_t next = Visu::GetStripNextTag(keyCode, shift, CurrentMarking);
    int32_t label = CurrentLabel;
    if (next < 0 || next > LastIndex(CurrentLabelRecord(), true)) {
        const bool back = next < 0;
        label = NeighbourLabel(back ? -1 : 1, true);
        if (label < 0)
            return false;
        const LabelRecord& found = CurrentSegmentRecord().Labels.at(static_cast<size_t>(label));
        next = back ? LastIndex(found, true) : 0;
        if (next < 0)
            return false;
    }
    CurrentLabel = label;
    CurrentMarking = next;
    return true;
}

// Every other label moves by tag and stays on the marking line the selection started on. True when
// CurrentTag and CurrentMarking moved to a tag of the (maybe new) label.
bool StepByTag(int16_t keyCode, int16_t shift) {
    const LabelRecord& current = CurrentLabelRecord();
    const auto tags = static_cast<int32_t>(current.TagPositions.size());
    if (tags == 0)
        return false;
    const int32_t line = Highlighting::AnchorMarking / tags;
    int32_t next = Visu::FindNextTag(keyCode, shift, CurrentTag);
    int32_t label = CurrentLabel;
    if (next < 0) {
        label = NeighbourLabel(-1, false);
        if (label < 0)
            return false;
        next = LastIndex(CurrentSegmentRecord().Labels.at(static_cast<size_t>(label)), false) + next + 1;
    } else if (next > tags - 1) {
        label = NeighbourLabel(1, false);
        if (label < 0)
            return false;
        // Counted on from the end of the label left, so that one step lands on the first tag.
        next = next - tags;
    }
    const LabelRecord& target = CurrentSegmentRecord().Labels.at(static_cast<size_t>(label));
    const auto targetTags = static_cast<int32_t>(target.TagPositions.size());
    const int64_t marking = next + static_cast<int64_t>(line) * targetTags;
    if (next < 0 || next >= targetTags || marking >= static_cast<int64_t>(target.Markings.size()))
        return false;
    CurrentLabel = label;
    CurrentTag = next;
    CurrentMarking = static_cast<int32_t>(marking);
    return true;
}

void MoveToTag(SurfaceWindow& window, int16_t keyCode, int16_t shift) {
    bool strip = false;
    bool moved = false;
    IgnoreErrors([&] {
        strip = CurrentLabelRecord().LabelType == "Strip";
        moved = strip ? StepOnStrip(keyCode, shift) : StepByTag(keyCode, shift);
    });
    if (!moved)
        return;
    if (strip) {
        IgnoreErrors([] { Visu::ShowCurrentItemX(); });
    } else {
        IgnoreErrors([] {
            Visu::ShowCurrentItem(std::string_view(CurrentLabelRecord().LabelType).starts_with("Endless"));
        });
    }
    IgnoreErrors([] { Visu::ShowCurrentItemY(); });
    IgnoreErrors([] { Highlighting::Highlight(true); });
    IgnoreErrors([&] { window.ShowSelectionFormat(); });
    IgnoreErrors([] { Win32Api::RefreshView(); });
    IgnoreErrors([&] { window.EnableMenuItems(); });
    IgnoreErrors([&] { window.DoEvents(); });
}

// The keypad zooms about the drawing area's left edge at ViewTop. Where that point lies off every
// segment (the base plate's margin), about the current segment's top left corner instead (segment 0
// without one), which the zoom keeps in place.
void ZoomKey(const SurfaceWindow& window, int16_t keyCode) {
    int32_t x = 0;
    int32_t y = window.ViewTop();
    if (Visu::GetSegmentAtPoint(x, y) < 0) {
        const BasePlateRecord& plate = CurrentBasePlateRecord();
        const SegmentRecord& segment = plate.Segments.at(static_cast<size_t>(std::max(CurrentSegment, 0)));
        x = static_cast<int32_t>(std::ceil((static_cast<double>(segment.Left) + plate.ViewX) * plate.Zoom));
        y = static_cast<int32_t>(std::ceil((static_cast<double>(segment.Top) + plate.ViewY) * plate.Zoom));
    }
    Visu::ZoomStep(keyCode == kKeyAdd, true, x, y);
}

void MoveToBasePlate(SurfaceWindow& window, int16_t keyCode) {
    if (HighlightAllPlates == FlagFalse)
        IgnoreErrors([] { Visu::ClearHighlighting(true); });
    IgnoreErrors([&] {
        const int32_t last = CurrentProjectRecord().LastBasePlate;
        switch (keyCode) {
        case kKeyHome:
            if (CurrentBasePlate > 0)
                CurrentBasePlate = 0;
            break;
        case kKeyPageUp:
            if (CurrentBasePlate > 0)
                --CurrentBasePlate;
            break;
        case kKeyPageDown:
            if (CurrentBasePlate < last)
                ++CurrentBasePlate;
            break;
        default:
            if (CurrentBasePlate < last)
                CurrentBasePlate = last;
            break;
        }
    });
    IgnoreErrors([&] { window.SelectCurrentNode(-1); });
    IgnoreErrors([] { project::InitViews(); });
    IgnoreErrors([&] { window.EnableMenuItems(); });
}

} // namespace

void SurfaceKeyDown(SurfaceWindow& window, SurfaceTypingState& typing, int16_t keyCode, int16_t shift) {
    if (!window.DummyHasFocus())
        return;
    const bool oneTag = !DesignerOpen && SelectedTagCount == 1;
    // With Alt held only Alt+Enter counts.
    if ((shift & kAltModifier) != 0) {
        if (shift == kAltModifier && keyCode == kKeyEnter && oneTag && !ZoomMode)
            IgnoreErrors([&] { TypeIntoSelectedTag(window, typing, kKeyEnter); });
        return;
    }
    switch (keyCode) {
    case kKeyEnter:
    case kKeyTab:
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
        if (oneTag)
            MoveToTag(window, keyCode, shift);
        break;
    case kKeyHome:
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyEnd:
        if (!DesignerOpen && CurrentProject >= 0)
            MoveToBasePlate(window, keyCode);
        break;
    case kKeyAdd:
    case kKeySubtract:
        if (ZoomMode)
            IgnoreErrors([&] { ZoomKey(window, keyCode); });
        break;
    default:
        break;
    }
}

} // namespace MainWindow
