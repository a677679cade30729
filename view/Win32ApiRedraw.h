#pragma once
// The frame of the marking view's drawers: nothing without an installed host; else `draw(surface,
// host)` on the host's surface, its errors reported under `location`.

#include "platform/gdi/Surface.h"
#include "shell/ErrorBoundary.h"
#include "view/ViewHost.h"

#include <string_view>

namespace Win32Api {

namespace RedrawFrame {

template <class Draw> void Run(std::string_view location, Draw& draw, bool clear, bool announce) {
    Visu::ViewHost* host = Visu::Host();
    if (host == nullptr)
        return;
    Messages::Guard(location, [&] {
        Gdi::Surface& surface = host->Surface();
        if (clear)
            surface.Clear();
        draw(surface, *host);
    });
    if (announce)
        host->SurfaceChanged();
}

} // namespace RedrawFrame

// On the cleared surface.
template <class Draw> void Redraw(std::string_view location, Draw&& draw) {
    RedrawFrame::Run(location, draw, true, false);
}

// On the cleared surface, and then, after an error too, the host told that the surface changed.
template <class Draw> void RedrawAndAnnounce(std::string_view location, Draw&& draw) {
    RedrawFrame::Run(location, draw, true, true);
}

// Over what the surface shows.
template <class Draw> void DrawOver(std::string_view location, Draw&& draw) {
    RedrawFrame::Run(location, draw, false, false);
}

} // namespace Win32Api
