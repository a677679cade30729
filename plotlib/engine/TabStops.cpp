/*
 * Keeps an ascending list of tab stops and moves the pen along the current text line from stop to
 * stop. Locate turns a position in mm, or the pen's own place, into a stop, an index and a case,
 * and both SetTabStop and AdvanceToNextTab act on that answer. Free entries hold FreeStop, which
 * is higher than each stop Locate can yield, so the whole array stays sorted and can be searched
 * by halves.
 */
#include "plotlib/engine/TabStops.h"

#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/Transform.h"

#include <algorithm>

namespace Tabs {
namespace {

constexpr double LineLength = 200.0; // mm covered by the stops
constexpr double Rounding = 0.05;    // mm, half a stop unit
constexpr double StopsPerMm = 10.0;

enum class Located : uint8_t { LeftOfLine = 0, BeyondLine = 1, OnStop = 2, BetweenStops = 3 };

struct Location {
    Located Result;
    uint16_t Stop;
    int Index; // first entry at or after the stop
};

// A zeroed array would not count as free: AddStop compares the last entry with FreeStop and would
// report a full list.
TabStops stops = [] {
    TabStops list;
    list.fill(FreeStop);
    return list;
}();

// The offset from the line start goes through InternalToUser because the line may be rotated; its
// x is then the distance along the line.
double PenAlongLine() {
    const TextState& text = *Engine::Settings.Text;
    const IntVector pen = Geometry::GetCurrentPosition();
    const IntVector offset = {EngineMath::SubtractSaturated(pen.x, text.LineStartX),
                              EngineMath::SubtractSaturated(pen.y, text.LineStartY)};
    return Transforms::InternalToUser(offset).x;
}

Location Locate(const TabStops& list, double position) {
    // A negative position selects the pen, so LeftOfLine can only come from the pen's place: at
    // -0.04 mm it still counts as stop 0, at -0.06 mm it lies left of the line.
    const double p = (position < 0.0 ? PenAlongLine() : position) + Rounding;
    if (p < 0.0) {
        return {Located::LeftOfLine, 0, 0};
    }
    // Written as a negation so that a NaN ends here too and does not reach the cast below.
    if (!(p < LineLength)) {
        return {Located::BeyondLine, FreeStop, TabStopCount};
    }
    // With the rounding already added, 12.34 mm gives 123.9 and stop 123, while 12.36 mm gives
    // 124.1 and stop 124.
    const auto stop = static_cast<uint16_t>(p * StopsPerMm);
    const auto at = std::lower_bound(list.begin(), list.end(), stop);
    const int index = static_cast<int>(at - list.begin());
    const bool exists = at != list.end() && *at == stop;
    return {exists ? Located::OnStop : Located::BetweenStops, stop, index};
}

int16_t AddStop(TabStops& list, const Location& where) {
    switch (where.Result) {
    case Located::LeftOfLine:
        return Engine::MsgTabLeftOfLineStart;
    case Located::BeyondLine:
        return Engine::MsgTabMarginTooLarge;
    case Located::OnStop:
        return Engine::MsgOk;
    case Located::BetweenStops:
        break;
    }
    // The line start itself is accepted but not stored.
    if (where.Stop == 0) {
        return Engine::MsgOk;
    }
    // Entries fill from the front, so a used last entry means a full list, and the shift below
    // would push that entry out.
    if (list.back() != FreeStop) {
        return Engine::MsgTabListFull;
    }
    // Source and target overlap, so the copy runs from the back: adding 200 to 100, 300 first
    // moves 300 to index 2, then writes 200 at index 1.
    std::copy_backward(list.begin() + where.Index, list.end() - 1, list.end());
    list[static_cast<size_t>(where.Index)] = where.Stop;
    return Engine::MsgOk;
}

void RemoveStop(TabStops& list, const Location& where) {
    if (where.Result == Located::OnStop) {
        std::copy(list.begin() + where.Index + 1, list.end(), list.begin() + where.Index);
        list.back() = FreeStop;
    }
}

} // namespace

TabStops& Stops() {
    return stops;
}

void ResetTabStops() {
    stops.fill(FreeStop);
}

int16_t SetTabStop(TabStops& list, double position, uint16_t mode) {
    if (mode == TabStopModes::ClearAll) {
        list.fill(FreeStop);
        return Engine::MsgOk;
    }
    const Location where = Locate(list, position);
    if (mode == TabStopModes::Toggle) {
        mode = where.Result == Located::OnStop ? TabStopModes::Remove : TabStopModes::Add;
    }
    if (mode == TabStopModes::Add) {
        return AddStop(list, where);
    }
    if (mode == TabStopModes::Remove) {
        RemoveStop(list, where);
    }
    // Removing a stop that is not in the list, or an unknown mode, also ends here and changes
    // nothing.
    return Engine::MsgOk;
}

int16_t AdvanceToNextTab(TabStops& list) {
    const uint8_t deferred = Geometry::SetDeferredMoves(1);
    // The pen must be located before the move to the line start, which would make its distance 0.
    const Location where = Locate(list, -1.0);
    const TextState& text = *Engine::Settings.Text;
    Geometry::MoveAbsolute({text.LineStartX, text.LineStartY});
    if (where.Result != Located::LeftOfLine) {
        // On a stop the next entry is taken, or the pen would stay put: with stops 100 and 200, a
        // pen at 10 mm and one at 15 mm both go to 20 mm. Past the last stop, FreeStop sends the
        // pen to 200 mm.
        const int next = where.Index + (where.Result == Located::OnStop ? 1 : 0);
        const uint16_t stop = next < TabStopCount ? list[static_cast<size_t>(next)] : FreeStop;
        Geometry::MoveByUserVector({stop / StopsPerMm, 0.0}, &Transforms::Rotation());
        // A target outside the clip window is given up: with deferral off, the pen goes to the
        // device position instead.
        if (Geometry::IsOutsideClip()) {
            Geometry::SetDeferredMoves(0);
            Geometry::MoveAbsolute(Geometry::GetDevicePosition());
        }
    }
    Geometry::SetDeferredMoves(deferred);
    return Engine::MsgOk;
}

} // namespace Tabs
