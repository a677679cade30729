/*
 * Works out which pen must stand in each of the plotter's four places. The steps share one
 * PenState and build on each other: GetDepotPens sets the depot, CountUsedPens marks the pens of
 * the markings in scope and compares them with that depot, ListGraphicPens offers pens from the
 * count, ChooseGraphicPen adds the chosen pen to the used ones, and AssignPenPlaces turns the
 * result into places. In plotter-pen mode the places come from the two chosen pens instead of the
 * used ones.
 */
#include "output/plot/PenPlaces.h"

#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

namespace PenPlaces {

namespace {

bool IsPen(int32_t pen, std::size_t penCount) {
    return pen >= 1 && static_cast<std::size_t>(pen) <= penCount;
}

bool Used(const PenState& state, int32_t pen) {
    return pen >= 1 && static_cast<std::size_t>(pen) <= state.PenUsed.size() &&
           state.PenUsed[static_cast<std::size_t>(pen - 1)];
}

bool InDepot(const PenState& state, std::size_t index) {
    return index < state.PenInDepot.size() && state.PenInDepot[index];
}

// Starts again from true, because a changed PenUsed can turn the answer either way: the pen that
// left may have been the one missing from the depot.
void RecountDepot(PenState& state) {
    state.UsedPensInDepot = true;
    for (std::size_t p = 0; p < state.PenUsed.size(); ++p)
        if (state.PenUsed[p] && !InDepot(state, p))
            state.UsedPensInDepot = false;
}

// A marking counts when it is filled, its tag highlighted unless all tags, itself selected unless
// all texts.
template <class Record>
bool Counts(const Record& marking, const LabelRecord& label, std::size_t k, const Scope& scope) {
    if (marking.Filled == FlagFalse)
        return false;
    if (!scope.AllTags) {
        // Markings run through the tags in cycles: with 3 tags, marking index 7 belongs to tag
        // index 1. The test for no tags comes first because the remainder by zero is undefined.
        if (label.TagPositions.empty() ||
            label.TagPositions[k % label.TagPositions.size()].Selected == FlagFalse)
            return false;
    }
    return scope.AllTexts || marking.Selected != FlagFalse;
}

// The result counts from 0, so -1 and not 0 means that all places are taken.
int32_t LowestEmptyPlace(const Places& places) {
    for (std::size_t k = 0; k < places.size(); ++k)
        if (places[k] == 0)
            return static_cast<int32_t>(k);
    return -1;
}

// The first depot place of the pen, or -1.
int32_t DepotPlace(const PenState& state, int32_t pen) {
    for (std::size_t i = 0; i < state.DepotPens.size(); ++i)
        if (state.DepotPens[i] == pen)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace

void GetDepotPens(PenState& state, int32_t mask, std::size_t penCount) {
    state.PenInDepot.assign(penCount, false);
    // The bound of 31 keeps the shift within the positive bits of int32_t. Mask 42 (binary 101010)
    // puts pens 2, 4 and 6 in the depot, and DepotPens becomes 2, 4, 6, 0.
    for (std::size_t i = 0; i < penCount; ++i)
        state.PenInDepot[i] = mask == 0 ? i < 4 : i < 31 && (mask & (int32_t{1} << i)) != 0;
    state.DepotPens = {};
    std::size_t next = 0;
    for (std::size_t i = 0; i < penCount && next < state.DepotPens.size(); ++i)
        if (state.PenInDepot[i])
            state.DepotPens[next++] = static_cast<int32_t>(i + 1);
}

void CountUsedPens(PenState& state, const Scope& scope, std::size_t penCount) {
    state.UsedPenCount = 0;
    state.UsedPensInDepot = true;
    state.GraphicPenOnly = false;
    state.PenUsed.assign(penCount, false);
    // Pen numbers outside the list, 0 among them, are dropped here, so the index into PenUsed
    // stays in range.
    const auto use = [&](int32_t pen) {
        if (IsPen(pen, penCount))
            state.PenUsed[static_cast<std::size_t>(pen - 1)] = true;
    };
    Messages::IgnoreErrors([&] {
        for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
            if (segment.ElementName.empty() || (!scope.AllSegments && segment.Selected == FlagFalse))
                continue;
            for (const LabelRecord& label : segment.Labels) {
                if (label.HasMarkings != FlagFalse)
                    for (std::size_t k = 0; k < label.Markings.size(); ++k)
                        if (Counts(label.Markings[k], label, k, scope))
                            use(label.Markings[k].Format.PlotterPen);
                if (label.HasRadialMarkings != FlagFalse)
                    for (std::size_t k = 0; k < label.RadialMarkings.size(); ++k)
                        if (Counts(label.RadialMarkings[k], label, k, scope))
                            use(label.RadialMarkings[k].Format.PlotterPen);
            }
        }
    });
    // Counting from the flags after the walk makes a pen shared by many markings count once.
    for (std::size_t p = 0; p < penCount; ++p) {
        if (!state.PenUsed[p])
            continue;
        ++state.UsedPenCount;
        if (!InDepot(state, p))
            state.UsedPensInDepot = false;
    }
    // The count stays above the limit after the message; ListGraphicPens and AssignPenPlaces test
    // it and then give an empty list and no places.
    if (state.UsedPenCount > MaxPensInUse)
        Messages::ShowMessageWith("msg089", std::to_string(MaxPensInUse));
}

GraphicPenList ListGraphicPens(const PenState& state, bool graphicsToPlot, int32_t plotterPen,
                               std::size_t penCount) {
    GraphicPenList list;
    if (!graphicsToPlot || state.UsedPenCount > MaxPensInUse)
        return list;
    // Four used pens fill every place, so the graphics have to share one of them.
    const bool onlyUsed = state.UsedPenCount == MaxPensInUse;
    int32_t highestUsed = 0;
    for (std::size_t p = 0; p < penCount; ++p) {
        const auto pen = static_cast<int32_t>(p + 1);
        if (Used(state, pen))
            highestUsed = pen;
        if (!onlyUsed || Used(state, pen))
            list.Pens.push_back(pen);
    }
    if (list.Pens.empty())
        return list;
    // Pens 2, 3, 5 and 8 in use give a list of those four with default 8, the last in ascending
    // order. With only 2 and 5 in use every pen is listed and the default is 5.
    if (plotterPen > 0)
        list.Default = plotterPen;
    else if (onlyUsed)
        list.Default = list.Pens.at(3);
    else
        list.Default = highestUsed > 0 ? highestUsed : list.Pens.front();
    return list;
}

void ChooseGraphicPen(PenState& state, const Mode& mode) {
    // The earlier extra pen must leave before the new one is tested. Otherwise choosing the same
    // pen twice would find its own flag set, and GraphicPenOnly would turn false although no text
    // uses the pen.
    if (state.GraphicPenOnly && static_cast<std::size_t>(state.GraphicPenIndex) < state.PenUsed.size())
        state.PenUsed[static_cast<std::size_t>(state.GraphicPenIndex)] = false;
    if (mode.PlotterPenMode) {
        state.GraphicPenOnly = mode.GraphicPen != mode.PlotterPen;
        return;
    }
    if (!IsPen(mode.GraphicPen, state.PenUsed.size()))
        return;
    const auto index = static_cast<std::size_t>(mode.GraphicPen - 1);
    // Read before the next line sets the flag, after which the pen would look used by a text.
    // UsedPenCount is left alone and still counts the markings' pens only.
    state.GraphicPenOnly = !state.PenUsed[index];
    state.PenUsed[index] = true;
    state.GraphicPenIndex = static_cast<int32_t>(index);
    RecountDepot(state);
}

Status AssignPenPlaces(PenState& state, const Mode& mode, bool graphicsToPlot) {
    // Cleared before the early return, so a run with the current pen or with too many pens leaves
    // every place at 0.
    state.PlacePens = {};
    if (mode.UseCurrentPen || state.UsedPenCount > MaxPensInUse)
        return {};
    if (!mode.PlotterPenMode) {
        // A used depot pen keeps the place it already stands in: depot 1 to 4 with pens 2 and 4 in
        // use gives 0, 2, 0, 4. Unfilled depot entries are 0, which Used rejects.
        for (std::size_t i = 0; i < state.DepotPens.size(); ++i)
            if (Used(state, state.DepotPens[i]))
                state.PlacePens[i] = state.DepotPens[i];
        if (!state.UsedPensInDepot) {
            Messages::ShowMessage("msg111");
            for (std::size_t p = 0; p < state.PenUsed.size(); ++p) {
                // Searched anew for each pen, since the one before may have filled the gap. Depot
                // 1 to 4 with pens 2 and 6 in use gives 6, 2, 0, 0.
                const int32_t place = LowestEmptyPlace(state.PlacePens);
                if (state.PenUsed[p] && !InDepot(state, p) && place >= 0)
                    state.PlacePens[static_cast<std::size_t>(place)] = static_cast<int32_t>(p + 1);
            }
        }
        if (graphicsToPlot)
            for (std::size_t i = 0; i < state.PlacePens.size(); ++i)
                if (state.PlacePens[i] == state.GraphicPenIndex + 1) {
                    state.GraphicPlace = static_cast<int32_t>(i);
                    break;
                }
    } else {
        // Each holds the number of a pen the depot lacks, or 0 when there is nothing to place by
        // hand.
        int32_t missingText = 0;
        int32_t missingGraphic = 0;
        if (const int32_t place = DepotPlace(state, mode.PlotterPen); place >= 0) {
            state.PlacePens[static_cast<std::size_t>(place)] = mode.PlotterPen;
            state.TextPlace = place;
        } else {
            missingText = mode.PlotterPen;
        }
        if (graphicsToPlot) {
            if (const int32_t place = DepotPlace(state, mode.GraphicPen); place >= 0) {
                state.PlacePens[static_cast<std::size_t>(place)] = mode.GraphicPen;
                state.GraphicPlace = place;
            } else {
                missingGraphic = mode.GraphicPen;
            }
        }
        if (missingText > 0 || missingGraphic > 0) {
            Messages::ShowMessage("msg111");
            if (missingText > 0 && missingGraphic > 0) {
                // With both pens missing no place is taken yet, so the lower number gets place 0
                // and the higher place 1: text pen 7 and graphic pen 5 give 5, 7, 0, 0. Equal
                // numbers satisfy both tests and share place 0.
                state.TextPlace = missingText <= missingGraphic ? 0 : 1;
                state.GraphicPlace = missingText >= missingGraphic ? 0 : 1;
                state.PlacePens[static_cast<std::size_t>(state.TextPlace)] = missingText;
                state.PlacePens[static_cast<std::size_t>(state.GraphicPlace)] = missingGraphic;
            } else if (const int32_t place = LowestEmptyPlace(state.PlacePens); place >= 0) {
                state.PlacePens[static_cast<std::size_t>(place)] =
                    missingText > 0 ? missingText : missingGraphic;
                (missingText > 0 ? state.TextPlace : state.GraphicPlace) = place;
            }
        }
    }
    return {OutputPass::MessageText("msg090"), true};
}

} // namespace PenPlaces
