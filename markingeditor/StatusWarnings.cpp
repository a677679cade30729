/*
 * Chooses the warnings for the two bars and stores them in sbrWarnings. The fit, glyph and tag
 * count checks all end in ShowStatusWarning, and an empty text clears a bar. Bar 0 is shared by
 * the fit and glyph warnings, so the later call replaces the earlier one, and unfitWarningShown
 * tells whether the one standing there is a text that does not fit or a missing glyph.
 */
#include "markingeditor/StatusWarnings.h"

#include "data/DataState.h"
#include "markingeditor/CatalogueCodes.h"
#include "markingeditor/EditorTexts.h"
#include "model/ClipboardText.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/codepage/CodePage.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <system_error>

namespace MarkingEditorRules {

namespace {

constexpr uint8_t FirstDrawnCode = 32;
// The controls are no characters to draw; the blanks: the font's own blank draws them, though no
// symbol button offers the no-break space.
constexpr uint8_t Blank = 32;
constexpr uint8_t NoBreakSpace = 160;

} // namespace

// The catalogue lists the codes each text font draws with a glyph (CharCodes, by the font's own
// column or its code page's); the plotter leaves any other character blank.
std::optional<std::bitset<256>> StatusWarnings::DrawnCodes(const std::string& fontName) {
    if (!FontProperties.FontFound || FontProperties.SymbolFont)
        return std::nullopt;
    // The zero character keeps font name and code page apart in the key, so two different pairs
    // cannot run together into the same text.
    const std::string of = fontName + '\0' + std::to_string(FontProperties.CodePage);
    if (of == drawnOf_)
        return drawn_;
    std::bitset<256> drawn;
    for (int code = 0; code < FirstDrawnCode; ++code)
        drawn.set(static_cast<size_t>(code));
    drawn.set(Blank).set(NoBreakSpace);
    bool listed = false;
    Messages::IgnoreErrors([&] {
        for (const uint8_t code :
             CatalogueCodes("CharCodes", {fontName, std::to_string(FontProperties.CodePage)})) {
            drawn.set(code);
            listed = true;
        }
    });
    drawnOf_ = of;
    // Without a single listed code the set would hold only controls and blanks and condemn every
    // letter, so the font counts as not judged. That result is remembered too.
    drawn_ = listed ? std::optional(drawn) : std::nullopt;
    return drawn_;
}

// Row 5 with code 65 puts 5 ("A") into the message; a code that converts to no text appears as its
// number instead.
void StatusWarnings::ShowGlyphWarning(int32_t row, uint8_t code) {
    const std::string shown = project::CodePageToUtf8(std::string(1, static_cast<char>(code)),
                                                      CodePage::UsableCodePage(FontProperties.CodePage));
    const std::string character = shown.empty() ? std::to_string(code) : "\"" + shown + "\"";
    ShowStatusWarning(
        Messages::ReplaceStars(MessageText("msgNoGlyph"), std::to_string(row) + " (" + character + ")"), true,
        0);
    // It stays up as the fit warning does, until a check finds every character drawn.
    unfitWarningShown = true;
}

void StatusWarnings::ShowStatusWarning(const std::string& text, bool showArrow, int32_t barIndex) {
    if (barIndex == 0)
        unfitWarningShown = false;
    Messages::IgnoreErrors([&] {
        StatusPanel& panel = sbrWarnings.at(static_cast<size_t>(barIndex));
        panel.text = text;
        std::error_code error;
        panel.arrow = showArrow && std::filesystem::is_regular_file(redArrowIcon, error);
    });
}

void StatusWarnings::ShowFitWarning(bool allFit, const WorkingFormat& working) {
    // A text that does not fit takes precedence over the height warning, as the bar holds one
    // text. A height equal to the limit still passes.
    if (!allFit) {
        ShowStatusWarning(MessageText("msg084"), true, 0);
        unfitWarningShown = true;
        return;
    }
    const int32_t limit = working.AscDescLimit();
    const int32_t height = ActiveMarkingFormat().FontHeight;
    if (height <= limit) {
        ShowStatusWarning("", false, 0);
        return;
    }
    ShowStatusWarning(working.AscDescHeightWarning(), true, 0);
}

void StatusWarnings::ShowTagCountWarning(int32_t gridRows, const MarkingApply& apply, bool editOption) {
    Messages::IgnoreErrors([&] {
        // One grid row is not counted as a text: 13 rows are 12 texts, which with 10 selected tags
        // is 2 too many.
        const int32_t texts = gridRows - 1;
        if (texts <= SelectedTagCount) {
            ShowStatusWarning("", false, 1);
            return;
        }
        const std::string& type = CurrentBasePlateRecord()
                                      .Segments.at(static_cast<size_t>(CurrentSegment))
                                      .Labels.at(static_cast<size_t>(CurrentLabel))
                                      .LabelType;
        // Stays msg070 without the add option, and for Strip even with it.
        std::string key = "msg070";
        if (type == "Endless" || type == "EndlessContainer") {
            if (apply.addOption && GetResultingTagCount(gridRows) <= MaxEndlessTags) {
                ShowStatusWarning("", false, 1);
                return;
            }
            if (apply.addOption)
                key = "msg071";
        } else if (type != "Strip" && apply.addOption) {
            // With 12 texts in add mode, a SelectionCursor of 12 or more gives msg145 if
            // continuing on the next base plates is on; otherwise it is msg072.
            key = SelectionCursor >= texts && apply.continueOnNextBasePlates ? "msg145" : "msg072";
        }
        // Only an edit writes the texts the selection takes; otherwise Apply writes none (msg073).
        if (key == "msg070" && !editOption) {
            ShowStatusWarning(
                Messages::ReplaceStars(MessageText("msgTextsNotWritten"), std::to_string(SelectedTagCount)),
                true, 1);
            return;
        }
        ShowStatusWarning(MessageText(key), true, 1);
    });
}

} // namespace MarkingEditorRules
