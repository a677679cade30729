#include "shell/startup/NotBuiltYet.h"

#include "platform/error/AppError.h"
#include "shell/Messages.h"

#include <algorithm>
#include <string>

namespace StartupWiring {

namespace {

constexpr PendingCall Pending[] = {
    {"StartupSteps::ImportPlateList", "the plate-list import (import/)"},
};

} // namespace

std::span<const PendingCall> PendingCalls() {
    return Pending;
}

void ReportNotBuilt(std::string_view call) {
    if (std::none_of(std::begin(Pending), std::end(Pending),
                     [call](const PendingCall& pending) { return pending.Call == call; }))
        throw AppError(ErrInvalidProcedureCall,
                       "Not in the list of calls not built yet: " + std::string(call));
    Messages::ShowMessage("msgNotBuilt");
}

} // namespace StartupWiring
