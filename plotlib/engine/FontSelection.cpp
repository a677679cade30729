#include "plotlib/engine/FontSelection.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/PlotterFonts.h"

namespace Engine {

namespace FontSelection {

uint16_t SelectCharacterTable(uint16_t number) {
    const PlotterFonts::SavedFont font = PlotterFonts::SaveLoadedFont();
    const CharacterTables::SavedTable table = CharacterTables::SaveTable();
    auto code = static_cast<uint16_t>(PlotterFonts::LoadFontFile(number));
    if (code == MsgOk) {
        code = CharacterTables::ScanDirectory();
    }
    if (code == MsgOk) {
        code = CharacterTables::LoadCharacterTable(1);
    }
    if (code != MsgOk) {
        PlotterFonts::RestoreLoadedFont(font);
        CharacterTables::RestoreTable(table);
    }
    return code;
}

uint16_t RestoreCatalogueFont() {
    const int index = PlotterFonts::State().CatalogueIndex;
    if (index < 0) {
        return MsgOk;
    }
    const uint16_t number = PlotterFontCatalogue()[static_cast<size_t>(index)].fontNumber;
    if (number == PlotterFonts::State().CurrentFontNumber && CharacterTables::Memory().CurrentTable == 1) {
        return MsgOk;
    }
    return SelectCharacterTable(number);
}

} // namespace FontSelection

} // namespace Engine
