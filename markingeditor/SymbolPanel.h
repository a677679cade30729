#pragma once
// SymbolPanel: the symbol panel beside the marking editor's grid. It shows for a font the catalogue
// knows: its buttons offer the symbols of the user and OEM symbol fonts (from code 48 upwards) or
// the catalogue's codes of the font, at most the buttons' number. A button's focus, or a first left
// press, shows its symbol enlarged; a second press puts it over the selection of the text field
// focused last, through that field's own handler.

#include "markingeditor/EditorControls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace MarkingEditorRules {

// The symbol panel: its buttons, and the width it takes beside the grid (twips).
constexpr int32_t SymbolButtonCount = 128;
constexpr int32_t SymbolPanelWidth = 3120;

// A symbol button: its caption (UTF-8, "&&" for the ampersand, "" no symbol) and the byte it inserts.
struct SymbolButton {
    std::string caption;
    uint8_t code = 0;
    bool operator==(const SymbolButton&) const = default;
};

// The box showing one symbol enlarged beside the button it belongs to (-1 none).
struct ZoomBox {
    std::string text;
    int32_t button = -1;
    bool Visible() const { return !text.empty(); }
};

// A text field's handler: False when it refuses the field's new text.
using FieldHandler = std::function<bool(TextControl& field, const std::string& text)>;

class SymbolPanel {
public:
    // The panel shows for a known font and loads the working font's symbols; it hides for any other.
    void ShowSymbolPanel();
    // A failure shows the error box and leaves the buttons empty.
    void LoadSymbols(const std::string& fontName);
    // A button's focus previews its symbol; a left press previews, a second press inserts it (the
    // answer is InsertSymbol's).
    void SymbolFocused(int32_t index);
    void SymbolFocusLost();
    std::optional<int32_t> SymbolPressed(int32_t index, bool leftButton, const FieldHandler& changed);
    // The symbol's byte over the selection of lastFocusedField, through the field's handler.
    // Returns the caret's new place (before a Hebrew letter, else after the symbol); nullopt when no
    // field is remembered or its handler refused the text.
    std::optional<int32_t> InsertSymbol(const std::string& symbol, const FieldHandler& changed);
    // The field a symbol goes into from now on, painted with "TargetBackground".
    void FieldFocused(TextControl& field);

    // The panel beside the grid (the designed window includes it) with its buttons and the preview
    // of the symbol about to be inserted.
    bool symbolPanelShown = true;
    std::array<SymbolButton, SymbolButtonCount> cmdSymbol;
    ZoomBox txtZoom;
    // The text field a symbol goes into, and its selection (characters) as the window last saw it:
    // a symbol replaces it.
    TextControl* lastFocusedField = nullptr;
    int32_t fieldSelectionStart = 0;
    int32_t fieldSelectionLength = 0;
};

} // namespace MarkingEditorRules
