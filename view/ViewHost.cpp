/*
 * Stores and returns the shared InstalledHost pointer without owning the host.
 */
#include "view/ViewHost.h"

#include "view/ViewState.h"

namespace Visu {

ViewHost* Host() {
    return InstalledHost;
}

void InstallHost(ViewHost* host) {
    InstalledHost = host;
}

} // namespace Visu
