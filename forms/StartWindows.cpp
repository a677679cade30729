/*
 * Builds the chosen start window, runs it modally and destroys it on return.
 */
#include "forms/StartWindows.h"

#include "forms/SplashParts.h"
#include "forms/frmBHSplash.h"
#include "forms/frmSplash.h"
#include "forms/frmSplashVideo.h"

#include <memory>

namespace StartWindows {

void ShowStartWindow(Program::StartWindow window) {
    const auto folder = SplashParts::ProgramFolder();
    std::unique_ptr<StartWindow> shown;
    switch (window) {
    case Program::StartWindow::OwnBrand:
        shown = std::make_unique<frmBHSplash>(folder);
        break;
    case Program::StartWindow::Video:
        shown = std::make_unique<frmSplashVideo>(folder);
        break;
    case Program::StartWindow::Neutral:
        shown = std::make_unique<frmSplash>(folder);
        break;
    }
    // Blocks in a nested event loop until the window closes. A new enumerator needs its own case
    // above, or shown is still null here.
    shown->exec();
}

} // namespace StartWindows
