#include "markingeditor/MarkingEditor.h"

#include "data/DatabaseFontProperties.h"
#include "markingeditor/CatalogueCodes.h"
#include "model/ClipboardText.h"
#include "platform/codepage/CodePage.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <algorithm>
#include <bitset>

namespace MarkingEditorRules {

namespace {

constexpr uint8_t FirstDrawnCode = 32;
// The blanks: the font's own blank draws them, though no symbol button offers the no-break space.
constexpr uint8_t Blank = 32;
constexpr uint8_t NoBreakSpace = 160;

} // namespace

// The catalogue lists the codes each text font draws with a glyph (CharCodes, by the font's own
// column or its code page's); the plotter leaves any other character blank. A symbol font, a font
// the catalogue does not know or lists no codes for, is not judged.
void MarkingEditor::ShowGlyphWarning(const std::string& fontName, int32_t lineCount) {
    if (!FontProperties.FontFound || FontProperties.SymbolFont)
        return;
    std::bitset<256> drawn;
    drawn.set(Blank).set(NoBreakSpace);
    bool listed = false;
    Messages::IgnoreErrors([&] {
        for (const uint8_t code :
             CatalogueCodes("CharCodes", {fontName, std::to_string(FontProperties.CodePage)})) {
            drawn.set(code);
            listed = true;
        }
    });
    if (!listed)
        return;
    const int32_t lines = std::clamp<int32_t>(lineCount, 0, TagMarking::MaxLines);
    for (int32_t row = 1; row < grid.fgdPreview.Rows(); ++row) {
        for (int32_t line = 1; line <= lines; ++line) {
            for (const char c : grid.fgdPreview.Cell(row, line)) {
                const auto code = static_cast<uint8_t>(c);
                if (code < FirstDrawnCode || drawn.test(code))
                    continue;
                const std::string shown = project::CodePageToUtf8(
                    std::string(1, c), CodePage::UsableCodePage(FontProperties.CodePage));
                const std::string character = shown.empty() ? std::to_string(code) : "\"" + shown + "\"";
                ShowStatusWarning(Messages::ReplaceStars(MessageText("msgNoGlyph"),
                                                         std::to_string(row) + " (" + character + ")"),
                                  true, 0);
                // It stays up as the fit warning does, until a check finds every character drawn.
                unfitWarningShown = true;
                return;
            }
        }
    }
}

} // namespace MarkingEditorRules
