#include "view/ViewHost.h"
#include "view/Win32ApiLayouts.h"

namespace Win32Api {

// The endless web and sheet layouts clear the surface; their figures come with the print previews.
void ShowEndless() {
    if (Visu::ViewHost* host = Visu::Host()) {
        host->Surface().Clear();
    }
}

void ShowSheet() {
    if (Visu::ViewHost* host = Visu::Host()) {
        host->Surface().Clear();
    }
}

} // namespace Win32Api
