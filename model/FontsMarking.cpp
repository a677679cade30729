/*
 * Turns a marking's font name into what the plotter library and the screen need. The results go
 * into the shared CurrentPlotterFont and MarkingTextFont, which later measuring and drawing read.
 */
#include "model/FontsMarking.h"

#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/Fonts.h"
#include "shell/ProgramGlobals.h"

namespace Fonts {

namespace {

constexpr int RegularWeight = 400;

} // namespace

void FixPlotterFont(const std::string& fontName) {
    // The test for an empty name keeps it from matching a symbol font whose own name is empty.
    if (!fontName.empty() && fontName == OemSymbolFont.FontName)
        CurrentPlotterFont = OemSymbolsLibraryName;
    else if (!fontName.empty() && fontName == UserSymbolFont.FontName)
        CurrentPlotterFont = UserSymbolsLibraryName;
    else
        CurrentPlotterFont = fontName;
}

int16_t LoadTrueTypeFont() {
    const bool radial = RadialMarkingMode != FlagFalse;
    const std::string& fontName = ActiveMarkingFormat().FontName;
    const KeyedList& faces = FontProperties.FontFound ? PlotterTtfFaceList : FontFaceList;
    QFont& font = MarkingTextFont.font;
    font.setFamily(QString::fromStdString(faces.Item(fontName)));
    // A negative value means the catalogue sets none; MarkingTextFont then keeps the character set
    // it had, and that one is returned.
    if (FontProperties.CharSet >= 0)
        MarkingTextFont.charSet = FontProperties.CharSet;
    font.setItalic(!radial && WorkingMarkingFormat.Italic > 0);
    font.setUnderline(!radial && WorkingMarkingFormat.Underline > 0);
    font.setStrikeOut(false);
    font.setWeight(QFont::Weight(RegularWeight));
    // Called once family, character set and style are all in place.
    FontChanged(MarkingTextFont);
    return static_cast<int16_t>(MarkingTextFont.charSet);
}

bool IsHebrewChar(const std::string& fontName, int16_t charCode) {
    if (fontName != "ISO_3098_heb")
        return false;
    // Codes are unsigned byte values; a byte widened with its sign would be negative and match
    // nothing.
    return charCode == 206 || charCode == 208 || (charCode >= 211 && charCode <= 216) ||
           (charCode >= 224 && charCode <= 250);
}

} // namespace Fonts
