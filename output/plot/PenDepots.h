#pragma once
// The six pen depots of a plotter, of which a plot uses four: which are in use, stored as a mask in
// the user file (Option13, bit i for depot i + 1; 0 means depots 1 to 4).

#include <array>
#include <cstdint>

namespace PenDepots {

inline constexpr int32_t DepotCount = 6;
// The depots a plot uses.
inline constexpr int32_t DepotsInUse = 4;

using Depots = std::array<bool, DepotCount>;

Depots FromMask(int32_t mask);
int32_t ToMask(const Depots& depots);
// Toggles the depot; true when exactly four depots are in use afterwards.
bool Toggle(Depots& depots, int32_t index);

// The stored mask (0 without one) and storing it as the number the column holds.
int32_t StoredMask();
void StoreMask(int32_t mask);

} // namespace PenDepots
