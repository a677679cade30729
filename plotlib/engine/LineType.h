#pragma once

#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/Vectors.h"

#include <array>
#include <cstdint>

// The software line type: a table of dashes and gaps that the drawn segments are cut into, with
// pen-up moves over the gaps. The walk goes on across segments and pen-up moves.

struct DashElement {
    int32_t DashLength = 0; // internal units
    int32_t GapLength = 0;
    uint16_t RepeatCount = 0; // 0 ends the table
};

struct DashWalk {
    int Index = 0;
    uint16_t Repeats = 0;
    bool InGap = false;
    int32_t Remaining = 0; // of the current dash or gap
};

namespace LineType {

inline constexpr int DashSlots = 4;
inline constexpr int32_t DotLength = 512; // 0.02 mm
// A piece shorter than this may advance a diagonal segment by nothing; a pattern without a longer
// dash or gap could never get along a line and is drawn solid.
inline constexpr int32_t ShortestPiece = 2;

using DashTable = std::array<DashElement, DashSlots>;

// Sets pattern unit and length for the line type and the factor f of the settings (the graphics scale
// times the character height and the y factor); restarts the walk on a new type and rescales the
// remaining piece when only f changed. Returns true when the line is dashed.
bool ApplyLineType(const LineTypeState& lineType, double deviceScaleX, double f);

// Fills the table from the pattern unit and length; true when the line is solid.
bool BuildDashPattern(uint16_t lineType);
void RestartDashPattern();
// Advances the segment's start by one dash or gap piece and mirrors the gap state into the engine.
void NextDashPiece(Segment& segment);
// Walks over a stretch that is not drawn (clipped away).
void AdvanceDashWalk(IntVector from, IntVector to);

// Solid, factor 1, nothing remaining, current type 1.
void ResetLineType();

uint16_t CurrentLineType();
const DashTable& Table();
const DashWalk& Walk();

} // namespace LineType
