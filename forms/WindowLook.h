#pragma once
// What every window but the main window takes when it loads: its captions from the current language,
// then its fonts, and those of its menu captions, tool tips, format bar texts, back colours and icon
// the window asks for. Each step runs on its own and swallows its errors, so a step that fails skips
// none of the others; the order is the one the steps rely on (the fonts follow the captions).

class QWidget;

namespace Forms {

// The steps a window takes besides its captions and fonts.
struct LookParts {
    bool menuCaptions = false;
    bool toolTips = false;
    bool formatBarTexts = false;
    bool backColors = false;
    bool icon = false;
};

// Captions, menu captions, tool tips, format bar texts, fonts, back colours, icon, as parts asks.
void LoadWindowLook(QWidget& window, LookParts parts = {});

} // namespace Forms
