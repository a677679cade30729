/*
 * Converts between the stored depot mask and one boolean per depot, and flips single depots until
 * exactly four are chosen.
 */
#include "output/plot/PenDepots.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"

#include <algorithm>

namespace PenDepots {

Depots FromMask(int32_t mask) {
    Depots depots{};
    // Mask 51 (binary 110011) gives depots 1, 2, 5 and 6; bits above the sixth are ignored.
    for (int32_t i = 0; i < DepotCount; ++i)
        depots[static_cast<std::size_t>(i)] = mask == 0 ? i < DepotsInUse : (mask & (int32_t{1} << i)) != 0;
    return depots;
}

int32_t ToMask(const Depots& depots) {
    int32_t mask = 0;
    for (int32_t i = 0; i < DepotCount; ++i)
        if (depots[static_cast<std::size_t>(i)])
            mask |= int32_t{1} << i;
    return mask;
}

bool Toggle(Depots& depots, int32_t index) {
    // An index out of range changes nothing, but the count below is still reported.
    if (index >= 0 && index < DepotCount)
        depots[static_cast<std::size_t>(index)] = !depots[static_cast<std::size_t>(index)];
    return std::count(depots.begin(), depots.end(), true) == DepotsInUse;
}

int32_t StoredMask() {
    return CatalogueValues::UserOption("Option13");
}

void StoreMask(int32_t mask) {
    CatalogueValues::SaveUserOption("Option13", mask);
}

} // namespace PenDepots
