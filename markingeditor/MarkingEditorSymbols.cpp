/*
 * Routes a changed text to the handler of its field, found by the field's address, and applies the
 * choice of a code page or of symbol fonts to the working format. Symbols pressed or inserted
 * reach the fields through the handler that FieldChanged wraps around FieldTextChanged, so they
 * meet the same length limit and refusals. A new code page also renews what depends on the font:
 * the text checks, the column headers and the symbol list.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/DatabaseFontProperties.h"
#include "data/SymbolFontSettings.h"
#include "markingeditor/CatalogueCodes.h"
#include "model/ClipboardText.h"
#include "model/FontsGroups.h"
#include "model/FontsMarking.h"
#include "model/FontsStandard.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/codepage/CodePage.h"
#include "platform/db/SqlText.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <algorithm>

namespace MarkingEditorRules {

// False refuses the change. A text over the limit is refused only when it is also longer than the
// text the field holds, so an overlong text can still be shortened. A field that no branch knows
// gives true, and nothing is stored here.
bool MarkingEditor::FieldTextChanged(TextControl& field, const std::string& text) {
    // A symbol into a line that is full.
    if (text.size() > MaxMarkingTextLength && text.size() > field.text.size()) {
        Messages::ShowMessageWith("msgTypedLineFull", std::to_string(MaxMarkingTextLength));
        return false;
    }
    for (int32_t i = 0; i < TagMarking::MaxLines; ++i) {
        if (&field == &txtSingle[static_cast<size_t>(i)])
            return SingleTextChanged(i, text);
        if (&field == &txtEdit[static_cast<size_t>(i)])
            return EditTextChanged(i, text);
    }
    if (&field == &series.txtPrefix || &field == &series.txtSeparator || &field == &series.txtSuffix)
        return series.AffixChanged(field, text);
    return true;
}

void MarkingEditor::CodePageChosen() {
    if (!eventsEnabled || working.cmbCodePage.shown < 0)
        return;
    const std::string variant = Fonts::FindFontByIndex(working.cmbFontName.Text(), working.cmbCodePage.shown);
    if (variant.empty())
        return;
    MarkingFormatCore& f = ActiveMarkingFormat();
    f.FontName = variant;
    // FontName keeps the new variant even when this lookup fails; the sizes, checks and headers
    // then stay as they were.
    if (Database::GetFontProperties(f.FontName)) {
        f.CellHeight = TagMarking::CellHeightOf(f.FontHeight);
        f.CharWidth = TagMarking::CharWidthOf(f.FontHeight, f.FontWidth);
        f.CharSet = Fonts::LoadTrueTypeFont();
        working.FormatChanged();
        CheckAllTexts();
        grid.SetColumnHeaders();
    }
    symbols.LoadSymbols(f.FontName);
}

void MarkingEditor::SymbolFontsOnlyClicked(bool checked) {
    working.chkSymbolFontsOnly = checked;
    working.LoadFontNames();
    if (checked) {
        // The standard symbol font is applied as a chosen font; where the list lacks it, its first.
        const std::string standard = Fonts::StandardFontSetting("", true);
        const bool listed = std::find(working.cmbFontName.entries.begin(), working.cmbFontName.entries.end(),
                                      standard) != working.cmbFontName.entries.end();
        if (listed)
            working.cmbFontName.Select(standard);
        else if (!working.cmbFontName.entries.empty())
            working.cmbFontName.SelectIndex(0);
        else
            return;
        working.FontNameChosen();
        return;
    }
    // The working font's group is shown without being chosen again.
    const bool held = eventsEnabled;
    // The value held before is put back rather than true, so a caller that had already switched
    // events off keeps them off. Selecting the entry here must not count as a choice.
    eventsEnabled = false;
    Messages::IgnoreErrors([&] { working.cmbFontName.Select(Fonts::GetFontGroup(WorkingFontName())); });
    eventsEnabled = held;
}

std::optional<int32_t> MarkingEditor::SymbolPressed(int32_t index, bool leftButton) {
    return symbols.SymbolPressed(index, leftButton, FieldChanged());
}

std::optional<int32_t> MarkingEditor::InsertSymbol(const std::string& symbol) {
    return symbols.InsertSymbol(symbol, FieldChanged());
}

FieldHandler MarkingEditor::FieldChanged() {
    // The handler holds this editor's address and must not be called after the editor is gone.
    return [this](TextControl& field, const std::string& text) { return FieldTextChanged(field, text); };
}

} // namespace MarkingEditorRules
