/*
 * Reads the transfer setting with the manufacturer names, maps the database's transfer result to
 * an outcome for the caller, and works out the next list selection.
 */
#include "designers/endless_sheet/Transfer.h"

#include "data/DataState.h"
#include "data/DatabaseTransfer.h"
#include "shell/Global.h"
#include "shell/Win32Api.h"

#include <algorithm>

namespace EndlessSheet {

TransferOffer ReadTransferOffer() {
    TransferOffer offer;
    std::string value;
    if (!Win32Api::GetKeyValue(Win32Api::ProgramKey(), "Transfer", value))
        return offer;
    offer.buttonShown = Global::ParseBooleanSetting(value);
    // The first character of each entry is dropped, so "1Name" gives "Name". An empty entry is
    // passed on as it is, since substr(1) would throw on it.
    for (const auto& [name, entry] : ManufacturerList.Entries())
        offer.manufacturers.push_back(entry.empty() ? entry : entry.substr(1));
    return offer;
}

TransferOutcome TransferElement(const std::string& elementName, const std::string& basePlateType,
                                const std::string& manufacturer) {
    switch (Database::TransferUserElement(elementName, basePlateType, manufacturer)) {
    case Database::TransferResult::NameClash:
        return TransferOutcome::Refused;
    case Database::TransferResult::CopyFailed:
        return TransferOutcome::CopyFailed;
    case Database::TransferResult::DeleteFailed:
        return TransferOutcome::CopiedKept;
    case Database::TransferResult::Transferred:
        break;
    }
    return TransferOutcome::Moved;
}

int32_t SelectionAfterRemoval(int32_t removed, int32_t remaining) {
    if (remaining <= 0)
        return -1;
    // With 5 entries left, removing entry 2 selects 2 again, and removing entry 5 selects 4.
    return std::min(removed, remaining - 1);
}

} // namespace EndlessSheet
