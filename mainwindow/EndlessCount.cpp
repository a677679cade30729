/*
 * Changes how many tags an endless strip has and keeps everything that is indexed by tag in step.
 * AlterEndlessCount turns the typed text into a new last tag index, asks before shortening, saves
 * the undo state and then resizes the tag array and the marking, shape and separator arrays that
 * are in use. Those arrays hold one block per item number, each as long as the tag count, so a new
 * count moves nearly all blocks. For that reason the global marking and selection indices are
 * converted with MovedEntry afterwards, before the view is refreshed.
 */
#include "mainwindow/EndlessCount.h"

#include "mainwindow/FormatToolbarRules.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <cmath>

namespace MainWindow {

namespace {

// The number of blocks in an array: 60 entries with oldLast 19 are 60 / 20 = 3 items per tag. The
// division must use the count from before the resize.
int32_t ItemsPerTag(size_t entries, int32_t oldLast) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(entries) / (oldLast + 1)));
}

// One array in blocks of one item number, each block a tag count long. A new entry copies the
// entry one group before it, shifted by the pitch through shift.
template <class Record, class Shift>
void ResizeBlocks(std::vector<Record>& items, int32_t oldLast, int32_t newLast, int32_t vCount, Shift shift) {
    // Here t is the old block length, u the new one and m the number of blocks; item k of tag i
    // lies at t * k + i before and at u * k + i afterwards.
    const int64_t t = int64_t{oldLast} + 1;
    const int64_t u = int64_t{newLast} + 1;
    const int64_t m = ItemsPerTag(items.size(), oldLast);
    if (u > t) {
        items.resize(static_cast<size_t>(u * m));
        // Growing moves entries to higher indices within the same array, so it runs from the back,
        // or unread entries would be overwritten. With t = 4, u = 6 and m = 2, entries 7, 6, 5, 4
        // go to 9, 8, 7, 6; block 0 stays where it is.
        for (int64_t k = m - 1; k >= 1; --k)
            for (int64_t i = t * (k + 1) - 1; i >= t * k; --i)
                items[static_cast<size_t>(i + (u - t) * k)] = items[static_cast<size_t>(i)];
        // Fills the gap at the end of each block in ascending order, because an entry more than
        // one group past the old end copies one that was just made. With vCount 2 in the example
        // above, 4 and 5 come from 2 and 3, and 10 and 11 from 8 and 9. The old strip must hold at
        // least vCount tags.
        for (int64_t k = 0; k < m; ++k)
            for (int64_t e = u * k + t; e < u * k + u; ++e)
                shift(items[static_cast<size_t>(e)], items[static_cast<size_t>(e - vCount)], k);
    } else {
        // Shrinking moves entries to lower indices, so it runs forwards, and the array is cut only
        // afterwards. With t = 6, u = 4 and m = 2, entries 6 to 9 go to 4 to 7 and 8 entries
        // remain.
        for (int64_t k = 1; k < m; ++k)
            for (int64_t i = 0; i < u; ++i)
                items[static_cast<size_t>(u * k + i)] = items[static_cast<size_t>(t * k + i)];
        items.resize(static_cast<size_t>(u * m));
    }
}

// Shapes and separators of the strip: a new entry is a copy of the one a group before it, moved
// right by the strip's pitch.
template <class Record>
void ResizeCopiedBlocks(std::vector<Record>& items, const LabelRecord& strip, int32_t oldLast,
                        int32_t newLast) {
    const int32_t pitch = strip.HPitch;
    ResizeBlocks(items, oldLast, newLast, strip.VCount, [pitch](Record& item, const Record& before, int64_t) {
        item = before;
        item.Left += pitch;
        item.Right += pitch;
    });
}

} // namespace

std::optional<int32_t> EndlessLastTag(const std::string& entry, int32_t vCount) {
    const std::optional<double> number = EnteredNumber(entry);
    // The upper bound is tested on the double, before the conversion to an integer, so that a huge
    // entry cannot overflow.
    if (!number || vCount < 1 || *number > 1e9)
        return std::nullopt;
    const auto n = static_cast<int64_t>(std::nearbyint(*number));
    if (n < 1)
        return std::nullopt;
    // Yields an index, not a count: with vCount 3, an entry of 7 gives 2 * 3 + 2 = 8, that is nine
    // tags, while 6 is already whole groups and gives 5.
    const int64_t last = n % vCount > 0 ? (n / vCount) * vCount + vCount - 1 : n - 1;
    if (last > kMaxEndlessLastTag)
        return std::nullopt;
    return static_cast<int32_t>(last);
}

// When shortening, the resize does all the work and the loop does not run. When lengthening,
// ascending order lets later groups build on new ones: with VCount 2 and HPitch 50, tag 4 lies 50
// right of tag 2 and tag 6 lies 100 right of it.
void ResizeEndlessTags(LabelRecord& strip, int32_t oldLast, int32_t newLast) {
    auto& tags = strip.TagPositions;
    tags.resize(static_cast<size_t>(newLast) + 1);
    for (int32_t t = oldLast + 1; t <= newLast; ++t) {
        const TagPosition& before = tags[static_cast<size_t>(t - strip.VCount)];
        TagPosition& tag = tags[static_cast<size_t>(t)];
        tag = before;
        tag.Left += strip.HPitch;
        tag.Right += strip.HPitch;
        tag.Selected = FlagFalse;
        tag.Filled = FlagFalse;
    }
}

void ResizeEndlessMarkings(LabelRecord& strip, int32_t oldLast, int32_t newLast) {
    const int32_t pitch = strip.HPitch;
    ResizeBlocks(strip.Markings, oldLast, newLast, strip.VCount,
                 [pitch](MarkingRecord& marking, const MarkingRecord& before, int64_t k) {
                     // Only the number and the four edges are set; all other fields start at their
                     // defaults, so a new marking does not take over the content of its neighbour.
                     marking = MarkingRecord();
                     marking.MarkingNo = static_cast<int16_t>(k);
                     marking.Left = before.Left + pitch;
                     marking.Right = before.Right + pitch;
                     marking.Top = before.Top;
                     marking.Bottom = before.Bottom;
                 });
}

void ResizeEndlessShapes(LabelRecord& strip, int32_t oldLast, int32_t newLast) {
    ResizeCopiedBlocks(strip.Shapes, strip, oldLast, newLast);
}

void ResizeEndlessSeparators(LabelRecord& strip, int32_t oldLast, int32_t newLast) {
    ResizeCopiedBlocks(strip.Separators, strip, oldLast, newLast);
}

// With 4 tags growing to 6, index 6 is tag 2 of number 1 and becomes 2 + 6 * 1 = 8. With 6 tags
// cut to 4, index 11 is tag 5, which is gone, so the result is -1.
int32_t MovedEntry(int32_t index, int32_t oldCount, int32_t newCount) {
    if (index < 0 || oldCount < 1)
        return index;
    const int32_t tag = index % oldCount;
    const int32_t number = index / oldCount;
    return tag < newCount ? tag + newCount * number : -1;
}

// The checks come first, and nothing is changed until they have passed. A strip without a first
// segment or label makes at(0) throw.
EndlessCountResult AlterEndlessCount(const std::string& entry) {
    LabelRecord& strip = CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
    const auto oldLast = static_cast<int32_t>(strip.TagPositions.size()) - 1;
    // Reads the size when called, so the same lambda gives the old count on the early returns and
    // the new one at the end.
    const auto shownCount = [&strip] { return std::to_string(strip.TagPositions.size()); };
    const std::optional<int32_t> newLast = EndlessLastTag(entry, strip.VCount);
    if (!newLast)
        return {false, entry};
    if (*newLast == oldLast)
        return {true, shownCount()};
    if (*newLast < oldLast && !Messages::ShowQuestion("msg137", Messages::MbDefaultButton2))
        return {false, shownCount()};
    // Has to precede the first resize, since it must record the strip as it was.
    UndoRedo::SaveUndoState("mnuUndoAlterEndlessCount");
    ResizeEndlessTags(strip, oldLast, *newLast);
    if (strip.HasMarkings != FlagFalse)
        ResizeEndlessMarkings(strip, oldLast, *newLast);
    if (strip.HasShapes != FlagFalse)
        ResizeEndlessShapes(strip, oldLast, *newLast);
    if (strip.HasSeparators != FlagFalse)
        ResizeEndlessSeparators(strip, oldLast, *newLast);
    // Capped by the grid of HCount by VCount: 10 columns of 2 give at most 19, so a last tag of 29
    // is stored as 19 and one of 11 as 11. The product is formed in 64 bits, and the result fits
    // 16 bits as newLast is at most 30000.
    strip.LastTagInUse =
        static_cast<int16_t>(std::min<int64_t>(*newLast, int64_t{strip.HCount} * strip.VCount - 1));

    // The current marking and the selection keep their tag and marking number.
    const int32_t oldCount = oldLast + 1;
    const int32_t newCount = *newLast + 1;
    // The global indices point into this strip only when segment 0 and label 0 are current; in
    // radial mode they are not converted.
    if (CurrentSegment == 0 && CurrentLabel == 0 && RadialMarkingMode == FlagFalse) {
        if (CurrentMarking >= 0 && MovedEntry(CurrentMarking, oldCount, newCount) < 0) {
            ModelNeighbours::Current().ClearHighlighting(false);
            CurrentTag = -1;
            CurrentMarking = -1;
        } else {
            // CurrentTag needs no change here, because a surviving tag keeps its number and only
            // the block offset differs.
            CurrentMarking = MovedEntry(CurrentMarking, oldCount, newCount);
            SelectionFirst = MovedEntry(SelectionFirst, oldCount, newCount);
            SelectionLast = MovedEntry(SelectionLast, oldCount, newCount);
            // The anchor carries its own plate, segment and label, so it is converted only if it
            // lies in this strip too.
            if (Highlighting::AnchorBasePlate == CurrentBasePlate && Highlighting::AnchorSegment == 0 &&
                Highlighting::AnchorLabel == 0)
                Highlighting::AnchorMarking = MovedEntry(Highlighting::AnchorMarking, oldCount, newCount);
        }
    }
    auto& neighbours = ModelNeighbours::Current();
    neighbours.RefreshView();
    neighbours.RefreshScrollBars();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
    CurrentProjectRecord().Modified = FlagTrue;
    return {true, shownCount()};
}

} // namespace MainWindow
