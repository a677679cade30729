#pragma once
// StatusWarnings: the marking editor's two status bars. Bar 0 says whether the texts fit and the
// height leaves room for ascenders and descenders, or names the first tag with a character the
// plotter font draws no glyph for; bar 1 says what Apply does with more texts than selected tags.
// Each warning stands with the red arrow beside it when the arrow's icon is there.

#include "markingeditor/MarkingApply.h"
#include "markingeditor/MarkingGrid.h"
#include "markingeditor/WorkingFormat.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace MarkingEditorRules {

// Panel 1 of a status bar: the warning and whether the red arrow stands beside it.
struct StatusPanel {
    std::string text;
    bool arrow = false;
    bool operator==(const StatusPanel&) const = default;
};

class StatusWarnings {
public:
    void ShowStatusWarning(const std::string& text, bool showArrow, int32_t barIndex);
    // Bar 0: that a text does not fit, else whether the working height passes the room the working
    // format leaves ascenders and descenders.
    void ShowFitWarning(bool allFit, const WorkingFormat& working);
    // The codes the plotter font (FontProperties) draws with a glyph, the blanks among them; none
    // when the font is not judged: a symbol font, or one the catalogue does not know or lists no
    // codes for.
    std::optional<std::bitset<256>> DrawnCodes(const std::string& fontName);
    // Names the tag of the row and its character of the code that the plotter font has no glyph
    // for; the fit checks call it last, with the first such tag of the grid.
    void ShowGlyphWarning(int32_t row, uint8_t code);
    // Bar 1: the grid of gridRows rows holds more texts than tags are selected; what Apply does with
    // them in the apply's add mode (editOption: the editor edits the markings' texts).
    void ShowTagCountWarning(int32_t gridRows, const MarkingApply& apply, bool editOption);

    std::array<StatusPanel, 2> sbrWarnings;
    // Bar 0 shows that a text does not fit (the message key, not its translated text).
    bool unfitWarningShown = false;
    // The icon beside warnings; missing, warnings stand without the arrow.
    std::filesystem::path redArrowIcon;

private:
    // The drawn codes of the font and code page last asked for: the catalogue stays as it is while
    // the editor is open.
    std::string drawnOf_;
    std::optional<std::bitset<256>> drawn_;
};

} // namespace MarkingEditorRules
