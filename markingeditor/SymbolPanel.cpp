/*
 * Turns a font into a set of buttons and puts a pressed button's byte into the text field in use.
 * ShowSymbolPanel passes the working font to LoadSymbols, which draws the codes from an installed
 * symbol font or the catalogue and stores caption and code side by side. SymbolPressed compares
 * the zoom box with the button to choose between previewing and InsertSymbol. FontProperties must
 * already describe the font when loading starts, and FieldFocused must have named a target before
 * an insertion can succeed.
 */
#include "markingeditor/SymbolPanel.h"

#include "data/DataState.h"
#include "markingeditor/CatalogueCodes.h"
#include "markingeditor/WorkingFormat.h"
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

#include <algorithm>

namespace MarkingEditorRules {

namespace {

// The symbols of the user and OEM symbol fonts are the characters from "0" upwards.
constexpr int32_t FirstSymbolFontCode = 48;
constexpr uint8_t Ampersand = 38;

// The codes of the font's symbols: an installed symbol font's count from "0" on, else the
// catalogue's for a symbol font by its name, for another known font by its own column or, where the
// table holds code pages, its code page's.
std::vector<uint8_t> SymbolCodesOf(const std::string& fontName) {
    for (const SymbolFontSettings* font : {&UserSymbolFont, &OemSymbolFont}) {
        if (!font->Available || fontName != font->FontName)
            continue;
        std::vector<uint8_t> codes;
        // The clamp also keeps the codes within a byte: 128 symbols end at 48 + 127 = 175.
        const int32_t count = std::clamp(font->SymbolCount, 0, SymbolButtonCount);
        for (int32_t i = 0; i < count; ++i)
            codes.push_back(static_cast<uint8_t>(FirstSymbolFontCode + i));
        return codes;
    }
    if (FontProperties.SymbolFont)
        return CatalogueCodes("SymbolCodes", {fontName});
    if (FontProperties.FontFound)
        return CatalogueCodes("CharCodes", {fontName, std::to_string(FontProperties.CodePage)});
    // LoadSymbols runs this under its guard, so the error ends there.
    throw AppError(ErrInvalidProcedureCall, "Invalid procedure call: no symbols for the font " + fontName);
}

// The button's caption: the code's character in the font's code page. Qt reads a single "&" as a
// shortcut mark, so the ampersand is doubled.
std::string CaptionOf(uint8_t code, int32_t codePage) {
    if (code == Ampersand)
        return "&&";
    return project::CodePageToUtf8(std::string(1, static_cast<char>(code)), codePage);
}

// The first character of a UTF-8 text.
std::string FirstCharacter(const std::string& text) {
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the character's length: 0x41 is one byte, 0xC3 starts two, 0xE2 three.
    // The doubled "&&" thus previews as a single "&".
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, std::min(length, text.size()));
}

} // namespace

void SymbolPanel::ShowSymbolPanel() {
    if (FontProperties.FontFound) {
        symbolPanelShown = true;
        LoadSymbols(WorkingFontName());
    } else if (symbolPanelShown) {
        symbolPanelShown = false;
        txtZoom = ZoomBox();
    }
}

void SymbolPanel::LoadSymbols(const std::string& fontName) {
    // Preview and buttons are emptied before the codes are fetched, so a failed load cannot leave
    // the previous font's symbols behind.
    txtZoom = ZoomBox();
    cmdSymbol.fill(SymbolButton());
    std::vector<uint8_t> codes;
    if (!Messages::Guard("Marking.LoadSymbols", [&] { codes = SymbolCodesOf(fontName); }))
        return;
    const int32_t codePage = CodePage::UsableCodePage(FontProperties.CodePage);
    // Codes beyond the last button are dropped; buttons beyond the last code keep an empty
    // caption, which the focus and press handlers take as no symbol.
    for (size_t i = 0; i < codes.size() && i < cmdSymbol.size(); ++i)
        cmdSymbol[i] = SymbolButton{CaptionOf(codes[i], codePage), codes[i]};
}

void SymbolPanel::SymbolFocused(int32_t index) {
    if (index < 0 || index >= SymbolButtonCount)
        return;
    const std::string& caption = cmdSymbol[static_cast<size_t>(index)].caption;
    txtZoom = caption.empty() ? ZoomBox() : ZoomBox{FirstCharacter(caption), index};
}

void SymbolPanel::SymbolFocusLost() {
    txtZoom = ZoomBox();
}

std::optional<int32_t> SymbolPanel::SymbolPressed(int32_t index, bool leftButton,
                                                  const FieldHandler& changed) {
    if (!leftButton || index < 0 || index >= SymbolButtonCount)
        return std::nullopt;
    const SymbolButton& button = cmdSymbol[static_cast<size_t>(index)];
    if (button.caption.empty())
        return std::nullopt;
    // A button whose focus has already previewed its symbol inserts on the first press.
    if (txtZoom.text != FirstCharacter(button.caption)) {
        SymbolFocused(index);
        return std::nullopt;
    }
    // Emptied before the insertion, so the next press previews again even if the field refuses
    // this one.
    txtZoom = ZoomBox();
    return InsertSymbol(std::string(1, static_cast<char>(button.code)), changed);
}

std::optional<int32_t> SymbolPanel::InsertSymbol(const std::string& symbol, const FieldHandler& changed) {
    if (!lastFocusedField || symbol.empty())
        return std::nullopt;
    TextControl& field = *lastFocusedField;
    const std::string& old = field.text;
    const auto n = static_cast<int32_t>(old.size());
    // A remembered selection may reach past the present text, so it is cut to it. In "ABCD", start
    // 1 and length 2 turn "x" into "AxD"; start 10 becomes 4 and appends.
    const int32_t s = std::clamp(fieldSelectionStart, 0, n);
    const int32_t l = std::clamp(fieldSelectionLength, 0, n - s);
    const std::string text =
        old.substr(0, static_cast<size_t>(s)) + symbol + old.substr(static_cast<size_t>(s + l));
    if (!changed(field, text))
        return std::nullopt;
    field.text = text;
    // Going through unsigned char keeps bytes from 128 up positive where char is signed.
    const auto code = static_cast<int16_t>(static_cast<unsigned char>(symbol[0]));
    const int32_t caret = Fonts::IsHebrewChar(WorkingFontName(), code) ? s : s + 1;
    fieldSelectionStart = caret;
    fieldSelectionLength = 0;
    return caret;
}

void SymbolPanel::FieldFocused(TextControl& field) {
    // The old field is repainted first, so focusing the same field again still ends in the target
    // colour. The pointer does not own the field, which must outlive its use here.
    if (lastFocusedField)
        lastFocusedField->background = Background::Window;
    field.background = Background::TargetBackground;
    lastFocusedField = &field;
}

} // namespace MarkingEditorRules
