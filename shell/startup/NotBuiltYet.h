#pragma once
// The neighbour calls whose windows are not built yet, each with what builds it: the one list of the
// program's wiring. The program's implementation of such a call tells the operator that the window is
// not part of this version instead of doing nothing; when the window lands, its call leaves this
// list and the wiring installs the real one.

#include <span>
#include <string_view>

namespace StartupWiring {

struct PendingCall {
    std::string_view Call;    // interface::method, as the wiring names it
    std::string_view BuiltBy; // what will build the window
};

std::span<const PendingCall> PendingCalls();

// Shows msgNotBuilt for a call of the list; a call not in the list is an error of the wiring (AppError).
void ReportNotBuilt(std::string_view call);

} // namespace StartupWiring
