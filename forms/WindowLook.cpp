/*
 * Sends a window through the language, font and colour routines in a fixed order; the forms call
 * it once their controls are built, since a control added later would miss the pass.
 */
#include "forms/WindowLook.h"

#include "shell/ErrorBoundary.h"
#include "shellwidgets/ColorsWindows.h"
#include "shellwidgets/FontsForms.h"
#include "shellwidgets/LanguageWindow.h"

#include <QWidget>

namespace Forms {

// With {.backColors = true} three steps run: captions, fonts, back colours. With the default parts
// only captions and fonts run.
void LoadWindowLook(QWidget& window, LookParts parts) {
    using Messages::IgnoreErrors;
    IgnoreErrors([&] { Language::SetCaptions(window); });
    if (parts.menuCaptions)
        IgnoreErrors([&] { Language::SetMenuCaptions(window); });
    if (parts.toolTips)
        IgnoreErrors([&] { Language::SetToolTips(window); });
    if (parts.formatBarTexts)
        IgnoreErrors([&] { Language::LoadFormatBarTexts(window); });
    IgnoreErrors([&] { Fonts::InitFormFonts(window); });
    if (parts.backColors)
        IgnoreErrors([&] { Colors::ApplyBackColors(&window); });
    if (parts.icon)
        IgnoreErrors([&] { Colors::ApplyIcon(&window); });
}

} // namespace Forms
