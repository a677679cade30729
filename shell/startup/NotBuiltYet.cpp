/*
 * Keeps a fixed table of call names and checks a reported name against it; the name must equal an
 * entry in full, case included, before the message appears.
 */
#include "shell/startup/NotBuiltYet.h"

#include "platform/error/AppError.h"
#include "shell/Messages.h"

#include <algorithm>
#include <string>

namespace StartupWiring {

namespace {

constexpr PendingCall Pending[] = {
    {"DesignerWindows::ElementDesigner", "the element designer window (designers/element)"},
    {"DesignerWindows::SheetDesigner", "the sheet designer (designers/endless_sheet)"},
    {"DesignerWindows::EndlessDesigner", "the endless designer (designers/endless_sheet)"},
};

} // namespace

std::span<const PendingCall> PendingCalls() {
    // The span refers to the static table, so callers may keep it.
    return Pending;
}

void ReportNotBuilt(std::string_view call) {
    // An unknown name throws before any message is shown.
    if (std::none_of(std::begin(Pending), std::end(Pending),
                     [call](const PendingCall& pending) { return pending.Call == call; }))
        throw AppError(ErrInvalidProcedureCall,
                       "Not in the list of calls not built yet: " + std::string(call));
    Messages::ShowMessage("msgNotBuilt");
}

} // namespace StartupWiring
