#include "view/ViewHost.h"

namespace Visu {

namespace {
ViewHost* installedHost = nullptr;
}

ViewHost* Host() {
    return installedHost;
}

void InstallHost(ViewHost* host) {
    installedHost = host;
}

} // namespace Visu
