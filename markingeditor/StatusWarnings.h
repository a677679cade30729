#pragma once
// StatusWarnings: the marking editor's two status bars. Bar 0 says whether the texts fit and the
// height leaves room for ascenders and descenders, or names the first tag with a character the
// plotter font draws no glyph for; bar 1 says what Apply does with more texts than selected tags.
// Each warning stands with the red arrow beside it when the arrow's icon is there.

#include "markingeditor/MarkingApply.h"
#include "markingeditor/MarkingGrid.h"
#include "markingeditor/WorkingFormat.h"

#include <array>
#include <cstdint>
#include <filesystem>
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
    // Names the first tag of the grid whose lines 1 to lineCount hold a character the plotter font
    // has no glyph for; the fit checks call it last.
    void ShowGlyphWarning(const EditGrid& grid, const std::string& fontName, int32_t lineCount);
    // Bar 1: the grid of gridRows rows holds more texts than tags are selected; what Apply does with
    // them in the apply's add mode (editOption: the editor edits the markings' texts).
    void ShowTagCountWarning(int32_t gridRows, const MarkingApply& apply, bool editOption);

    std::array<StatusPanel, 2> sbrWarnings;
    // Bar 0 shows that a text does not fit (the message key, not its translated text).
    bool unfitWarningShown = false;
    // The icon beside warnings; missing, warnings stand without the arrow.
    std::filesystem::path redArrowIcon;
};

} // namespace MarkingEditorRules
