#pragma once
// Moving a finished user element into the catalogue: whether the installation offers it, the move
// itself and which list entry is selected after it.

#include <cstdint>
#include <string>
#include <vector>

namespace EndlessSheet {

struct TransferOffer {
    bool buttonShown = false;               // "Transfer" is set
    std::vector<std::string> manufacturers; // filled whenever "Transfer" is present, "0" too
};
// The machine setting "Transfer" under the program's key. Missing: nothing offered, no manufacturers.
TransferOffer ReadTransferOffer();

enum class TransferOutcome {
    Refused,    // a name is in the catalogue already ("msg045" shown): nothing written
    CopyFailed, // a writer failed (its box shown): the catalogue rolled back
    CopiedKept, // in the catalogue, but the user file still holds it
    Moved,      // in the catalogue and gone from the user file
};
TransferOutcome TransferElement(const std::string& elementName, const std::string& basePlateType,
                                const std::string& manufacturer);

// The entry selected after the entry at removed left a list now of remaining entries: the entry
// now in its place, or the last one; -1 for an empty list.
int32_t SelectionAfterRemoval(int32_t removed, int32_t remaining);

} // namespace EndlessSheet
