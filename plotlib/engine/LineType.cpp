/*
 * Cuts line segments into dashes and gaps from a table of lengths and a walk that remembers its
 * place in it. ApplyLineType comes first: it scales the pattern, builds the table and restarts or
 * rescales the walk. On a dashed line, NextDashPiece then moves the segment's start over one piece
 * per call and shows in the engine's gap flag whether that piece is a gap. The walk lives in one
 * file-wide record, so a dash cut short by the end of a segment goes on in the next.
 */
#include "plotlib/engine/LineType.h"

#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Transform.h"

#include <algorithm>
#include <limits>

using EngineMath::TruncToInt32;

namespace LineType {
namespace {

constexpr DashElement SolidElement = {0, std::numeric_limits<int32_t>::max(), 1};
constexpr uint16_t TickType = 256;

struct LineTypeRecord {
    DashTable Table{SolidElement};
    DashWalk Walk;
    uint16_t CurrentType = 1;
    int32_t P = 0;
    int32_t L = 0;
    double Factor = 1.0;
};

LineTypeRecord state;

// A negative piece (a pattern shorter than its fixed dot) is empty.
int32_t Piece(int64_t length) {
    return std::max(0, EngineMath::SaturateToInt32(length));
}

int32_t Fraction(double fraction, int32_t of) {
    return Piece(TruncToInt32(fraction * of));
}

// On a segment of (3, 4), length 5, a piece of 1 moves the start by 0.6 and 0.8, both truncated to
// 0, while a piece of 2 moves it by (1, 1).
bool Walkable(const DashTable& table) {
    for (const DashElement& e : table) {
        if (e.RepeatCount == 0) {
            break;
        }
        if (e.DashLength >= ShortestPiece || e.GapLength >= ShortestPiece) {
            return true;
        }
    }
    return false;
}

DashTable PatternOf(uint16_t type, int32_t p, int32_t l) {
    const int64_t L = l;
    if (type == 2) {
        return {{{Fraction(0.9, l), Fraction(0.3, p), 1}}};
    }
    if (type >= 3 && type <= 16) {
        const int32_t gap = Fraction(0.3, p);
        // Type 5 gives one long dash and three dots. With p = 10000 the gap is 3000 and the gap
        // after a dot 2488, so dot and gap together again make 3000.
        return {{{Fraction(1.4, l), gap, 1}, {DotLength, Piece(int64_t{gap} - DotLength), uint16_t(type - 2)}}};
    }
    switch (type) {
    case 257:
        return {{{DotLength, Piece(L - DotLength), 1}}};
    case 258:
        // The second piece is the remainder, so an odd length loses nothing: 1001 gives 500 and
        // 501.
        return {{{Piece(l >> 1), Piece(L - (l >> 1)), 1}}};
    case 259: {
        const int32_t a = TruncToInt32(0.7 * l);
        return {{{Piece(a), Piece(L - a), 1}}};
    }
    case 260: {
        const int32_t a = TruncToInt32(0.8 * l);
        const int32_t b = TruncToInt32(0.1 * l);
        // The last gap takes what is left, so the pieces add up to l: 10000 gives 8000, 1000, 512
        // and 488. At l = 1000 the remainder is negative and becomes 0, and the pattern is then
        // longer than l.
        return {{{Piece(a), Piece(b), 1}, {DotLength, Piece(L - a - b - DotLength), 1}}};
    }
    case 261: {
        const int32_t a = TruncToInt32(0.7 * l);
        const int32_t b = TruncToInt32(0.1 * l);
        return {{{Piece(a), Piece(b), 1}, {Piece(b), Piece(L - a - b - b), 1}}};
    }
    case 262: {
        const int32_t a = TruncToInt32(0.5 * l);
        const int32_t b = TruncToInt32(0.1 * l);
        return {
            {{Piece(a), Piece(b), 1}, {Piece(b), Piece(b), 1}, {Piece(b), Piece(L - a - 4 * int64_t{b}), 1}}};
    }
    default:
        return {{SolidElement}};
    }
}

bool KnownType(uint16_t type) {
    return (type >= 1 && type <= 16) || (type >= TickType && type <= 262);
}

void LoadElement(int index) {
    state.Walk.Index = index;
    state.Walk.Repeats = state.Table[index].RepeatCount;
    state.Walk.Remaining = state.Table[index].DashLength;
}

void NextElement() {
    int next = state.Walk.Index + 1;
    if (next >= DashSlots || state.Table[next].RepeatCount == 0) {
        next = 0;
    }
    LoadElement(next);
}

void SetGapBit(bool inGap) {
    uint16_t& flags = Geometry::State().Flags;
    flags = inGap ? (flags | EngineFlags::InDashGap) : (flags & ~EngineFlags::InDashGap);
}

// Ticks use Index as a two-step switch instead of a table position: after a restart (0) or a
// finished segment (2) the dot comes first, and at 1 the rest of the segment is passed as a gap.
void NextTick(Segment& segment) {
    if (state.Walk.Index == 1) {
        segment.Start = segment.End;
        SetGapBit(true);
        state.Walk.Index = 2;
    } else {
        segment.Start.x = EngineMath::AddSaturated(segment.Start.x, DotLength);
        SetGapBit(false);
        state.Walk.Index = 1;
    }
}

} // namespace

bool ApplyLineType(const LineTypeState& lineType, double deviceScaleX, double f) {
    state.P = TruncToInt32(deviceScaleX * lineType.PatternUnit * f);
    state.L = TruncToInt32(deviceScaleX * lineType.PatternLength * f);
    bool restart = lineType.LineType != state.CurrentType;
    if (!restart && f != state.Factor) {
        if (state.Factor == 0.0) {
            restart = true;
        } else {
            // The remaining length is taken back to factor 1 and then to the new factor,
            // truncating twice: 1000 left at factor 3 becomes 333, then 666 at factor 2. A zero
            // old factor cannot be divided out, hence the restart above.
            state.Walk.Remaining =
                TruncToInt32(TruncToInt32(state.Walk.Remaining * (1.0 / state.Factor)) * f);
        }
    }
    state.Factor = f;
    const bool solid = BuildDashPattern(lineType.LineType);
    // The restart must follow the build, because it loads its first dash length from the new
    // table.
    if (restart) {
        RestartDashPattern();
    }
    // Unknown types and patterns too short to walk are stored as 1, so the walk functions take
    // their solid exit. If such a pattern later grows long enough, its type differs from 1 and the
    // walk starts afresh.
    state.CurrentType = solid ? 1 : lineType.LineType;
    return !solid;
}

bool BuildDashPattern(uint16_t lineType) {
    const uint16_t type = KnownType(lineType) ? lineType : 1;
    // Ticks count as dashed but need no table, so the previous one is left in place.
    if (type == TickType) {
        return false;
    }
    state.Table = PatternOf(type, state.P, state.L);
    return type == 1 || !Walkable(state.Table);
}

void RestartDashPattern() {
    LoadElement(0);
    state.Walk.InGap = false;
    SetGapBit(false);
}

void NextDashPiece(Segment& segment) {
    if (state.CurrentType == TickType) {
        NextTick(segment);
        return;
    }
    if (state.CurrentType == 1) {
        return;
    }
    const int64_t dx = int64_t{segment.End.x} - segment.Start.x;
    const int64_t dy = int64_t{segment.End.y} - segment.Start.y;
    const int32_t length = Transforms::VectorAngleAndLength(EngineMath::SaturateToInt32(dx),
                                                            EngineMath::SaturateToInt32(dy), true)
                               .Length;
    DashWalk& walk = state.Walk;
    // Set before the walk moves on, so the flag describes the piece passed by this call, not the
    // next one.
    SetGapBit(walk.InGap);
    // With 300 remaining on a horizontal segment of 1000, the start moves by 300 and the dash or
    // gap is used up. Otherwise the whole segment is passed, and whatever remains carries over to
    // the next segment.
    if (walk.Remaining < length) {
        const double share = static_cast<double>(walk.Remaining) / length;
        segment.Start.x = EngineMath::AddSaturated(segment.Start.x, TruncToInt32(dx * share));
        segment.Start.y = EngineMath::AddSaturated(segment.Start.y, TruncToInt32(dy * share));
        walk.Remaining = 0;
    } else {
        segment.Start = segment.End;
        walk.Remaining -= length;
    }
    if (walk.Remaining != 0) {
        return;
    }
    // One repeat is a dash with its gap, so the count drops only when a gap ends; a finished dash
    // goes on to the gap of the same element.
    if (walk.InGap) {
        walk.InGap = false;
        if (--walk.Repeats == 0) {
            NextElement();
        } else {
            walk.Remaining = state.Table[walk.Index].DashLength;
        }
    } else {
        walk.InGap = true;
        walk.Remaining = state.Table[walk.Index].GapLength;
    }
}

void AdvanceDashWalk(IntVector from, IntVector to) {
    // NextDashPiece leaves a solid segment unmoved, so without this exit the loop below would not
    // end.
    if (state.CurrentType == 1) {
        return;
    }
    Segment stretch{from, to};
    while (!(stretch.Start == stretch.End)) {
        NextDashPiece(stretch);
    }
}

void ResetLineType() {
    state.Table = DashTable{SolidElement};
    state.Walk = DashWalk{};
    state.CurrentType = 1;
    state.Factor = 1.0;
}

uint16_t CurrentLineType() {
    return state.CurrentType;
}
const DashTable& Table() {
    return state.Table;
}
const DashWalk& Walk() {
    return state.Walk;
}

} // namespace LineType
