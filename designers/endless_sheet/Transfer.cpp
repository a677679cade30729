#include "designers/endless_sheet/Transfer.h"

#include "data/Connections.h"
#include "data/Database.h"
#include "data/DatabaseTransfer.h"
#include "data/LookupLists.h"
#include "shell/Global.h"
#include "shell/Win32Api.h"

#include <algorithm>

namespace EndlessSheet {

namespace {

bool Holds(const Db::Connection& connection, const std::string& elementName) {
    bool failed = false;
    const std::string found = Database::GetStringValue(connection, "Elements", "ElementName",
                                                       {"ElementName = ?", {elementName}}, &failed);
    return !failed && !found.empty();
}

} // namespace

TransferOffer ReadTransferOffer() {
    TransferOffer offer;
    std::string value;
    if (!Win32Api::GetKeyValue(Win32Api::ProgramKey(), "Transfer", value))
        return offer;
    offer.buttonShown = Global::ParseBooleanSetting(value);
    for (const auto& [name, entry] : ManufacturerList.Entries())
        offer.manufacturers.push_back(entry.empty() ? entry : entry.substr(1));
    return offer;
}

TransferOutcome TransferElement(const std::string& elementName, const std::string& basePlateType,
                                const std::string& manufacturer) {
    if (!Database::CheckPrimaryKeys(elementName))
        return TransferOutcome::Refused;
    if (Database::TransferUserElement(elementName, basePlateType, manufacturer))
        return TransferOutcome::Moved;
    if (!Holds(conDatabase, elementName))
        return TransferOutcome::CopyFailed;
    return Holds(conUser, elementName) ? TransferOutcome::CopiedKept : TransferOutcome::Moved;
}

int32_t SelectionAfterRemoval(int32_t removed, int32_t remaining) {
    if (remaining <= 0)
        return -1;
    return std::min(removed, remaining - 1);
}

} // namespace EndlessSheet
