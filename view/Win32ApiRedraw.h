#pragma once
// The frame of the marking view's drawers: nothing without an installed host; else the host's surface
// cleared and drawn on by `draw(surface, host)`, its errors reported under `location`.

#include "platform/gdi/Surface.h"
#include "shell/ErrorBoundary.h"
#include "view/ViewHost.h"

#include <string_view>

namespace Win32Api {

namespace RedrawFrame {

template <class Draw> void Run(std::string_view location, Draw& draw, bool announce) {
    Visu::ViewHost* host = Visu::Host();
    if (host == nullptr)
        return;
    Messages::Guard(location, [&] {
        Gdi::Surface& surface = host->Surface();
        surface.Clear();
        draw(surface, *host);
    });
    if (announce)
        host->SurfaceChanged();
}

} // namespace RedrawFrame

template <class Draw> void Redraw(std::string_view location, Draw&& draw) {
    RedrawFrame::Run(location, draw, false);
}

// The same, and then, after an error too, the host told that the surface changed.
template <class Draw> void RedrawAndAnnounce(std::string_view location, Draw&& draw) {
    RedrawFrame::Run(location, draw, true);
}

} // namespace Win32Api
